#pragma once

#include <host/ui/Layout.h>

namespace Korin::Games::Sdk::Tessera::Ui {

/// Keeps the minimum of one side of its rectangle in proportion to the other side, through the layout element of its
/// object. Without one, it does nothing.
class AspectRatioLayoutElement final : public Host::Ui::Widget {
public:
    enum class AspectMode { WidthControlsHeight = 0, HeightControlsWidth = 1 };

    /// Width to height.
    float aspectRatio = 1;
    AspectMode aspectMode = AspectMode::WidthControlsHeight;

    void Bind(Host::Ui::Fields& fields);

private:
    void OnCreate() override;
    void Update();

    // Both are looked up once, when the component is made.
    Host::Ref<Host::Ui::Rectangle> _rectTransform;
    Host::Ref<Host::Ui::LayoutElement> _layoutElement;
};

/// Sets its children in rows of one height, each at its preferred width. A child that does not fit starts a new row;
/// that holds for the first one too, which then leaves the first row empty.
class FlexibleWrapLayoutGroup final : public Host::Ui::LayoutGroup {
public:
    void Bind(Host::Ui::Fields& fields);

private:
    Host::Ui::SizeHint Measure(Host::Ui::Axis axis) override;
    void Arrange(Host::Ui::Axis axis) override;

    /// Calls `visit` with each child and its top left corner, and gives the top of the last row.
    template <class Visit>
    float Walk(Visit visit);

    float spacingX = 10;
    float spacingY = 10;
    float elementHeight = 100;
};

} // namespace Korin::Games::Sdk::Tessera::Ui
