/*
 * Follows one press from `Press` through `Move` to `Release` and decides whether it is a click or
 * a drag. The press settles which control and which scroll view are concerned; later targets serve
 * only to check whether the pointer is still on that control. Once a drag has begun, it scrolls
 * until the release and rules out the click. The wheel scrolls without touching this state.
 */
#include <host/ui/Controls.h>
#include <host/ui/PointerRouter.h>
#include <host/ui/ScrollView.h>

namespace Host::Ui {
namespace {

// In canvas units.
constexpr float DragThreshold = 24;
constexpr float WheelStep = 160;

/// The nearest `T` on or above the target that passes the test. The search ends at the target's canvas.
template <class T, class Test>
T* FindOnCanvas(const Rectangle* target, Test test) {
    // `Parent` is null for a canvas's rectangle, which is what ends the search there.
    for (; target; target = target->Parent()) {
        if (T* found = target->Object().Get<T>(); found && test(*found)) {
            return found;
        }
    }
    return nullptr;
}

ScrollView* ScrollViewOf(const Rectangle* target) {
    // A view whose content fits has nothing to scroll and is passed over, so one further out gets
    // the gesture.
    return FindOnCanvas<ScrollView>(target, [](const ScrollView& view) { return view.MaxOffset() > 0; });
}

} // namespace

bool PointerRouter::Route(const PointerEvent& event, const Rectangle* target) {
    switch (event.Action) {
    case PointerAction::Down:
        Press(event.Position, target);
        break;
    case PointerAction::Move:
        Move(event.Position, target);
        break;
    case PointerAction::Up:
        // The release may lie far from the last move. Handling it as a move first lets it still
        // turn the press into a drag, and so not a click.
        Move(event.Position, target);
        return Release(target);
    case PointerAction::Cancel:
        // Without a target no control can match, so this ends the press without a click.
        Release(nullptr);
        break;
    case PointerAction::Wheel:
        if (ScrollView* view = ScrollViewOf(target)) {
            view->SetOffset(view->Offset() + event.WheelSteps * WheelStep);
        }
        break;
    }
    return false;
}

Control* PointerRouter::ControlOf(const Rectangle* target) {
    auto* control = FindOnCanvas<Control>(target, [](const Control&) { return true; });
    // The search stops at the nearest control even if it isn't running, so a press on it doesn't
    // go to a control further up.
    return control && control->IsRunning() ? control : nullptr;
}

void PointerRouter::Press(Vector2 position, const Rectangle* target) {
    // Ends a press that got no release. It must come first, since it clears the fields set below.
    Release(nullptr);
    _pressed = ControlOf(target);
    _scrollView = ScrollViewOf(target);
    _y = position.Y;
    Move(position, target);
}

void PointerRouter::Move(Vector2 position, const Rectangle* target) {
    if (_scrollView && _scrollView->IsRunning()) {
        // Screen pixels become canvas units. At scale 2, moving up by 60 pixels is a distance of
        // 30 and starts a drag; 40 pixels are 20 and don't.
        const float distance = (_y - position.Y) / _scrollView->Rect().ToScreen().Scale.Y;
        _isDragging = _isDragging || std::abs(distance) > DragThreshold;
        if (_isDragging) {
            _scrollView->SetOffset(_scrollView->Offset() + distance);
            // Moved along only during a drag. Before that `_y` stays at the press, so small moves
            // add up to the threshold.
            _y = position.Y;
        }
    }
    if (_pressed) {
        _pressed->SetPressed(!_isDragging && ControlOf(target) == _pressed.Get());
    }
}

bool PointerRouter::Release(const Rectangle* target) {
    // All state is reset before `OnClicked` runs, so the handler finds no press in progress.
    Control* control = std::exchange(_pressed, nullptr).Get();
    const bool wasDragging = std::exchange(_isDragging, false);
    _scrollView = nullptr;
    if (!control) {
        return false;
    }
    control->SetPressed(false);
    if (wasDragging || ControlOf(target) != control) {
        return false;
    }
    RunLoggingErrors("Control.OnClicked", [control] { control->OnClicked(); });
    return true;
}

} // namespace Host::Ui
