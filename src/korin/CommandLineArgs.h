#pragma once

#include <host/core/Text.h>

namespace Korin::Games::Sdk {

/// The ids that the platform's launcher hands a desktop game.
class CommandLineArgs {
public:
    static constexpr std::string_view DefaultPrefix = "/";
    static constexpr std::string_view KeyOpenId = "open_id=";
    static constexpr std::string_view KeyAccessToken = "pf_access_token=";

    explicit CommandLineArgs(const Host::Text& prefix);

    const Host::Text& OpenId() const { return _openId; }
    const Host::Text& AccessToken() const { return _accessToken; }
    /// True when there was any argument, even if none held an id.
    bool IsSuccess() const { return !_error; }
    const Host::Text& Error() const { return _error; }

private:
    Host::Text _openId;
    Host::Text _accessToken;
    Host::Text _error;
};

} // namespace Korin::Games::Sdk
