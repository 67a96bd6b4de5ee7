#pragma once

#include <host/core/Action.h>
#include <host/core/Application.h>
#include <host/core/Text.h>
#include <korin/common/DozurOvozaSdkSettings.h>

#include <string>
#include <string_view>

namespace Korin::Games::Sdk {

/// The session that the client's layers share, on the main thread. Nothing resets it, not even a logout.
class DozurOvozaSdkUtil {
public:
    struct HttpMethod {
        static constexpr std::string_view Get = "GET";
        static constexpr std::string_view Put = "PUT";
        static constexpr std::string_view Post = "POST";
        static constexpr std::string_view Delete = "DELETE";
    };

    struct Environment {
        static constexpr std::string_view Production = "prod";
        static constexpr std::string_view Staging = "Staging";
        static constexpr std::string_view Staging2 = "staging2";
    };

    static constexpr std::string_view GameEngineName = Host::EngineName;

    static std::string Version();
    /// These two log a value outside its enumeration, and give the empty text for it.
    static std::string GetDevelopmentModeString(DevelopmentMode mode);
    static std::string GetDomainTypeString(DozurOvozaSdkIosSettings::DomainType domainType);

    // The rest is for the client library. A game reads the session through `DozurOvozaSdk`.

    /// Logs what is wrong with a token that is empty or holds blanks or control characters, but never the token.
    static void IsCleanToken(const Host::Text& token, std::string_view tokenName);

    static Host::Text ApiToken();
    static void SetApiToken(Host::Text token);
    static Host::Text OpenId();
    static void SetOpenId(Host::Text openId);
    static Host::Text AccessToken();
    static void SetAccessToken(Host::Text token);
    static bool IsSandbox();
    static void SetSandbox(bool isSandbox);
    static bool IsAdult();
    static void SetAdult(bool isAdult);
    static std::string IapVersionString();
    static void SetIapVersionString(std::string version);
    static Host::Text PointChargeUrl();
    static void SetPointChargeUrl(Host::Text url);

    /// Takes a `MarloTokenPayloadName`.
    using PointChargeHandler = Host::Action<const std::string&>;
    /// Also takes an action for success and one for failure, and calls one of them.
    using PointChargeWithCallbacks = Host::Action<const std::string&, Host::Action<>, Host::Action<>>;
    using MarloDeeplinkHandler = Host::Action<const std::string&, Host::Action<bool>>;

    static PointChargeHandler OpenPointChargeHandler();
    static void SetOpenPointChargeHandler(PointChargeHandler handler);
    /// A flow prefers this one to `OpenPointChargeHandler`.
    static PointChargeWithCallbacks OpenPointChargeWithCallbacks();
    static void SetOpenPointChargeWithCallbacks(PointChargeWithCallbacks handler);
    static MarloDeeplinkHandler OpenMarloMothershipTokenDeeplinkHandler();
    static void SetOpenMarloMothershipTokenDeeplinkHandler(MarloDeeplinkHandler handler);

private:
    struct State;
};

} // namespace Korin::Games::Sdk
