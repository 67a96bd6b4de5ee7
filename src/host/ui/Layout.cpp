/*
 * Works out how much room widgets ask for and puts a group's children into the room they get. A
 * group's `Measure` turns the children's hints into its own, `Constrain` of the other widgets then
 * adjusts the combined hint, and once the rectangle has its size `Arrange` hands sizes and
 * positions down through `Place`. `Rectangle` makes these calls, first for the widths and then for
 * the heights. The groups read the list of children that `Rectangle` gathered while measuring, so
 * they rely on being called from there.
 */
#include <host/ui/Fields.h>
#include <host/ui/Layout.h>

#include <limits>

namespace Host::Ui {
namespace {

bool BindAlignment(Fields& fields, std::string_view name, Alignment& alignment) {
    // The names follow the order of `Alignment`'s enumerators. `Choice` gets nothing else that
    // pairs a name with its value, so keep the two in step.
    return fields.Choice(name, alignment, {"start", "center", "end", "stretch"});
}

float SizeUnder(float cap, const SizeHint& hint) {
    // The clamp needs a minimum no larger than the preferred size, which `Rectangle::Measure`
    // ensures. For a hint of 40 to 80, a cap of 100 gives 80, a cap of 60 gives 60 and a cap of 20
    // gives 40.
    return std::clamp(cap, hint.Minimum, hint.Preferred);
}

// A cap of 0 yields the sum of the minimums, and `NoCap` the sum of the preferred sizes.
float TotalUnder(float cap, const std::vector<Rectangle*>& children, Axis axis) {
    float total = 0;
    for (const Rectangle* child : children) {
        total += SizeUnder(cap, child->Hint(axis));
    }
    return total;
}

constexpr float NoCap = std::numeric_limits<float>::max();

/// The largest size to which all children can be held so that together they fit into `room`.
float FindCap(const std::vector<Rectangle*>& children, Axis axis, float room) {
    // A rectangle sized to exactly what its children prefer may come out a hair smaller after gaps
    // were added and subtracted again. Without the tolerance its children would be shrunk for
    // that.
    constexpr float RoundingError = 0.005F;
    if (TotalUnder(NoCap, children, axis) <= room + RoundingError) {
        return NoCap;
    }
    // Bisects, since the total only grows with the cap. With preferred sizes of 20, 50 and 80, no
    // minimums and a room of 100, it tries 50 (total 120, too large), 25 (70, fits), 37.5 (95,
    // fits) and closes in on 40, where 20 + 40 + 40 fill the room.
    float fits = 0;
    float tooLarge = room;
    for (int step = 0; step < 24; ++step) {
        const float middle = (fits + tooLarge) / 2;
        (TotalUnder(middle, children, axis) <= room ? fits : tooLarge) = middle;
    }
    // The lower end is returned because its total is known to fit. If not even the minimums fit,
    // it is still 0, so the children get their minimums and run over.
    return fits;
}

} // namespace

void LayoutElement::Bind(Fields& fields) {
    for (const auto& [axis, name] : {std::pair(Axis::Horizontal, "width"), std::pair(Axis::Vertical, "height")}) {
        // A plain width or height fixes the size: minimum and preferred size are equal and nothing
        // is stretched. The fields read below come later so that they can overrule parts of this.
        if (fields.Optional(name, _preferred[axis])) {
            _minimum[axis] = _preferred[axis];
            _flexible[axis] = 0;
        }
    }
    fields.Optional("minWidth", _minimum.X);
    fields.Optional("minHeight", _minimum.Y);
    fields.Optional("preferredWidth", _preferred.X);
    fields.Optional("preferredHeight", _preferred.Y);
    fields.Optional("maxWidth", _maximum.X);
    fields.Optional("maxHeight", _maximum.Y);
    fields.Optional("flexibleWidth", _flexible.X);
    fields.Optional("flexibleHeight", _flexible.Y);
    if (Alignment alignment{}; BindAlignment(fields, "alignSelf", alignment)) {
        _alignment = alignment;
    }
}

// The order decides conflicts: the preferred size pulls the content's minimum down, the minimum
// comes next, and the maximum has the last word. A minimum of 300 with a maximum of 200 ends as
// 200.
void LayoutElement::Constrain(Axis axis, SizeHint& hint) const {
    if (_preferred[axis] >= 0) {
        hint.Preferred = _preferred[axis];
        hint.Minimum = std::min(hint.Minimum, hint.Preferred);
    }
    if (_minimum[axis] >= 0) {
        // With a flexibility of 0 the minimum replaces that of the content, even by a smaller one;
        // otherwise it can only raise it. If the content needs 120 and the minimum is 50, the
        // result is 50 in the first case and 120 in the second.
        hint.Minimum = _flexible[axis] == 0 ? _minimum[axis] : std::max(hint.Minimum, _minimum[axis]);
    }
    if (_maximum[axis] >= 0) {
        hint.Minimum = std::min(hint.Minimum, _maximum[axis]);
        hint.Preferred = std::min(hint.Preferred, _maximum[axis]);
    }
    if (_flexible[axis] >= 0) {
        hint.Flexible = _flexible[axis];
    }
    hint.Alignment = _alignment;
}

void LayoutElement::Set(float& measure, float value) {
    // Infinity and NaN count as not set. A stored NaN would also differ from itself, and so
    // invalidate the layout at every call.
    value = std::isfinite(value) ? value : -1;
    if (std::exchange(measure, value) != value) {
        InvalidateLayout();
    }
}

void ContentSizeFitter::SetFit(FitMode horizontal, FitMode vertical) {
    _horizontalFit = horizontal;
    _verticalFit = vertical;
    InvalidateLayout();
}

void ContentSizeFitter::Bind(Fields& fields) {
    enum class Axes { None, Width, Height, Both } axes{};
    fields.Choice("fit", axes, {"none", "width", "height", "both"});
    const auto modeOf = [axes](Axes one) {
        return axes == one || axes == Axes::Both ? FitMode::PreferredSize : FitMode::Unconstrained;
    };
    SetFit(modeOf(Axes::Width), modeOf(Axes::Height));
}

// Read by `Rectangle::PlaceByAnchors`, which then takes the preferred size in place of the
// anchors' span or the rectangle's own size.
bool ContentSizeFitter::Fits(Axis axis) const {
    return (axis == Axis::Horizontal ? _horizontalFit : _verticalFit) == FitMode::PreferredSize;
}

void ContentSizeFitter::Constrain(Axis axis, SizeHint& hint) const {
    if (Fits(axis)) {
        // Zero differs from not set here: it gives no share of a line's spare room, and it also
        // stops `ArrangeAcross` from stretching the rectangle.
        hint.Flexible = 0;
    }
}

void LayoutGroup::SetPadding(const Margins& padding) {
    _padding = padding;
    InvalidateLayout();
}

void LayoutGroup::Bind(Fields& fields) {
    fields.Optional("padding", _padding);
}

const std::vector<Rectangle*>& LayoutGroup::Children() {
    return Rect()._grouped;
}

// Children overlap along this axis, so the largest decides. Without children only the padding
// remains.
SizeHint LayoutGroup::MeasureAcross(Axis axis) {
    float minimum = 0;
    float preferred = 0;
    for (const Rectangle* child : Children()) {
        minimum = std::max(minimum, child->Hint(axis).Minimum);
        preferred = std::max(preferred, child->Hint(axis).Preferred);
    }
    return {minimum + _padding.Total(axis), preferred + _padding.Total(axis)};
}

void LayoutGroup::ArrangeAcross(Axis axis, Alignment alignment) {
    const float room = Rect().Size()[axis] - _padding.Total(axis);
    for (Rectangle* child : Children()) {
        const SizeHint& hint = child->Hint(axis);
        const Alignment own = hint.Alignment.value_or(alignment);
        // Any positive flexibility fills the room whatever the alignment. `Stretch` fills it only
        // while the flexibility is not set; at 0 the child keeps its own size and lies at the
        // start.
        const bool fills = hint.Flexible > 0 || (own == Alignment::Stretch && hint.Flexible < 0);
        const float size = fills ? std::max(room, hint.Minimum) : SizeUnder(room, hint);
        // In a room of 200 a centered child of 80 starts (200 - 80) / 2 = 60 after the padding. A
        // child larger than the room makes the difference negative and sticks out on both sides
        // when centered.
        child->Place(axis, _padding.Before(axis) + (room - size) * ShareBefore(own), size);
    }
}

LineGroup::LineGroup(Axis direction, Alignment justification)
    : _direction(direction),
      _alignment(direction == Axis::Horizontal ? Alignment::Center : Alignment::Stretch),
      _justification(justification) {}

void LineGroup::Bind(Fields& fields) {
    LayoutGroup::Bind(fields);
    fields.Optional("spacing", _spacing);
    BindAlignment(fields, "align", _alignment);
    fields.Choice("justify", _justification, {"start", "center", "end"});
}

SizeHint LineGroup::Measure(Axis axis) {
    if (axis != _direction) {
        return MeasureAcross(axis);
    }
    const float gaps = Gaps();
    const auto& children = Children();
    // Flexibility is left unset, so a line doesn't pass on that of its children.
    return {gaps + TotalUnder(0, children, axis), gaps + TotalUnder(NoCap, children, axis)};
}

void LineGroup::Arrange(Axis axis) {
    if (axis == _direction) {
        ArrangeAlong(Rect().Size()[axis]);
    } else {
        ArrangeAcross(axis, _alignment);
    }
}

// Sizes the children under a common cap first, then gives what is left to the flexible ones by
// their shares. With a length of 500, a spacing of 10 and three children of 100 with flexibilities
// 0, 1 and 3, the room is 480 and the spare 180, which makes sizes of 100, 145 and 235.
void LineGroup::ArrangeAlong(float length) {
    const float room = length - Gaps();
    const auto& children = Children();
    const float cap = FindCap(children, _direction, room);
    const float spare = std::max(0.0F, room - TotalUnder(cap, children, _direction));
    float shares = 0;
    for (const Rectangle* child : children) {
        shares += std::max(0.0F, child->Hint(_direction).Flexible);
    }

    // Flexible children use up the spare room, so justification has an effect only without them.
    float position = Padding().Before(_direction) + (shares > 0 ? 0 : spare * ShareBefore(_justification));
    for (Rectangle* child : children) {
        const SizeHint& hint = child->Hint(_direction);
        // The division is reached only for a child that has itself added to `shares`, so the
        // divisor is above zero.
        const float size = SizeUnder(cap, hint) + (hint.Flexible > 0 ? spare * hint.Flexible / shares : 0);
        child->Place(_direction, position, size);
        position += size + _spacing;
    }
}

float LineGroup::Gaps() {
    // The lower bound keeps an empty line from subtracting one spacing from its padding.
    return Padding().Total(_direction) + _spacing * std::max(0.0F, static_cast<float>(Children().size()) - 1);
}

void StackGroup::Bind(Fields& fields) {
    LayoutGroup::Bind(fields);
    BindAlignment(fields, "align", _alignment);
}

} // namespace Host::Ui
