#pragma once

#include <korin/api/TesseraApi.h>
#include <korin/api/WireList.h>

namespace Korin::Games::Sdk::Tessera::Api::Version1::Orders {
namespace Model {

struct RequestModel {
    std::int64_t Amount = 0;

    static constexpr auto Contract() { return std::tuple{Member{"amount", &RequestModel::Amount}}; }
};

/// What a purchase would earn in the loyalty programme.
struct LaurelRank {
    std::string ToString() const;

    Host::Text CurrentRankName;
    std::int32_t GrantPoint = 0;

    static constexpr auto Contract() {
        return std::tuple{Member{"currentRankName", &LaurelRank::CurrentRankName},
                          Member{"grantPoint", &LaurelRank::GrantPoint}};
    }
};

struct OrdersModel {
    std::optional<Model::LaurelRank> LaurelRank;

    static constexpr auto Contract() { return std::tuple{Member{"laurelRank", &OrdersModel::LaurelRank}}; }
};

} // namespace Model

/// Asks what paying `amount` would earn. It changes nothing.
class RankPointConfirm final : public TesseraApi<Model::OrdersModel> {
public:
    explicit RankPointConfirm(std::int64_t amount);

private:
    Host::Text GetDomain() const override { return GetBSDomain(); }
    Host::Text GetRequestBody() const override;

    Model::RequestModel _requestModel;
};

} // namespace Korin::Games::Sdk::Tessera::Api::Version1::Orders
