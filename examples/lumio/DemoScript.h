#pragma once

#include <host/ui/Controls.h>
#include <host/ui/Label.h>

namespace Lumio::Sdk::Engine {

/// How a game drives the Lumio client: five buttons, and a text that shows the last answer.
class DemoScript : public Host::Component {
public:
    void Bind(Host::Ui::Fields& fields);

private:
    void OnStart() override;

    void Login();
    void Logout();
    void Validate();
    void Purchase();

    /// Shows the error, if there is one, and tells whether there was.
    bool ShowsError(const std::exception_ptr& error);
    void UpdateView(std::string_view text);

    Host::Ref<Host::Ui::Button> registerButton;
    Host::Ref<Host::Ui::Button> loginButton;
    Host::Ref<Host::Ui::Button> logoutButton;
    Host::Ref<Host::Ui::Button> validateButton;
    Host::Ref<Host::Ui::Button> paymentButton;
    Host::Ref<Host::Ui::Label> viewText;
    bool isFirstTime = true;
};

} // namespace Lumio::Sdk::Engine
