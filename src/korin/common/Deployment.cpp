#include <korin/common/Deployment.h>
#include <korin/common/JsonAsset.h>

namespace KORIN::Games::Tessera {

Deployment Deployment::Current() {
    if (const auto record = LoadJsonAsset<Deployment>("KORIN/Deployment", Host::Json::ReadFields<Deployment>)) {
        return *record;
    }
    Host::Log::Error("Deployment.Current | Deployment asset not found");
    return {};
}

} // namespace KORIN::Games::Tessera
