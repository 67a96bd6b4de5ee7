#include <host/core/Errors.h>
#include <host/core/Format.h>
#include <lumio/web/URLUtility.h>

namespace Lumio::Sdk::Engine::Util {

TokenCollection TokenCollection::Parse(const Host::Text& url) {
    if (Host::IsAbsentOrEmpty(url)) {
        return TokenCollection(Host::Dictionary<std::string>());
    }
    if (const auto uri = Host::Uri::Parse(*url)) {
        return Parse(*uri);
    }
    throw Host::ArgumentError("The text is not a URL."); // It is not quoted, as it may hold a token.
}

TokenCollection TokenCollection::Parse(const Host::Uri& uri) {
    Host::Dictionary<std::string> values;
    for (const auto piece : Host::Split(uri.Query, '&')) {
        const auto sides = Host::Split(piece, '=');
        if (sides.size() != 2) {
            continue;
        }
        const auto key = Host::PercentDecode(sides[0]);
        if (values.Find(key)) {
            throw Host::ArgumentError(Host::Format("The URL has the key {0} twice.", key));
        }
        values.Set(key, Host::PercentDecode(sides[1]));
    }
    return TokenCollection(std::move(values));
}

std::string TokenCollection::GetValue(std::string_view key, std::string_view defaultValue) const {
    const auto* value = dict.Find(key);
    return value ? *value : std::string(defaultValue);
}

std::string URLUtility::GetDeepLinkURL(const std::string& packageName, const Host::Text& lastPath) {
    const auto url = Host::Format("{0}://{1}/{2}", DEEP_LINK_SCHEME, DEEP_LINK_HOST, packageName);
    return Host::IsAbsentOrEmpty(lastPath) ? url : url + "/" + *lastPath;
}

std::string URLUtility::GetAuthorizationToken(const Host::Text& url) {
    return TokenCollection::Parse(url).GetValue("token", "");
}

} // namespace Lumio::Sdk::Engine::Util
