#pragma once

#include <host/core/Text.h>

#include <cstdint>

namespace Lumio::Sdk::Engine {

enum class Environment : std::int32_t { SANDBOX = 0, PRODUCTION = 1 };

/// Where the platform is. The defaults lead nowhere.
struct PlatformHosts {
    /// The hosts of the running engine, which a game may change.
    static PlatformHosts& Current();

    std::string ProductionSite = "https://www.lumio.test";
    std::string ProductionApi = "https://api.lumio.test";
    std::string SandboxSite = "https://sandbox.lumio.test";
    std::string SandboxApi = "https://sandbox-api.lumio.test";
    /// Serves the login pages of both environments.
    std::string SdkApi = "https://sdk-api.lumio.test";
};

/// One of the platform's two environments, with its addresses.
class PlatformEnvironment {
public:
    static constexpr std::string_view SANDBOX_ENVIRONMENT = "sandbox";
    static constexpr std::string_view PRODUCTION_ENVIRONMENT = "production";

    /// Raises `Host::ArgumentError` unless it is given one of the two names exactly.
    explicit PlatformEnvironment(const Host::Text& environment);

    void UpdateDomain(std::string newLoginDomain, std::string newApiDomain, std::string newDomain);

    bool isSandbox() const { return env == Environment::SANDBOX; }
    /// The platform's web site.
    std::string getF2EDomain() const;
    std::string getApiDomain() const;
    std::string getLoginDomain() const;

private:
    Environment env;
    std::string domain;
    std::string apiDomain;
    std::string loginDomain;
};

} // namespace Lumio::Sdk::Engine
