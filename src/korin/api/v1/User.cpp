#include <host/core/Format.h>
#include <korin/api/v1/User.h>
#include <korin/common/Deployment.h>

namespace Korin::Games::Sdk::Tessera::Api::Version1 {

std::string Model::PointBalanceModel::ToString() const {
    return Host::Format("Point : {0}", PointBalance);
}

User::GetPointBalance::GetPointBalance()
    : TesseraApi({Method::GET, "/v1/users/point-balance", EventKind::GET_POINT_BALANCE,
                  ErrorKind::GET_POINT_BALANCE_API_ERROR}) {}

UserInfo::GetUserInfo::GetUserInfo(Host::Text onetimeToken)
    : TesseraApi({Method::GET, "/ensure-user/onetime-token/user-info", EventKind::GET_USER_INFO,
                  ErrorKind::GET_USER_INFO_API_ERROR,
                  Credentials{.ValidOpenId = false, .ValidAccessToken = false, .ValidApiToken = false}}),
      OnetimeToken(std::move(onetimeToken)) {}

ClientAccess::ClientAccess(std::int32_t appId, std::int32_t userId)
    : TesseraApi({Method::GET, "/client_access.php", EventKind::CLIENT_ACCESS, ErrorKind::CLIENT_ACCESS_API_ERROR},
                 [](std::string_view) { return Model::ClientAccessModel{}; }),
      _appId(appId),
      _userId(userId) {}

Host::Text ClientAccess::GetDomain() const {
    return KORIN::Games::Tessera::Deployment::Current().ClientAccessHost;
}

Host::Text ClientAccess::GetAdditionalQuery() const {
    return Host::Format("?user_id={0}&app_id={1}&device=pc&service_type=client", _userId, _appId);
}

} // namespace Korin::Games::Sdk::Tessera::Api::Version1
