#include <host/ui/Fields.h>
#include <korin/iap/dialogs/toolkit/LayoutWidgets.h>

namespace Korin::Games::Sdk::Tessera::Ui {

namespace Kit = Host::Ui;

void AspectRatioLayoutElement::Bind(Kit::Fields& fields) {
    fields.Optional("aspectRatio", aspectRatio);
    fields.Choice("aspectMode", aspectMode, {"WidthControlsHeight", "HeightControlsWidth"});
}

void AspectRatioLayoutElement::OnCreate() {
    Widget::OnCreate();
    _rectTransform = Object().Get<Kit::Rectangle>();
    _layoutElement = Object().Get<Kit::LayoutElement>();
    RunBeforeDraw([this] { Update(); });
}

void AspectRatioLayoutElement::Update() {
    constexpr float NotSet = -1;
    if (!_rectTransform || !_layoutElement) {
        return;
    }
    if (aspectMode == AspectMode::WidthControlsHeight) {
        _layoutElement->SetMinHeight(_rectTransform->Width() / aspectRatio);
        _layoutElement->SetMinWidth(NotSet);
    } else if (aspectMode == AspectMode::HeightControlsWidth) {
        _layoutElement->SetMinWidth(_rectTransform->Height() * aspectRatio);
        _layoutElement->SetMinHeight(NotSet);
    }
}

void FlexibleWrapLayoutGroup::Bind(Kit::Fields& fields) {
    LayoutGroup::Bind(fields);
    fields.Optional("spacingX", spacingX);
    fields.Optional("spacingY", spacingY);
    fields.Optional("elementHeight", elementHeight);
}

template <class Visit>
float FlexibleWrapLayoutGroup::Walk(Visit visit) {
    Kit::Vector2 corner{Padding().Left, Padding().Top};
    for (Kit::Rectangle* child : Children()) {
        const float width = child->Hint(Kit::Axis::Horizontal).Preferred;
        if (corner.X + width > Rect().Width() - Padding().Right) {
            corner = {Padding().Left, corner.Y + elementHeight + spacingY};
        }
        visit(*child, corner);
        corner.X += width + spacingX;
    }
    return corner.Y;
}

Kit::SizeHint FlexibleWrapLayoutGroup::Measure(Kit::Axis axis) {
    if (axis == Kit::Axis::Horizontal) {
        return {0, 0};
    }
    const float height = Walk([](Kit::Rectangle&, Kit::Vector2) {}) + elementHeight + Padding().Bottom;
    return {height, height};
}

void FlexibleWrapLayoutGroup::Arrange(Kit::Axis axis) {
    if (axis == Kit::Axis::Horizontal) {
        Walk([this](Kit::Rectangle& child, Kit::Vector2 corner) {
            child.Place(Kit::Axis::Horizontal, corner.X, child.Hint(Kit::Axis::Horizontal).Preferred);
            child.Place(Kit::Axis::Vertical, corner.Y, elementHeight);
        });
    }
}

} // namespace Korin::Games::Sdk::Tessera::Ui
