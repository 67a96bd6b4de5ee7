#pragma once

#include <host/json/Contract.h>

#include <memory>
#include <string>
#include <string_view>

namespace KORIN::Games::Tessera {

/// The version record that ships with the game, in the asset "KORIN/SdkPackageInfo".
class SdkPackageInfo {
public:
    static constexpr std::string_view ENGINE_IAP_UNUSED = "Host IAP not used";

    /// Null, and an error in the log, when the asset is missing.
    static std::shared_ptr<const SdkPackageInfo> Instance();
    /// `Instance`, or a new record in place of a missing one.
    static SdkPackageInfo InstanceOrDefault();

    const std::string& SDKVersion() const { return _sdkVersion; }
    const std::string& EngineIapVersion() const { return _engineIapVersion; }
    const std::string& MinimumTesseraJsSdkVersion() const { return _minimumTesseraJsSdkVersion; }

    static constexpr auto Contract() {
        using Host::Json::Member;
        return std::tuple{Member{"sdkVersion", &SdkPackageInfo::_sdkVersion},
                          Member{"engineIapVersion", &SdkPackageInfo::_engineIapVersion},
                          Member{"minimumTesseraJsSdkVersion", &SdkPackageInfo::_minimumTesseraJsSdkVersion}};
    }

private:
    std::string _sdkVersion = "0.0.0";
    std::string _engineIapVersion{ENGINE_IAP_UNUSED};
    std::string _minimumTesseraJsSdkVersion = "2.2.0";
};

} // namespace KORIN::Games::Tessera
