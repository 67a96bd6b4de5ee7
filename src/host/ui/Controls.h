#pragma once

#include <host/ui/Graphic.h>

namespace Host::Ui {

/// Something to press: its whole rectangle, with whatever is drawn inside. A disabled one ignores presses.
///
/// A listener of a control may destroy the control's dialog or change the listeners while it runs.
class Control : public Widget {
public:
    bool IsPressed() const { return _isPressed; }

protected:
    /// The pointer went down on it and came up on it.
    virtual void OnClicked() = 0;

private:
    friend class PointerRouter;

    void SetPressed(bool pressed);
    void Paint(Painter& painter) override;
    void PaintOver(Painter& painter) override;

    bool _isPressed = false;
};

class Button final : public Control {
public:
    Event<> OnClick;

    /// The panel or image on its own object; raises when it has none.
    Graphic& Background() const { return *Ref<Graphic>(Object().Get<Graphic>()); }

private:
    void OnClicked() override { OnClick.Raise(); }
};

class ToggleGroup;

class Toggle final : public Control {
public:
    /// Raised for every change, whether the player, the program or the group made it.
    Event<bool> OnValueChanged;

    bool IsOn() const { return _isOn; }
    /// Switches the rest of its group off first. It stays on when its group does not allow all toggles off.
    void SetOn(bool on);

    /// Null for none. One that joins while it is on switches the others off.
    void SetGroup(ToggleGroup* group);

    void Bind(Fields& fields);

private:
    void OnClicked() override { SetOn(!_isOn); }
    void SwitchOthersOff();
    void ShowState() const;

    bool _isOn = false;
    Ref<ToggleGroup> _group;
    /// Enabled while it is on.
    Ref<Graphic> _checkmark;
};

/// Toggles of which at most one is on. Hidden and disabled ones are members like any other.
class ToggleGroup final : public Component {
public:
    /// Forbidding it switches nothing on: it only keeps the toggle that is on from being switched off.
    bool AllowsAllOff() const { return _allowsAllOff; }
    void SetAllowsAllOff(bool allowed) { _allowsAllOff = allowed; }

    /// The toggle that is on, or null.
    Toggle* ActiveToggle() const;

    void Bind(Fields& fields);

private:
    friend class Toggle;

    bool _allowsAllOff = false;
    std::vector<Ref<Toggle>> _toggles;
};

} // namespace Host::Ui
