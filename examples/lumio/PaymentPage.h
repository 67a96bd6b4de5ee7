#pragma once

#include <host/core/Engine.h>
#include <host/java/Java.h>
#include <host/ui/Controls.h>
#include <host/ui/Label.h>

namespace Examples {

/// The sandbox's side of the platform, which a real game cannot reach.
Host::Java::Object SandboxPlatform();

/// Plays the device's browser, and is no part of a real game. When the stand-in SDK opens a payment page, this covers
/// the game and pauses it until the player leaves the page.
class PaymentPage : public Host::Component {
public:
    static void Install(Host::Engine& engine);

    void Bind(Host::Ui::Fields& fields);

private:
    void OnStart() override;
    void OnUpdate() override;

    void Open(const std::string& paymentId);
    void Close(bool pays);

    Host::Engine* _engine = nullptr;
    Host::Java::Object _platform = SandboxPlatform();
    Host::Ref<Host::SceneObject> _page;
    Host::Ref<Host::Ui::Label> _paymentId;
    Host::Ref<Host::Ui::Label> _item;
    Host::Ref<Host::Ui::Label> _total;
    Host::Ref<Host::Ui::Button> _payButton;
    Host::Ref<Host::Ui::Button> _backButton;
};

} // namespace Examples
