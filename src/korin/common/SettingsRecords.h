#pragma once

#include <host/core/Text.h>
#include <host/json/Contract.h>

#include <cstdint>
#include <vector>

namespace Korin::Games::Sdk {

enum class DevelopmentMode : std::int32_t { Service, Sandbox };

/// The ids under which the plug-in reports each kind of marketing event.
struct MarketingEventIds {
    std::vector<std::int64_t> FirstBoot{};
    std::vector<std::int64_t> Boot{};
    std::vector<std::int64_t> Signup{};
    std::vector<std::int64_t> Spend{};
    std::vector<std::int64_t> Login{};
    std::vector<std::int64_t> Comeback{};

    static constexpr auto Contract() {
        using Host::Json::Member;
        using Ids = MarketingEventIds;
        return std::tuple{Member{"firstBoot", &Ids::FirstBoot}, Member{"boot", &Ids::Boot},
                          Member{"signup", &Ids::Signup},       Member{"spend", &Ids::Spend},
                          Member{"login", &Ids::Login},         Member{"comeback", &Ids::Comeback}};
    }
};

using MarketingIosEventIds = MarketingEventIds;

namespace Store {

/// The scene object, and the method on it, to which the native side sends a later answer.
struct Callback {
    Host::Text GameObject;
    Host::Text MethodName;

    static constexpr auto Contract() {
        using Host::Json::Member;
        return std::tuple{Member{"gameObject", &Callback::GameObject}, Member{"methodName", &Callback::MethodName}};
    }
};

/// What standalone authentication needs on every platform. `ClientSecret` and `SecretKey` are secrets of the game.
struct AuthCredentials {
    Host::Text ClientId;
    Host::Text ClientSecret;
    Host::Text SecretKey;
    Host::Text RedirectUri;

    static constexpr auto Contract() {
        using Host::Json::Member;
        return std::tuple{
            Member{"clientId", &AuthCredentials::ClientId}, Member{"clientSecret", &AuthCredentials::ClientSecret},
            Member{"secretKey", &AuthCredentials::SecretKey}, Member{"redirectUri", &AuthCredentials::RedirectUri}};
    }
};

namespace Android {

struct AuthParams : AuthCredentials {
    std::int32_t ConnectionTimeoutMillis = 10000;
    std::int32_t ReadTimeoutMillis = 10000;

    static constexpr auto Contract() {
        using Host::Json::Member;
        return std::tuple{Host::Json::Inherits<AuthCredentials>{},
                          Member{"connectionTimeoutMillis", &AuthParams::ConnectionTimeoutMillis},
                          Member{"readTimeoutMillis", &AuthParams::ReadTimeoutMillis}};
    }
};

} // namespace Android

namespace Ios {

using AuthParams = AuthCredentials;

} // namespace Ios
} // namespace Store
} // namespace Korin::Games::Sdk
