#pragma once

#include <host/core/Text.h>

#include <string_view>
#include <vector>

// Build information for whoever packages the client. Nothing reads it at run time.

namespace Korin::Games::Sdk::Store::Android {

/// The native authentication library that the Android build links.
struct AuthSdkInfo {
    static constexpr std::string_view Version = "1.0.0";
    static constexpr std::string_view Production = "korin-auth-1.0.0.aar";
    static constexpr std::string_view Staging = "korin-auth-staging-1.0.0.aar";
};

} // namespace Korin::Games::Sdk::Store::Android

namespace Korin::Games::Sdk::Editor {

struct KorinPackageData {
    Host::Text packageName;
    Host::Text packagePath;
    Host::Text description;
};

struct KorinPackageList {
    std::vector<KorinPackageData> packages;
};

} // namespace Korin::Games::Sdk::Editor
