/*
 * Runs the canvases through input, layout and painting. Queued pointer events are checked against
 * both the picture the player saw and a refreshed one before the router gets them. Layout marks
 * the picture as outdated, and Refresh then repaints it, which also renews the hit areas that the
 * next input is tested against.
 */
#include <host/core/Static.h>
#include <host/ui/Canvas.h>
#include <host/ui/Stage.h>

namespace Host::Ui {
namespace {

Rectangle* Topmost(const std::vector<HitArea>& areas, Vector2 position) {
    // Later areas lie on top of earlier ones, hence the search from the back.
    const auto found = std::find_if(areas.rbegin(), areas.rend(),
                                    [position](const HitArea& hit) { return hit.Area.Contains(position); });
    return found == areas.rend() ? nullptr : found->Owner.Get();
}

} // namespace

Stage& Stage::Current() {
    return Static<Stage>();
}

void Stage::DispatchInput() {
    if (_queue.empty()) {
        return;
    }
    _dispatched.clear();
    // Events queued by a handler land in the emptied queue and wait for the next call, so the
    // loop's vector does not change under it.
    _dispatched.swap(_queue);
    // Has to be copied before Refresh, which may repaint and replace the hit areas.
    _seen = _painter.HitAreas();
    Refresh();
    for (const PointerEvent& event : _dispatched) {
        const Rectangle* target = RectangleAt(event.Position);
        if (_router.Route(event, target == Topmost(_seen, event.Position) ? target : nullptr)) {
            break;
        }
    }
}

const DrawList& Stage::Present() {
    constexpr int MaxRounds = 8;
    int round = 0;
    do {
        LayOut();
        // Handlers may change the layout again, so this repeats until it settles. The limit of
        // eight rounds keeps a handler that changes something every time from hanging the frame.
        Canvas::BeforeDraw().Raise();
    } while (++round < MaxRounds && NeedsLayout());
    Refresh();
    return _painter.List();
}

void Stage::Refresh() {
    LayOut();
    // The flag is cleared before painting, so a Repaint requested meanwhile holds for the next
    // refresh.
    if (std::exchange(_needsPaint, false)) {
        Paint();
    }
}

Rectangle* Stage::RectangleAt(Vector2 position) const {
    return Topmost(_painter.HitAreas(), position);
}

void Stage::Add(Canvas& canvas) {
    // Drops the references that have become empty, so the list does not grow with canvases long
    // gone.
    std::erase(_canvases, Ref<Canvas>());
    _canvases.emplace_back(canvas);
}

bool Stage::NeedsLayout() const {
    return std::ranges::any_of(_canvases, [](const Ref<Canvas>& canvas) { return canvas && canvas->NeedsLayout(); });
}

void Stage::LayOut() {
    for (const auto& canvas : _canvases) {
        if (canvas && canvas->NeedsLayout()) {
            _needsPaint = true;
            if (!RunLoggingErrors("Canvas.LayOut", [&] { canvas->LayOut(); })) {
                canvas->SetEnabled(false); // It would fail again in every frame.
            }
        }
    }
}

void Stage::Paint() {
    _inOrder.clear();
    for (const auto& canvas : _canvases) {
        if (canvas && canvas->IsRunning()) {
            // Inserting after equals keeps canvases of the same order in the order they were
            // added, the newer in front.
            _inOrder.insert(std::ranges::upper_bound(_inOrder, canvas->SortOrder(), {}, &Canvas::SortOrder),
                            canvas.Get());
        }
    }
    _painter.Begin();
    for (Canvas* canvas : _inOrder) {
        RunLoggingErrors("Canvas.Paint", [&] { canvas->PaintTree(_painter); });
    }
    _painter.End();
}

} // namespace Host::Ui
