#pragma once

#include <host/ui/Controls.h>
#include <host/ui/Label.h>

namespace Host::Ui {

/// Shows the chosen one of a few options in its first label. A press opens the list of them over its canvas, in that
/// label's font and colour; a press beside the list closes it.
class Dropdown final : public Control {
public:
    /// Raised when the value changes, whether the player or the program chose it.
    Event<int> OnValueChanged;

    /// The position of the chosen option.
    int Value() const { return _value; }
    /// Raises when there is no such option.
    void SetValue(int value);

    /// One for each option while the list is open, else none.
    const std::vector<Ref<Button>>& OptionButtons() const { return _optionButtons; }

    void Bind(Fields& fields);

private:
    void OnCreate() override;
    void OnSceneChanged() override;
    void OnClicked() override;

    void AddOption(SceneObject& list, int value);
    void PlaceList();
    void Close();

    std::vector<std::string> _options;
    int _value = 0;
    Ref<Label> _label;

    Ref<SceneObject> _popup;
    Ref<Rectangle> _list;
    std::vector<Ref<Button>> _optionButtons;
    /// Where the dropdown was on the screen when the list was last placed.
    Box _placedAt;
};

} // namespace Host::Ui
