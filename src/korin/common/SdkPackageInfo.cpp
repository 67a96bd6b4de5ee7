/*
 * Loads the version record from its JSON asset, with a variant for callers that cannot handle
 * null.
 */
#include <korin/common/JsonAsset.h>
#include <korin/common/SdkPackageInfo.h>

namespace KORIN::Games::Tessera {

std::shared_ptr<const SdkPackageInfo> SdkPackageInfo::Instance() {
    auto record = LoadJsonAsset<SdkPackageInfo>("KORIN/SdkPackageInfo", Host::Json::ReadFields<SdkPackageInfo>);
    if (!record) {
        Host::Log::Error("SdkPackageInfo.Instance | PackageInfo asset not found");
    }
    return record;
}

SdkPackageInfo SdkPackageInfo::InstanceOrDefault() {
    const auto record = Instance();
    // The fallback carries the member defaults, such as "0.0.0" for the SDK version.
    return record ? *record : SdkPackageInfo();
}

} // namespace KORIN::Games::Tessera
