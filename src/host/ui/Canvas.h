#pragma once

#include <host/ui/Widget.h>

namespace Host::Ui {

/// The root of a tree of rectangles; it covers the screen. Its unit is the pixel, unless it has a reference size: then
/// it is scaled so that this size just fits on the screen.
class Canvas final : public Widget {
public:
    /// Raised in every frame before the canvases are drawn, when their layout is up to date. If its listeners change
    /// the layout, that is done again and they hear of it again, a few times at most. So what follows from a size is
    /// right in the first frame that shows it, and a listener should change nothing when nothing has changed.
    static Event<>& BeforeDraw();

    /// A higher one is drawn over a lower one and gets the pointer first. Of equals, the newer is on top.
    int SortOrder() const { return _sortOrder; }
    void SetSortOrder(int order);

    void Bind(Fields& fields);

private:
    friend class Stage;

    void OnCreate() override;
    void OnSceneChanged() override;

    bool NeedsLayout() const;
    void LayOut();
    void PaintTree(Painter& painter);

    int _sortOrder = 0;
    Vector2 _referenceSize;
    Vector2 _screenSize;
};

} // namespace Host::Ui
