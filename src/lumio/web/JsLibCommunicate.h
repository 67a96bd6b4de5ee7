#pragma once

#include <host/core/Scene.h>
#include <lumio/auth/AuthRecords.h>

namespace Lumio::Sdk::Engine::WebGL {

/// In a browser build, takes the engine messages of the page's script. Each callback that is set runs at most once.
class JsLibCommunicate : public Host::Component {
public:
    void SetUserTokenCallback(Host::Action<const Auth::LoginResult&> callback);
    void SetRawResponseCallback(Host::Action<const std::optional<RawResponse>&> callback);
    void SetPaymentFinishCallback(Host::Action<> callback);

    // The script calls these by name.
    void GetUserTokenCallback(const Host::Text& token);
    void RawResponseCallback(const Host::Text& result);
    void PaymentFinishCallback(const Host::Text& result);

private:
    bool OnMessage(std::string_view method, const std::string& text) override;

    Host::Action<const Auth::LoginResult&> getUserTokenCallback;
    Host::Action<const std::optional<RawResponse>&> rawResponseCallback;
    Host::Action<> paymentFinishCallback;
};

} // namespace Lumio::Sdk::Engine::WebGL
