/*
 * Turns an environment name into three addresses: the site, the API and the login page. The
 * constructor settles the name first and then picks the matching hosts. UpdateDomain can replace
 * the addresses later, and the getters log whatever they return.
 */
#include <host/core/Format.h>
#include <host/core/Log.h>
#include <host/core/Static.h>
#include <lumio/core/PlatformEnvironment.h>
#include <lumio/core/SdkIdentity.h>

namespace Lumio::Sdk::Engine {
namespace {

Environment EnvironmentNamed(const Host::Text& name) {
    if (name == PlatformEnvironment::PRODUCTION_ENVIRONMENT) {
        return Environment::PRODUCTION;
    }
    if (name == PlatformEnvironment::SANDBOX_ENVIRONMENT) {
        return Environment::SANDBOX;
    }
    // The comparison is case-sensitive, so "Sandbox" ends up here too.
    throw Host::ArgumentError(Host::Format("Illegal environment parameter: {0}", name));
}

std::string Logged(std::string_view getter, const std::string& value) {
    Host::Log::Info(Host::Format("[{0}] {1} : {2}", SdkIdentity::GO_NAME(), getter, value));
    return value;
}

} // namespace

PlatformHosts& PlatformHosts::Current() {
    return Host::Static<PlatformHosts>();
}

PlatformEnvironment::PlatformEnvironment(const Host::Text& environment) : env(EnvironmentNamed(environment)) {
    // The addresses are copied from the hosts, so a change to PlatformHosts counts only if it is
    // made before this object; afterwards only UpdateDomain alters them.
    const auto& hosts = PlatformHosts::Current();
    domain = isSandbox() ? hosts.SandboxSite : hosts.ProductionSite;
    apiDomain = isSandbox() ? hosts.SandboxApi : hosts.ProductionApi;
    // The path is appended as it stands, so SdkApi must not end in a slash, or the address gets
    // two in a row.
    loginDomain = hosts.SdkApi + (isSandbox() ? "/login-sandbox.html" : "/login.html");
}

// All three parameters are strings, so swapped arguments still compile: the login address comes
// first and the site last. The environment itself stays, and isSandbox answers as before.
void PlatformEnvironment::UpdateDomain(std::string newLoginDomain, std::string newApiDomain, std::string newDomain) {
    loginDomain = std::move(newLoginDomain);
    apiDomain = std::move(newApiDomain);
    domain = std::move(newDomain);
    Host::Log::Info(Host::Format("[{0}] Update PRODUCTION Domain\n{1}\n{2}\n{3}", SdkIdentity::GO_NAME(), domain,
                                 apiDomain, loginDomain));
}

std::string PlatformEnvironment::getF2EDomain() const {
    return Logged("getF2EDomain", domain);
}

std::string PlatformEnvironment::getApiDomain() const {
    return Logged("getApiDomain", apiDomain);
}

std::string PlatformEnvironment::getLoginDomain() const {
    return Logged("getLoginDomain", loginDomain);
}

} // namespace Lumio::Sdk::Engine
