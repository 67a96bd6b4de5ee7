#pragma once

#include <host/core/Text.h>
#include <host/json/Contract.h>
#include <lumio/core/PlatformEnvironment.h>

namespace Lumio::Sdk::Engine {

/// The game's entry on the platform, as the asset lumio_conf.json gives it.
class ParameterConfig {
public:
    const Host::Text& MerchantId() const { return merchantId; }
    const Host::Text& ServiceId() const { return serviceId; }
    /// "production" or "sandbox". Anything else stops start-up.
    const Host::Text& Environment() const { return environment; }
    /// The language of the native SDK's pages. Start-up fills an empty one in from the system's language.
    const Host::Text& LanguageCode() const { return languageCode; }
    bool HideLogo() const { return hideLogo; }

    bool IsSandbox() const { return environment == PlatformEnvironment::SANDBOX_ENVIRONMENT; }
    void setLanguageCode(Host::Text code) { languageCode = std::move(code); }

    static constexpr auto Contract() {
        using Host::Json::Member;
        return std::tuple{
            Member{"merchantId", &ParameterConfig::merchantId}, Member{"serviceId", &ParameterConfig::serviceId},
            Member{"environment", &ParameterConfig::environment},
            Member{"languageCode", &ParameterConfig::languageCode}, Member{"hideLogo", &ParameterConfig::hideLogo}};
    }

private:
    Host::Text merchantId;
    Host::Text serviceId;
    Host::Text environment;
    Host::Text languageCode;
    bool hideLogo = false;
};

} // namespace Lumio::Sdk::Engine
