#pragma once

#include <host/ui/PointerRouter.h>

namespace Host::Ui {

class Canvas;

/// All canvases of the running engine, which calls it in every frame: their input, layout and picture.
class Stage {
public:
    static Stage& Current();

    void Queue(const PointerEvent& event) { _queue.push_back(event); }
    /// Delivers the queued events. The player aimed them at the last picture, so they reach only what was there and
    /// is there still, and those that follow a click in the same frame are dropped.
    void DispatchInput();

    /// Lays out what has changed, raises `Canvas::BeforeDraw`, and paints if anything looks different.
    const DrawList& Present();
    /// The same without the hook.
    void Refresh();
    /// Whether the last picture still holds.
    bool IsUpToDate() const { return !_needsPaint && !NeedsLayout(); }

    /// The topmost rectangle that stops the pointer there in the last picture, or null.
    Rectangle* RectangleAt(Vector2 position) const;

    void Add(Canvas& canvas);
    void Repaint() { _needsPaint = true; }

private:
    bool NeedsLayout() const;
    void LayOut();
    void Paint();

    /// Oldest first.
    std::vector<Ref<Canvas>> _canvases;
    /// Back to front; only for `Paint`, which keeps its memory here.
    std::vector<Canvas*> _inOrder;
    Painter _painter;
    bool _needsPaint = false;

    PointerRouter _router;
    std::vector<PointerEvent> _queue;
    std::vector<PointerEvent> _dispatched;
    std::vector<HitArea> _seen;
};

} // namespace Host::Ui
