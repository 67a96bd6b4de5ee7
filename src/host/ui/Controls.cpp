#include <host/ui/Controls.h>
#include <host/ui/Fields.h>
#include <host/ui/Painter.h>

namespace Host::Ui {

void Control::SetPressed(bool pressed) {
    if (std::exchange(_isPressed, pressed) != pressed) {
        Repaint();
    }
}

void Control::Paint(Painter& painter) {
    painter.CatchPointer();
}

void Control::PaintOver(Painter& painter) {
    constexpr Color Shade{64, 64, 64, 48};
    constexpr float RadiusWithoutPanel = 16;
    if (_isPressed) {
        const auto* panel = Object().Get<Panel>();
        painter.Draw(DrawRectangle{Rect().Bounds(), Shade, panel ? panel->CornerRadius() : RadiusWithoutPanel});
    }
}

void Toggle::SetOn(bool on) {
    if (on == _isOn || (!on && _group && !_group->AllowsAllOff() && _group->ActiveToggle() == this)) {
        return;
    }
    _isOn = on;
    ShowState();
    if (on) {
        SwitchOthersOff();
    }
    if (_isOn == on) { // A listener of one of the others may have chosen otherwise.
        OnValueChanged.Raise(on);
    }
}

void Toggle::SetGroup(ToggleGroup* group) {
    if (group == _group.Get()) {
        return;
    }
    if (_group) {
        std::erase(_group->_toggles, Ref(*this));
    }
    _group = group;
    if (group) {
        std::erase(group->_toggles, Ref<Toggle>());
        group->_toggles.emplace_back(*this);
    }
    if (_isOn) {
        SwitchOthersOff();
    }
}

void Toggle::Bind(Fields& fields) {
    fields.Optional("on", _isOn);
    fields.Optional("checkmark", _checkmark);
    if (Ref<ToggleGroup> group; fields.Optional("group", group)) {
        SetGroup(group.Get());
    }
    ShowState();
}

void Toggle::SwitchOthersOff() {
    if (!_group) {
        return;
    }
    const auto toggles = _group->_toggles;
    for (const auto& other : toggles) {
        if (_isOn && other && other.Get() != this && std::exchange(other->_isOn, false)) {
            other->ShowState();
            other->OnValueChanged.Raise(false);
        }
    }
}

void Toggle::ShowState() const {
    if (_checkmark) {
        _checkmark->SetEnabled(_isOn);
    }
}

Toggle* ToggleGroup::ActiveToggle() const {
    const auto found =
        std::ranges::find_if(_toggles, [](const Ref<Toggle>& toggle) { return toggle && toggle->IsOn(); });
    return found == _toggles.end() ? nullptr : found->Get();
}

void ToggleGroup::Bind(Fields& fields) {
    fields.Optional("allowAllOff", _allowsAllOff);
}

} // namespace Host::Ui
