#pragma once

#include <host/core/Application.h>

#include <string>
#include <string_view>

namespace Lumio::Sdk::Engine {

/// The names of `LumioSDK`, apart from it so that the classes below it can use them too.
class SdkIdentity {
public:
    static constexpr std::string_view PLATFORM_NAME = "Lumio";

    /// The name of the client's scene object.
    static std::string GO_NAME() { return std::string(PLATFORM_NAME).append(Host::EngineName).append("SDK"); }

private:
    static constexpr std::string_view SDK_VERSION = "1.5.8";
};

} // namespace Lumio::Sdk::Engine
