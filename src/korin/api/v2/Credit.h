#pragma once

#include <korin/api/TesseraApi.h>
#include <korin/api/v2/BaseResultModel.h>

namespace Korin::Games::Sdk::Tessera::Api::Version2::Credit {
namespace Model {

struct HasCreditModel {
    bool HasCredit = false;

    static constexpr auto Contract() { return std::tuple{Member{"hasCredit", &HasCreditModel::HasCredit}}; }
};

using CheckCreditAvaliaResponseModel = ResultModel<HasCreditModel>;

} // namespace Model

/// Asks whether the player has registered a credit card.
class CheckCreditAvailability final : public TesseraApi<std::optional<Model::CheckCreditAvaliaResponseModel>> {
public:
    CheckCreditAvailability();
};

} // namespace Korin::Games::Sdk::Tessera::Api::Version2::Credit
