/*
 * Wires five buttons to the client's calls and shows each outcome in a single text. A press only
 * starts a call; its callback asks `ShowsError` first and writes its own answer only when there
 * was no error. Every answer replaces the one before.
 */
#include "examples/lumio/DemoScript.h"

#include <host/core/Format.h>
#include <host/ui/Fields.h>
#include <lumio/LumioSDK.h>
#include <lumio/core/Masking.h>

namespace Lumio::Sdk::Engine {

void DemoScript::Bind(Host::Ui::Fields& fields) {
    fields.Required("registerButton", registerButton);
    fields.Required("loginButton", loginButton);
    fields.Required("logoutButton", logoutButton);
    fields.Required("validateButton", validateButton);
    fields.Required("paymentButton", paymentButton);
    fields.Required("viewText", viewText);
}

void DemoScript::OnStart() {
    // Registering has no call of its own here: both buttons run the same `Login`.
    registerButton->OnClick.Add(Guard([this] { Login(); }));
    loginButton->OnClick.Add(Guard([this] { Login(); }));
    logoutButton->OnClick.Add(Guard([this] { Logout(); }));
    validateButton->OnClick.Add(Guard([this] { Validate(); }));
    paymentButton->OnClick.Add(Guard([this] { Purchase(); }));
    LumioSDK::Initialize();
}

void DemoScript::Login() {
    LumioSDK::AuthClient().Login(Guard([this](const Auth::LoginResult& result) {
        if (!ShowsError(result.Exception)) {
            // Shows the fixed mask in place of the token, so the token never reaches the screen.
            UpdateView(Host::Format("Token:\n{0}", MaskedSecret));
        }
    }));
}

void DemoScript::Logout() {
    LumioSDK::AuthClient().Logout(Guard([this](const Auth::LogoutResult& result) {
        if (!ShowsError(result.Exception)) {
            UpdateView("logout");
        }
    }));
}

void DemoScript::Validate() {
    LumioSDK::AuthClient().Validate(Guard([this](const Auth::ValidateResult& result) {
        if (ShowsError(result.Exception)) {
            return;
        }
        UpdateView(Host::Format("UserSn:\n{0}\nUserId:\n{1}", result.UserSn, result.UserId));
        // Only the first successful validation reports a registration. Two in a row send
        // registration, login, login. A failed one returns above and leaves the flag set. The flag
        // lives in this object, so a new one starts over.
        if (isFirstTime) {
            LumioSDK::DataAnalystManager().Registration();
        }
        LumioSDK::DataAnalystManager().Login();
        isFirstTime = false;
    }));
}

void DemoScript::Purchase() {
    // The amount of 0.1 with "USD" appears on the sandbox's payment page as "0.10 USD".
    const Payment::PaymentItem item{"id", "name", 0.1, 1, "https://images.example.test/item.png", "description"};
    const Payment::PaymentData data(PlatformHosts::Current().ProductionSite, "message", item, "USD");
    LumioSDK::PaymentClient().Purchase(data, Guard([this](const Payment::PurchaseResult& result) {
                                           if (!ShowsError(result.Exception)) {
                                               // `Info` is read only once an error is ruled out,
                                               // because `value` raises when it is empty.
                                               UpdateView(
                                                   Host::Format("Payment id:\n{0}", result.Info.value().PaymentId));
                                           }
                                       }));
}

// Gives false and leaves the text alone when there is no error, so the caller must then write the
// answer itself.
bool DemoScript::ShowsError(const std::exception_ptr& error) {
    if (error) {
        UpdateView("Exception:\n" + Host::Describe(error));
    }
    return error != nullptr;
}

void DemoScript::UpdateView(std::string_view text) {
    viewText->SetText(text);
}

} // namespace Lumio::Sdk::Engine
