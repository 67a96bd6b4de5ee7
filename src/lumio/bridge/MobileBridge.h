#pragma once

#include <lumio/bridge/IDeepLinkHelper.h>

#include <memory>

namespace Lumio::Sdk::Engine::Mobile {

/// Turns a native SDK's success and failure actions into the one answer of a `Bridge`.
class MobileBridge : public Bridge {
public:
    explicit MobileBridge(std::shared_ptr<IDeepLinkHelper> deepLink) : m_deepLink(std::move(deepLink)) {}

    void Login(Host::Action<Auth::LoginResult> callback) override;
    void Logout(Host::Action<Auth::LogoutResult> callback) override;
    void Validate(const Host::Text& token, ValidateAction callback) override;
    void Pay(const Payment::PaymentData& data, const Host::Text& token, PayAction callback) override;
    void OpenPaymentURL(const std::string& url, const std::string& paymentId, Host::Action<> callback) override;

private:
    std::shared_ptr<IDeepLinkHelper> m_deepLink;
};

} // namespace Lumio::Sdk::Engine::Mobile
