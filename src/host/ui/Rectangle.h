#pragma once

#include <host/core/Scene.h>
#include <host/ui/Transform.h>

#include <optional>
#include <vector>

namespace Host::Ui {

class Fields;
class Painter;
class Widget;

enum class Alignment { Start, Center, End, Stretch };

/// The share of the free room that lies before what is aligned.
inline float ShareBefore(Alignment alignment) {
    return alignment == Alignment::Stretch ? 0 : static_cast<float>(alignment) / 2;
}

/// The room that something asks for along one axis. A negative number is not set.
struct SizeHint {
    float Minimum = -1;
    float Preferred = -1;
    /// Its share of the room that a row or column has left over. At zero it is not stretched across one either.
    float Flexible = -1;
    /// Takes the place of its group's alignment.
    std::optional<Ui::Alignment> Alignment{};
};

/// Where a rectangle lies in a parent that does not lay it out. The anchors are shares of the parent's size. Along an
/// axis where they are apart it spans them, less the inset; where they meet it has its preferred size.
struct Anchors {
    Vector2 Min{0, 0};
    Vector2 Max{1, 1};
    /// The point of the rectangle that is held at the anchors, and about which it is scaled and turned.
    Vector2 Pivot{0.5F, 0.5F};
    Vector2 Offset;
    Margins Inset{};
};

/// The place of a scene object on its canvas, in canvas units. Every object that is shown has one.
///
/// Layout settles all widths before any height, so a height may follow from a width. It runs at the end of a frame,
/// and only where something has changed; until then `Size` is that of the last layout.
class Rectangle final : public Component {
public:
    Vector2 Size() const { return _size; }
    float Width() const { return _size.X; }
    float Height() const { return _size.Y; }
    /// From its own top left corner.
    Box Bounds() const { return {0, 0, _size.X, _size.Y}; }

    void SetAnchors(const Anchors& anchors);
    /// Gives it a size of its own and keeps its anchors. A layout group or a content-size fitter overrules that.
    void SetSize(Axis axis, float size);
    void SetSize(Vector2 size);

    /// Scale and rotation change what is drawn, and never the layout.
    Vector2 Scale() const { return _scale; }
    void SetScale(Vector2 scale);
    /// In degrees, counterclockwise. Images and triangles turn; panels and texts stay upright.
    float Rotation() const { return _rotation; }
    void SetRotation(float degrees);

    /// Whether its place, size, scale or rotation has changed since the mark was last cleared.
    bool HasChanged() const { return _hasChanged; }
    void ClearChanged() { _hasChanged = false; }

    /// Null for that of a canvas.
    Rectangle* Parent() const;
    Transform ToScreen() const;
    Box ScreenBox() const { return ToScreen().Apply(Bounds()); }

    /// Has it and its ancestors laid out again.
    void InvalidateLayout();

    /// For its layout group: what it asks for, with minimum and preferred size set, and where it is put.
    const SizeHint& Hint(Axis axis) const { return axis == Axis::Horizontal ? _widthHint : _heightHint; }
    void Place(Axis axis, float position, float size);

    void Bind(Fields& fields);

private:
    friend class Canvas;
    friend class LayoutGroup;
    friend class ScrollView;

    void OnCreate() override { OnSceneChanged(); }
    void OnSceneChanged() override;

    Transform Within(const Transform& parent, Vector2 scroll) const;

    class WidgetTypes;

    void LayOut();
    void Gather(WidgetTypes& types);
    void Measure(Axis axis, WidgetTypes& types);
    void Arrange(Axis axis);
    void PlaceByAnchors(Axis axis, float parentSize);
    void Paint(Painter& painter);

    Anchors _anchors;
    Vector2 _ownSize{-1, -1};
    Vector2 _scale{1, 1};
    float _rotation = 0;
    /// How far its children are scrolled.
    Vector2 _scroll;
    bool _isFloating = false;
    bool _isCanvas = false;

    Vector2 _position;
    Vector2 _size;
    Vector2 _arrangedSize{-1, -1};
    SizeHint _widthHint;
    SizeHint _heightHint;
    bool _hasChanged = true;
    bool _needsLayout = true;

    // What is shown of it. Any change to these sets `_needsLayout`, and they are gathered anew before their next use.
    std::vector<Widget*> _widgets;
    std::vector<Rectangle*> _children;
    /// The children that a layout group places: those that are not anchored. Empty without a group.
    std::vector<Rectangle*> _grouped;
};

} // namespace Host::Ui
