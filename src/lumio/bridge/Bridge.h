#pragma once

#include <host/core/Action.h>
#include <lumio/auth/AuthRecords.h>
#include <lumio/payment/PaymentRecords.h>

namespace Lumio::Sdk::Engine {

/// Takes the user's serial number and id.
using ValidateAction = Host::Action<std::string, std::string>;
/// Takes the payment's id, its order time and the URL of its page.
using PayAction = Host::Action<std::string, std::int64_t, std::string>;

/// What the auth and payment clients need of the platform. Answers come on any thread, also inside the call.
class Bridge {
public:
    virtual ~Bridge() = default;

    virtual void Login(Host::Action<Auth::LoginResult> callback) = 0;
    virtual void Logout(Host::Action<Auth::LogoutResult> callback) = 0;
    /// A failure is answered with empty texts.
    virtual void Validate(const Host::Text& token, ValidateAction callback) = 0;
    /// A failure is answered with empty texts.
    virtual void Pay(const Payment::PaymentData& data, const Host::Text& token, PayAction callback) = 0;
    /// Runs `callback` first, while the game is sure to be in the foreground. A page that raises is only logged: it
    /// may have opened all the same.
    virtual void OpenPaymentURL(const std::string& url, const std::string& paymentId, Host::Action<> callback) = 0;
};

} // namespace Lumio::Sdk::Engine
