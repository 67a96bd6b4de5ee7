/*
 * Scrolls a column by shifting its content instead of laying it out again. The vertical Measure
 * stores the content height, on which Arrange, the offset limit and the bar all depend, so it has
 * to run first. Every change of offset goes through SetOffset, which clamps it and repaints only
 * if it differs.
 */
#include <host/ui/Painter.h>
#include <host/ui/ScrollView.h>

namespace Host::Ui {

float ScrollView::MaxOffset() const {
    const float hidden = _contentHeight - Rect().Height();
    // Less than one unit of overflow counts as none, so rounding in the layout does not bring up a
    // bar.
    return hidden >= 1 ? hidden : 0;
}

void ScrollView::SetOffset(float offset) {
    // NaN is caught first because clamp would pass it through.
    offset = std::isnan(offset) ? 0 : std::clamp(offset, 0.0F, MaxOffset());
    if (std::exchange(Rect()._scroll.Y, offset) != offset) {
        Repaint();
    }
}

void ScrollView::ScrollTo(const Rectangle& target) {
    const Box view = Rect().ScreenBox();
    const Box box = target.ScreenBox();
    // With a view from 0 to 100 and a target from 120 to 150, the limits are 50 and 120, so it
    // moves by 50; a target already in view gives 0. The inner max keeps the limits in order if
    // rounding would swap them.
    const float pixels = box.Height > view.Height ? box.Center().Y - view.Center().Y
                                                  : std::clamp(0.0F, box.Bottom() - view.Bottom(),
                                                               std::max(box.Y - view.Y, box.Bottom() - view.Bottom()));
    // The distance is in screen pixels, the offset in the view's own units.
    SetOffset(Offset() + pixels / Rect().ToScreen().Scale.Y);
}

SizeHint ScrollView::Measure(Axis axis) {
    SizeHint hint = LineGroup::Measure(axis);
    if (axis == Axis::Vertical) {
        _contentHeight = hint.Preferred;
        // Lets a parent make the view shorter than its content.
        hint.Minimum = 0;
    }
    return hint;
}

void ScrollView::Arrange(Axis axis) {
    if (axis == Axis::Horizontal) {
        LineGroup::Arrange(axis);
    } else {
        ArrangeAlong(std::max(_contentHeight, Rect().Height()));
        // Clamps the old offset again, since the content or the view may have shrunk.
        SetOffset(Offset());
    }
}

void ScrollView::Paint(Painter& painter) {
    painter.CatchPointer();
    painter.ClipChildren();
}

void ScrollView::PaintOver(Painter& painter) {
    constexpr Color BarColor{0, 0, 0, 72};
    constexpr float BarWidth = 14;
    constexpr float Margin = 10;
    constexpr float ShortestBar = 100;
    if (MaxOffset() == 0) {
        return;
    }
    const float track = Rect().Height() - 2 * Margin;
    // With a height of 500 and content of 1000, the track is 480 and the bar 240. At the full
    // offset of 500 its top is 250, so it ends at 490, just inside the margin.
    const float length = std::min(track, std::max(ShortestBar, track * Rect().Height() / _contentHeight));
    const float top = Margin + (track - length) * Offset() / MaxOffset();
    painter.Draw(DrawRectangle{{Rect().Width() - Margin - BarWidth, top, BarWidth, length}, BarColor, BarWidth / 2});
}

} // namespace Host::Ui
