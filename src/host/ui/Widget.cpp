/*
 * Finds or adds the rectangle that a widget works on, passes on its requests for layout and
 * painting, and ties its listener to its lifetime.
 */
#include <host/ui/Canvas.h>
#include <host/ui/Stage.h>
#include <host/ui/Widget.h>

namespace Host::Ui {

// The listener captures `this`, so it must not outlive the widget.
Widget::~Widget() {
    if (_beforeDraw != ListenerId::None) {
        Canvas::BeforeDraw().Remove(_beforeDraw);
    }
}

Rectangle& Widget::FindRect() const {
    Rectangle* rectangle = ComponentOf<Rectangle>(Object());
    _rectangle = rectangle ? *rectangle : Object().Add<Rectangle>();
    return *_rectangle;
}

void Widget::RunBeforeDraw(Action<> action) {
    Canvas::BeforeDraw().Remove(_beforeDraw);
    _beforeDraw = Canvas::BeforeDraw().Add([this, action = std::move(action)] {
        if (IsRunning()) {
            action();
        }
    });
}

void Widget::InvalidateLayout() const {
    if (!Object().IsLeaving()) {
        Rect().InvalidateLayout();
    }
}

void Widget::Repaint() {
    Stage::Current().Repaint();
}

} // namespace Host::Ui
