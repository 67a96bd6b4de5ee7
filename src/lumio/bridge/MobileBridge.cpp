/*
 * Forwards calls to the native SDK's helper with a success and a failure action that hold copies
 * of the same callback. Nothing here changes threads, so the callback runs wherever the helper
 * answers, possibly before the call returns.
 */
#include <lumio/bridge/MobileBridge.h>

namespace Lumio::Sdk::Engine::Mobile {
namespace {

template <class Result>
FailureAction FailingWithResult(Host::Action<Result> callback) {
    return [callback](const Host::Text& message) { Host::CallIfSet(callback, Result(NewError(message))); };
}

template <class... Values>
FailureAction FailingWithEmptyValues(Host::Action<Values...> callback) {
    // For a PayAction this passes "", 0 and "": the reason is dropped, so the receiver has to tell
    // a failure by the empty texts.
    return [callback](const Host::Text&) { Host::CallIfSet(callback, Values()...); };
}

} // namespace

void MobileBridge::Login(Host::Action<Auth::LoginResult> callback) {
    const auto success = [callback](const Host::Text& token, bool) {
        Host::CallIfSet(callback, Auth::LoginResult::From(token, "The authentication is empty."));
    };
    m_deepLink->Login(success, FailingWithResult(callback));
}

void MobileBridge::Logout(Host::Action<Auth::LogoutResult> callback) {
    m_deepLink->Logout([callback] { Host::CallIfSet(callback, Auth::LogoutResult()); }, FailingWithResult(callback));
}

void MobileBridge::Validate(const Host::Text& token, ValidateAction callback) {
    m_deepLink->Validate(token, callback, FailingWithEmptyValues(callback));
}

void MobileBridge::Pay(const Payment::PaymentData& data, const Host::Text& token, PayAction callback) {
    m_deepLink->Pay(data, token, callback, FailingWithEmptyValues(callback));
}

void MobileBridge::OpenPaymentURL(const std::string& url, const std::string& paymentId, Host::Action<> callback) {
    // Comes before the page because the payment client queues its finishing step here, and a
    // return to the game that came first would miss it.
    Host::CallOnce(callback);
    m_deepLink->OpenPaymentURL(url, paymentId);
}

} // namespace Lumio::Sdk::Engine::Mobile
