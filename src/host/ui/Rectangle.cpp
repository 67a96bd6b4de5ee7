/*
 * Lays out a tree of rectangles and paints it. For each axis `Measure` collects hints from the
 * leaves up, then `Arrange` hands sizes from the root down. `_needsLayout` steers both: a
 * rectangle that needs layout has marked its ancestors too, so clean branches of unchanged size
 * are skipped whole. Painting walks the widgets and children that the layout gathered, so it has
 * to follow one.
 */
#include <host/core/Static.h>
#include <host/ui/Fields.h>
#include <host/ui/Painter.h>
#include <host/ui/Rectangle.h>
#include <host/ui/Stage.h>
#include <host/ui/Widget.h>

#include <typeinfo>
#include <unordered_map>

namespace Host::Ui {
namespace {

// The order matters, as `Anchor` halves the value: 0, 0.5 and 1 are the shares of the parent's
// size.
enum class Span { Start, Center, End, Fill };

void Anchor(Anchors& anchors, Axis axis, Span span) {
    if (span != Span::Fill) {
        // Anchors and pivot get the same share, so that like edges meet: `End` puts the far edge
        // at the parent's far edge.
        anchors.Min[axis] = anchors.Max[axis] = anchors.Pivot[axis] = static_cast<float>(span) / 2;
    }
}

} // namespace

void Rectangle::SetAnchors(const Anchors& anchors) {
    _anchors = anchors;
    InvalidateLayout();
}

void Rectangle::SetSize(Axis axis, float size) {
    // A negative size becomes 0 and not "not set", so a size of its own can't be taken back this
    // way.
    size = std::max(0.0F, size);
    if (std::exchange(_ownSize[axis], size) != size) {
        InvalidateLayout();
    }
}

void Rectangle::SetSize(Vector2 size) {
    SetSize(Axis::Horizontal, size.X);
    SetSize(Axis::Vertical, size.Y);
}

void Rectangle::SetScale(Vector2 scale) {
    if (std::exchange(_scale, scale) != scale) {
        _hasChanged = true;
        Stage::Current().Repaint();
    }
}

void Rectangle::SetRotation(float degrees) {
    // Keeps the sign: 360 becomes 0 and -450 becomes -90.
    degrees = std::fmod(degrees, 360.0F);
    if (std::exchange(_rotation, degrees) != degrees) {
        _hasChanged = true;
        Stage::Current().Repaint();
    }
}

// Walks up to the canvas at each call, and rests on the positions of the last layout.
Transform Rectangle::ToScreen() const {
    const Rectangle* parent = Parent();
    return parent ? Within(parent->ToScreen(), parent->_scroll) : Transform{.Scale = _scale};
}

void Rectangle::InvalidateLayout() {
    // One that needs layout has told its ancestors already, or is hidden and will tell them when it is shown.
    Rectangle* rectangle = this;
    while (rectangle && !std::exchange(rectangle->_needsLayout, true)) {
        rectangle = rectangle->Parent();
    }
}

void Rectangle::Place(Axis axis, float position, float size) {
    size = std::max(0.0F, size);
    // The mark adds up over both axes and several layouts, until `ClearChanged`.
    _hasChanged = _hasChanged || _position[axis] != position || _size[axis] != size;
    _position[axis] = position;
    _size[axis] = size;
}

void Rectangle::Bind(Fields& fields) {
    auto x = Span::Fill;
    auto y = Span::Fill;
    const bool hasX = fields.Choice("anchorX", x, {"left", "center", "right", "fill"});
    const bool hasY = fields.Choice("anchorY", y, {"top", "center", "bottom", "fill"});
    // One anchored axis is enough to take the rectangle out of its parent's layout group. The
    // other axis then keeps its anchors, by default spanning the parent.
    _isFloating = hasX || hasY;
    Anchor(_anchors, Axis::Horizontal, x);
    Anchor(_anchors, Axis::Vertical, y);
    fields.Optional("offset", _anchors.Offset);
    fields.Optional("inset", _anchors.Inset);
    fields.Optional("width", _ownSize.X);
    fields.Optional("height", _ownSize.Y);
    fields.Optional("scale", _scale);
    fields.Optional("rotation", _rotation);
}

void Rectangle::OnSceneChanged() {
    // Sets the mark directly and then tells the parent. `InvalidateLayout` on this rectangle would
    // stop at once if it were marked already, as a new one is, and a new parent wouldn't hear of
    // it.
    _needsLayout = true;
    if (Rectangle* parent = Parent()) {
        parent->InvalidateLayout();
    }
}

Rectangle* Rectangle::Parent() const {
    const SceneObject* parent = Object().Parent();
    return parent && !_isCanvas ? parent->Get<Rectangle>() : nullptr;
}

Transform Rectangle::Within(const Transform& parent, Vector2 scroll) const {
    const Vector2 pivot = _size * _anchors.Pivot;
    // The origin is first the pivot's place on the screen, and is then moved back to the top left
    // corner, so scale and rotation leave the pivot where it is. With a size of 100 by 40, a
    // centered pivot, scale 2 and position (10, 10) in an untransformed parent, the pivot lies at
    // (60, 30) and the corner at (-40, -10).
    Transform own{parent.Apply(_position - scroll + pivot), parent.Scale * _scale, parent.Rotation - _rotation};
    own.Origin = own.Apply(pivot * -1);
    return own;
}

/// Which types of component are widgets. A cast to a class that others derive from searches their bases each time,
/// and a layout asks it of every component; looking their type up costs far less.
class Rectangle::WidgetTypes {
public:
    Widget* Of(Component& component) {
        const std::type_info* type = &typeid(component);
        auto known = _isWidget.find(type);
        if (known == _isWidget.end()) {
            known = _isWidget.emplace(type, dynamic_cast<Widget*>(&component) != nullptr).first;
        }
        // The static cast relies on the cached answer for the exact type, so the dynamic cast runs
        // once per type.
        return known->second ? static_cast<Widget*>(&component) : nullptr;
    }

private:
    std::unordered_map<const std::type_info*, bool> _isWidget;
};

// Widths are measured and arranged in the whole tree before heights are measured, so that
// `Measure` for the vertical axis can use the final width.
void Rectangle::LayOut() {
    auto& types = Static<WidgetTypes>();
    for (const Axis axis : {Axis::Horizontal, Axis::Vertical}) {
        Measure(axis, types);
        Arrange(axis);
    }
}

void Rectangle::Gather(WidgetTypes& types) {
    _widgets.clear();
    // One less, because this rectangle is itself among the components.
    _widgets.reserve(Object().Components().size() - 1);
    for (const auto& component : Object().Components()) {
        if (component.get() != this && component->IsEnabled() && !component->IsLeaving()) {
            if (auto* widget = types.Of(*component)) {
                _widgets.push_back(widget);
            }
        }
    }
    _children.clear();
    _children.reserve(Object().Children().size());
    for (const auto& child : Object().Children()) {
        if (auto* rectangle = child->IsActive() ? child->Get<Rectangle>() : nullptr;
            rectangle && !rectangle->_isCanvas) {
            _children.push_back(rectangle);
        }
    }
    _grouped.clear();
    if (std::ranges::any_of(_widgets, &Widget::ArrangesChildren)) {
        _grouped.reserve(_children.size());
        std::ranges::copy_if(_children, std::back_inserter(_grouped),
                             [](const Rectangle* child) { return !child->_isFloating; });
    }
}

void Rectangle::Measure(Axis axis, WidgetTypes& types) {
    if (!_needsLayout) {
        return;
    }
    // Gathered in the first pass only; the vertical one works with the same lists.
    if (axis == Axis::Horizontal) {
        Gather(types);
    }
    // Children come first, because a layout group's `Measure` reads their hints.
    for (Rectangle* child : _children) {
        child->Measure(axis, types);
    }
    // Starting at 0 keeps a widget that leaves its sizes unset from making them negative.
    // Flexibility starts unset and stays so unless a widget gives one.
    SizeHint hint{.Minimum = 0, .Preferred = 0};
    for (Widget* widget : _widgets) {
        const SizeHint content = widget->Measure(axis);
        hint.Minimum = std::max(hint.Minimum, content.Minimum);
        hint.Preferred = std::max(hint.Preferred, content.Preferred);
        hint.Flexible = std::max(hint.Flexible, content.Flexible);
    }
    // A loop of its own, so that constraints apply to the combined hint and not to that of the
    // widgets before them.
    for (const Widget* widget : _widgets) {
        widget->Constrain(axis, hint);
    }
    // A constraint may have raised the minimum above the preferred size, and `SizeUnder` clamps
    // between the two.
    hint.Preferred = std::max(hint.Preferred, hint.Minimum);
    (axis == Axis::Horizontal ? _widthHint : _heightHint) = hint;
}

void Rectangle::Arrange(Axis axis) {
    // `_arrangedSize` starts at -1, which no placed size equals, so the first layout counts as a
    // resize.
    const bool isResized = std::exchange(_arrangedSize[axis], _size[axis]) != _size[axis];
    if (!isResized && !_needsLayout) {
        return;
    }
    const bool hasGroup = std::ranges::any_of(_widgets, &Widget::ArrangesChildren);
    _needsLayout = true; // With a new width, its height has to be measured again.
    // Groups place their children here, before the loop below arranges those children by their new
    // size.
    for (Widget* widget : _widgets) {
        widget->Arrange(axis);
    }
    for (Rectangle* child : _children) {
        if (!hasGroup || child->_isFloating) {
            child->PlaceByAnchors(axis, _size[axis]);
        }
        child->Arrange(axis);
    }
    // Still marked after the horizontal pass, so that the vertical one measures it again; clean
    // after the vertical one.
    _needsLayout = axis == Axis::Horizontal;
}

// With a parent of 400, anchors at 0 and 1 and an inset of 10 on both sides, the start is 10 and
// the size 380. With both anchors and the pivot at 1, no inset and a preferred size of 100, the
// span is 0 and the position 400 + (0 - 100) * 1 = 300, which puts the far edge at 400.
void Rectangle::PlaceByAnchors(Axis axis, float parentSize) {
    const float start = parentSize * _anchors.Min[axis] + _anchors.Inset.Before(axis);
    const float span = parentSize * (_anchors.Max[axis] - _anchors.Min[axis]) - _anchors.Inset.Total(axis);
    const bool isFitted = std::ranges::any_of(_widgets, [axis](const Widget* widget) { return widget->Fits(axis); });

    float size = _anchors.Min[axis] == _anchors.Max[axis] || isFitted ? Hint(axis).Preferred : span;
    // A size of its own beats both span and preferred size, but gives way to a fitter.
    if (_ownSize[axis] >= 0 && !isFitted) {
        size = _ownSize[axis];
    }
    Place(axis, start + (span - size) * _anchors.Pivot[axis] + _anchors.Offset[axis], size);
}

void Rectangle::Paint(Painter& painter) {
    const Painter::View outer = painter.CurrentView();
    for (Widget* widget : _widgets) {
        widget->Paint(painter);
    }
    // Read after the widgets have painted, as one of them may have called `ClipChildren`.
    const Box clip = painter.CurrentView().Clip;
    for (Rectangle* child : _children) {
        painter.SetView({child, child->Within(outer.ToScreen, _scroll), clip});
        child->Paint(painter);
    }
    // Brings back the clip from before `ClipChildren`, so what is painted over the children isn't
    // cut off by it.
    painter.SetView(outer);
    for (Widget* widget : _widgets) {
        widget->PaintOver(painter);
    }
}

} // namespace Host::Ui
