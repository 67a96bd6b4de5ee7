/*
 * Keeps one of a fixed set of options chosen, and builds the list as a popup that exists only
 * while it is open. Bind must fill the options and the label before OnCreate, which shows the
 * current value and has PlaceList run before drawing. A press creates the popup with its backdrop
 * and a button for each option, and PlaceList then puts the list beside the dropdown and follows
 * it. A choice, a press on the backdrop and a scene that stops running all end in Close.
 */
#include <host/core/Text.h>
#include <host/ui/Canvas.h>
#include <host/ui/Dropdown.h>
#include <host/ui/Fields.h>
#include <host/ui/Layout.h>

namespace Host::Ui {
namespace {

constexpr Color ListOutline{204, 204, 204};
constexpr Color ChosenFill{0, 0, 0, 16};
constexpr float CornerRadius = 16;

/// Takes the presses beside the list, and does not look pressed.
class Backdrop final : public Control {
public:
    explicit Backdrop(Action<> onClick) : _onClick(std::move(onClick)) {}

private:
    void OnClicked() override { _onClick(); }
    void PaintOver(Painter& /*painter*/) override {}

    Action<> _onClick;
};

} // namespace

void Dropdown::SetValue(int value) {
    if (value < 0 || value >= std::ssize(_options)) {
        throw ArgumentError("The dropdown has no such option.");
    }
    _label->SetText(_options[value]);
    // Label and value are both new by the time listeners run. Setting the same value again raises
    // nothing, so the call in OnCreate only fills the label.
    if (std::exchange(_value, value) != value) {
        OnValueChanged.Raise(value);
    }
}

void Dropdown::Bind(Fields& fields) {
    std::string options;
    fields.Required("options", options);
    for (const auto option : Split(options, '|')) {
        _options.emplace_back(option);
    }
    const auto labels = FindAll<Label>(Object());
    if (labels.empty()) {
        fields.Fail("options", "needs a <Text> inside the dropdown to be shown in");
    }
    _label = labels.front();
}

void Dropdown::OnCreate() {
    Control::OnCreate();
    SetValue(_value);
    RunBeforeDraw([this] { PlaceList(); });
}

void Dropdown::OnSceneChanged() {
    Control::OnSceneChanged();
    if (!IsRunning()) {
        Close();
    }
}

void Dropdown::OnClicked() {
    const int sortOrder = Ref(FindAbove<Canvas>(&Object()))->SortOrder();
    _popup = Scene::Create("Popup", &Object());
    _popup->Add<Canvas>().SetSortOrder(sortOrder);
    _popup->Add<Backdrop>(Guard([this] { Close(); }));

    auto& list = Scene::Create("Options", _popup.Get());
    _list = list.Add<LineGroup>(Axis::Vertical).Rect();
    auto& panel = list.Add<Panel>();
    panel.SetCornerRadius(CornerRadius);
    panel.SetOutline(ListOutline, 3);
    for (int value = 0; value < std::ssize(_options); ++value) {
        AddOption(list, value);
    }
    // Forgets the last place, or PlaceList would skip the new list when the dropdown has not moved
    // since the previous one.
    _placedAt = {};
}

void Dropdown::AddOption(SceneObject& list, int value) {
    auto& option = Scene::Create("Option", &list);
    const float margin = _label->Font().Size * 0.75F;
    option.Add<LineGroup>(Axis::Horizontal).SetPadding({margin, 0, margin, 0});
    option.Add<LayoutElement>().SetMinHeight(Rect().Height());
    auto& panel = option.Add<Panel>();
    panel.SetColor(value == _value ? ChosenFill : Transparent);
    panel.SetCornerRadius(CornerRadius);

    auto& label = Scene::Create("Text", &option).Add<Label>();
    label.SetText(_options[value]);
    label.SetFont(_label->Font());
    label.SetColor(_label->Color());

    auto& button = option.Add<Button>();
    button.OnClick.Add(Guard([this, value] {
        // Closing first means that listeners of OnValueChanged find the list gone and
        // OptionButtons empty.
        Close();
        SetValue(value);
    }));
    _optionButtons.emplace_back(button);
}

/// Under the dropdown and at its scale, moved as far as it takes to stay on the screen.
void Dropdown::PlaceList() {
    if (!_list || _placedAt == Rect().ScreenBox()) {
        return;
    }
    _placedAt = Rect().ScreenBox();
    const Vector2 scale = Rect().ToScreen().Scale;
    const float width = std::max(Rect().Width(), _list->Hint(Axis::Horizontal).Preferred);
    const Vector2 size = Vector2{width, _list->Hint(Axis::Vertical).Preferred} * scale;
    const Vector2 room = _popup->Get<Rectangle>()->Size() - size;
    // Right edges line up unless that leaves the popup. With a dropdown from 100 to 300 across,
    // its bottom at 540, a list of 240 by 300 and a popup of 800 by 600, the corner is (60, 300).
    // Zero wins last, so a list too large for the popup still shows its top left.
    const Vector2 corner{std::max(0.0F, std::min(_placedAt.Right() - size.X, room.X)),
                         std::max(0.0F, std::min(_placedAt.Bottom(), room.Y))};
    _list->SetAnchors({.Max = {0, 0}, .Pivot = {0, 0}, .Offset = corner});
    _list->SetSize(Axis::Horizontal, width);
    _list->SetScale(scale);
}

void Dropdown::Close() {
    _list = nullptr;
    _optionButtons.clear();
    // The reference is emptied before Destroy, and without an open popup nothing happens, so Close
    // may be called at any time.
    if (const auto popup = std::exchange(_popup, nullptr)) {
        popup->Destroy();
    }
}

} // namespace Host::Ui
