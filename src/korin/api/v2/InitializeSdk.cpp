#include <host/core/Format.h>
#include <korin/api/v2/InitializeSdk.h>

namespace Korin::Games::Sdk::Tessera::Api::Version2 {

std::string Model::InitializeSdkResponseModel::ToString() const {
    return Host::Format("ApplicationId : {0},GamesId : {1}, GamesIdSignature : {2}, ViewerId : {3}, "
                        "ViewerIdSignature : {4}, PointChargeUrl : {5}, CreditChangeUrl : {6}, IsAdult : {7}, "
                        "AppLegalCommerceUrl : {8} ",
                        ApplicationId, GamesId, GamesIdSignature, ViewerId, ViewerIdSignature, PointChargeUrl,
                        CreditChangeUrl, IsAdult, AppLegalCommerceUrl);
}

InitializeSdk::InitializeSdk()
    : TesseraApi({Method::GET, "/v2/sdk/initialize", EventKind::INITIALIZE_SDK, ErrorKind::INITIALIZE_SDK_API_ERROR}) {}

} // namespace Korin::Games::Sdk::Tessera::Api::Version2
