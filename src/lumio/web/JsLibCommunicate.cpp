#include <host/core/Log.h>
#include <lumio/web/JsLibCommunicate.h>

namespace Lumio::Sdk::Engine::WebGL {

void JsLibCommunicate::SetUserTokenCallback(Host::Action<const Auth::LoginResult&> callback) {
    getUserTokenCallback = std::move(callback);
}

void JsLibCommunicate::SetRawResponseCallback(Host::Action<const std::optional<RawResponse>&> callback) {
    rawResponseCallback = std::move(callback);
}

void JsLibCommunicate::SetPaymentFinishCallback(Host::Action<> callback) {
    paymentFinishCallback = std::move(callback);
}

void JsLibCommunicate::GetUserTokenCallback(const Host::Text& token) {
    Host::CallOnce(getUserTokenCallback, Auth::LoginResult::From(token, "The authentication is invalid."));
}

void JsLibCommunicate::RawResponseCallback(const Host::Text& result) {
    std::optional<RawResponse> response;
    if (!Host::IsAbsentOrEmpty(result)) {
        response.emplace(200, result, std::nullopt);
    }
    Host::CallOnce(rawResponseCallback, response);
}

void JsLibCommunicate::PaymentFinishCallback(const Host::Text& result) {
    Host::Log::Info("PaymentFinishCallback : " + Host::OrEmpty(result));
    Host::CallOnce(paymentFinishCallback);
}

bool JsLibCommunicate::OnMessage(std::string_view method, const std::string& text) {
    if (method == "GetUserTokenCallback") {
        GetUserTokenCallback(text);
    } else if (method == "RawResponseCallback") {
        RawResponseCallback(text);
    } else if (method == "PaymentFinishCallback") {
        PaymentFinishCallback(text);
    } else {
        return false;
    }
    return true;
}

} // namespace Lumio::Sdk::Engine::WebGL
