#pragma once

#include <host/ui/Controls.h>
#include <host/ui/Fields.h>

namespace Korin::Games::Sdk::Util {

/// Draws nothing, and still stops the pointer within its rectangle.
class ClickDetector final : public Host::Ui::CustomGraphic {
    void BuildGeometry(std::vector<Host::Ui::Vertex>& /*triangles*/) override {}
};

} // namespace Korin::Games::Sdk::Util

namespace Korin::Games::Sdk::Tessera::Ui {

/// Makes its button do what the button `target` does, so that a template can offer one action in two places.
class ButtonAlias final : public Host::Component {
public:
    void Bind(Host::Ui::Fields& fields) { fields.Required("target", _target); }

private:
    void OnCreate() override {
        const Host::Ref button = Object().Get<Host::Ui::Button>();
        button->OnClick.Add([target = _target] { target->OnClick.Raise(); });
    }

    Host::Ref<Host::Ui::Button> _target;
};

} // namespace Korin::Games::Sdk::Tessera::Ui
