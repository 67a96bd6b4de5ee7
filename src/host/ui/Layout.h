#pragma once

#include <host/ui/Widget.h>

namespace Host::Ui {

/// Overrules what a rectangle's content asks for. A negative number is not set.
class LayoutElement final : public Widget {
public:
    float MinWidth() const { return _minimum.X; }
    float MinHeight() const { return _minimum.Y; }
    void SetMinWidth(float width) { Set(_minimum.X, width); }
    void SetMinHeight(float height) { Set(_minimum.Y, height); }

    float Preferred(Axis axis) const { return _preferred[axis]; }

    void Bind(Fields& fields);

private:
    void Constrain(Axis axis, SizeHint& hint) const override;
    void Set(float& measure, float value);

    Vector2 _minimum{-1, -1};
    Vector2 _preferred{-1, -1};
    Vector2 _maximum{-1, -1};
    Vector2 _flexible{-1, -1};
    std::optional<Alignment> _alignment;
};

enum class FitMode { Unconstrained, PreferredSize };

/// Gives its rectangle the size that the content prefers.
class ContentSizeFitter final : public Widget {
public:
    FitMode HorizontalFit() const { return _horizontalFit; }
    FitMode VerticalFit() const { return _verticalFit; }
    void SetFit(FitMode horizontal, FitMode vertical);

    void Bind(Fields& fields);

private:
    bool Fits(Axis axis) const override;
    void Constrain(Axis axis, SizeHint& hint) const override;

    FitMode _horizontalFit = FitMode::Unconstrained;
    FitMode _verticalFit = FitMode::Unconstrained;
};

/// The base of whatever places a rectangle's children. A subclass overrides `Measure`, which reads the children's
/// `Hint`, and `Arrange`, which calls their `Place`. It may place both axes when it is asked for the horizontal one.
class LayoutGroup : public Widget {
public:
    const Margins& Padding() const { return _padding; }
    void SetPadding(const Margins& padding);

    void Bind(Fields& fields);

protected:
    /// In order, without those that are hidden or anchored. Only for `Measure` and `Arrange`.
    const std::vector<Rectangle*>& Children();

    /// For children that share their room along the axis, side by side across it or on top of each other.
    SizeHint MeasureAcross(Axis axis);
    void ArrangeAcross(Axis axis, Alignment alignment);

private:
    bool ArrangesChildren() const final { return true; }

    Margins _padding;
};

/// A row or a column. When room is short the largest children give way first, down to their minimum.
class LineGroup : public LayoutGroup {
public:
    explicit LineGroup(Axis direction, Alignment justification = Alignment::Start);

    void Bind(Fields& fields);

protected:
    SizeHint Measure(Axis axis) override;
    void Arrange(Axis axis) override;

    void ArrangeAlong(float length);

private:
    /// Padding and spacing.
    float Gaps();

    Axis _direction;
    float _spacing = 0;
    Alignment _alignment;
    Alignment _justification;
};

/// Children on top of each other, in a rectangle as large as the largest of them.
class StackGroup final : public LayoutGroup {
public:
    void Bind(Fields& fields);

private:
    SizeHint Measure(Axis axis) override { return MeasureAcross(axis); }
    void Arrange(Axis axis) override { ArrangeAcross(axis, _alignment); }

    Alignment _alignment = Alignment::Stretch;
};

} // namespace Host::Ui
