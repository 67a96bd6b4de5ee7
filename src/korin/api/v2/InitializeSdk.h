#pragma once

#include <korin/api/TesseraApi.h>
#include <korin/api/WireList.h>

namespace Korin::Games::Sdk::Tessera::Api::Version2 {
namespace Model {

/// The one answer of this version that has no envelope.
struct InitializeSdkResponseModel {
    /// Holds the signatures: keep it out of logs.
    std::string ToString() const;

    std::int32_t ApplicationId = 0;
    std::int32_t GamesId = 0;
    Host::Text GamesIdSignature;
    std::int32_t ViewerId = 0;
    Host::Text ViewerIdSignature;
    Host::Text PointChargeUrl;
    Host::Text CreditChangeUrl;
    bool IsAdult = false;
    Host::Text AppLegalCommerceUrl;

    static constexpr auto Contract() {
        return std::tuple{Member{"applicationId", &InitializeSdkResponseModel::ApplicationId},
                          Member{"gamesId", &InitializeSdkResponseModel::GamesId},
                          Member{"gamesIdSignature", &InitializeSdkResponseModel::GamesIdSignature},
                          Member{"viewerId", &InitializeSdkResponseModel::ViewerId},
                          Member{"viewerIdSignature", &InitializeSdkResponseModel::ViewerIdSignature},
                          Member{"pointChargeUrl", &InitializeSdkResponseModel::PointChargeUrl},
                          Member{"creditChangeUrl", &InitializeSdkResponseModel::CreditChangeUrl},
                          Member{"isAdult", &InitializeSdkResponseModel::IsAdult},
                          Member{"appLegalCommerceUrl", &InitializeSdkResponseModel::AppLegalCommerceUrl}};
    }
};

} // namespace Model

/// Its success is not reported to the usage log: that is left to the caller.
class InitializeSdk final : public TesseraApi<std::optional<Model::InitializeSdkResponseModel>> {
public:
    InitializeSdk();
};

} // namespace Korin::Games::Sdk::Tessera::Api::Version2
