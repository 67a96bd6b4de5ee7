#include <host/core/Format.h>
#include <korin/api/v1/RankPointConfirm.h>

namespace Korin::Games::Sdk::Tessera::Api::Version1::Orders {

std::string Model::LaurelRank::ToString() const {
    return Host::Format(R"(CurrentRankName : "{0}", GrantPoint : "{1}")", CurrentRankName, GrantPoint);
}

RankPointConfirm::RankPointConfirm(std::int64_t amount)
    : TesseraApi(
          {Method::POST, "/v1/orders/confirm", EventKind::RANK_POINT_CONFIRM, ErrorKind::RANK_POINT_CONFIRM_API_ERROR}),
      _requestModel{amount} {}

Host::Text RankPointConfirm::GetRequestBody() const {
    return JsonUtility::Serialize(_requestModel);
}

} // namespace Korin::Games::Sdk::Tessera::Api::Version1::Orders
