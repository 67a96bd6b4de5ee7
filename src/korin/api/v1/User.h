#pragma once

#include <korin/api/TesseraApi.h>
#include <korin/api/WireList.h>

namespace Korin::Games::Sdk::Tessera::Api::Version1 {
namespace Model {

struct PointBalanceModel {
    std::string ToString() const;

    std::int64_t PointBalance = 0;

    static constexpr auto Contract() { return std::tuple{Member{"pointBalance", &PointBalanceModel::PointBalance}}; }
};

struct ClientAccessModel {
    std::string ToString() const { return ""; }
};

} // namespace Model

namespace User {

class GetPointBalance final : public TesseraApi<Model::PointBalanceModel> {
public:
    GetPointBalance();
};

} // namespace User

namespace UserInfo {

struct UserInfoModel {
    Host::Text AccessToken;
    Host::Text OpenId;
    Host::Text SessionId;
    Host::Text SecureId;

    static constexpr auto Contract() {
        return std::tuple{Member{"access_token", &UserInfoModel::AccessToken},
                          Member{"open_id", &UserInfoModel::OpenId}, Member{"session_id", &UserInfoModel::SessionId},
                          Member{"secure_id", &UserInfoModel::SecureId}};
    }
};

/// Trades a one-time token for the player's credentials.
class GetUserInfo final : public TesseraApi<UserInfoModel> {
public:
    explicit GetUserInfo(Host::Text onetimeToken);

    const Host::Text OnetimeToken;

private:
    Host::Text GetAdditionalQuery() const override { return "?onetimeToken=" + QueryValue(OnetimeToken); }
};

} // namespace UserInfo

/// Tells the platform's access log that the player has opened the game.
class ClientAccess final : public TesseraApi<Model::ClientAccessModel> {
public:
    ClientAccess(std::int32_t appId, std::int32_t userId);

private:
    Host::Text GetDomain() const override;
    Host::Text GetAdditionalQuery() const override;
    Net::RequestHeaders BuildRequestHeaders() const override { return {}; }

    std::int32_t _appId;
    std::int32_t _userId;
};

} // namespace Korin::Games::Sdk::Tessera::Api::Version1
