#pragma once

#include <host/ui/Painter.h>
#include <host/ui/PointerEvent.h>

namespace Host::Ui {

class Control;
class ScrollView;

/// Turns pointer events into clicks and scrolling.
class PointerRouter {
public:
    /// `target` is the rectangle under the pointer, or null. Tells whether the event clicked something.
    bool Route(const PointerEvent& event, const Rectangle* target);

    /// The running control that a press on `target` goes to, or null.
    static Control* ControlOf(const Rectangle* target);

private:
    void Press(Vector2 position, const Rectangle* target);
    void Move(Vector2 position, const Rectangle* target);
    bool Release(const Rectangle* target);

    Ref<Control> _pressed;
    Ref<ScrollView> _scrollView;
    /// Where the press began; during a drag, where the pointer last was.
    float _y = 0;
    bool _isDragging = false;
};

} // namespace Host::Ui
