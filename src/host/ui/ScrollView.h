#pragma once

#include <host/ui/Layout.h>

namespace Host::Ui {

/// A column that is as tall as its content if there is room, and else scrolls by drag and wheel. It clips its
/// content, and shows a bar at its right edge while there is more to see. Scrolling causes no layout.
class ScrollView final : public LineGroup {
public:
    ScrollView() : LineGroup(Axis::Vertical) {}

    /// How much of the content lies above the view, from zero to `MaxOffset`.
    float Offset() const { return Rect()._scroll.Y; }
    float MaxOffset() const;
    void SetOffset(float offset);
    void ScrollToTop() { SetOffset(0); }
    /// Scrolls no further than it takes to show a rectangle of the content; one that is too tall shows its middle.
    void ScrollTo(const Rectangle& target);

private:
    SizeHint Measure(Axis axis) override;
    void Arrange(Axis axis) override;
    void Paint(Painter& painter) override;
    void PaintOver(Painter& painter) override;

    float _contentHeight = 0;
};

} // namespace Host::Ui
