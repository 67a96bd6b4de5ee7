#pragma once

#include <host/core/Dictionary.h>
#include <host/core/Text.h>
#include <host/core/Uri.h>

namespace Lumio::Sdk::Engine::Util {

/// The values in a URL's query.
class TokenCollection {
public:
    explicit TokenCollection(Host::Dictionary<std::string> values) : dict(std::move(values)) {}

    /// No URL gives no values. A text that is not a URL raises `Host::ArgumentError`.
    static TokenCollection Parse(const Host::Text& url);
    /// Skips each piece that has not exactly one "=". A key that comes twice raises `Host::ArgumentError`.
    static TokenCollection Parse(const Host::Uri& uri);

    std::string GetValue(std::string_view key, std::string_view defaultValue) const;

private:
    Host::Dictionary<std::string> dict;
};

namespace URLUtility {

inline constexpr std::string_view DEEP_LINK_SCHEME = "lumio";
inline constexpr std::string_view DEEP_LINK_HOST = "sdk.lumio.test";

/// The link that leads from the platform's pages back into the game.
std::string GetDeepLinkURL(const std::string& packageName, const Host::Text& lastPath);

/// The token that a login page put into the URL, or an empty text.
std::string GetAuthorizationToken(const Host::Text& url);

} // namespace URLUtility
} // namespace Lumio::Sdk::Engine::Util
