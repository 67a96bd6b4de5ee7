#pragma once

#include <korin/api/TesseraApi.h>
#include <korin/api/WireList.h>

namespace Korin::Games::Sdk::Tessera::Api::Version1::Product {
namespace Model {

struct RequestModel {
    Host::Text Locale;
    std::vector<std::string> ProductIds;

    static constexpr auto Contract() {
        return std::tuple{Member{"locale", &RequestModel::Locale}, Member{"productId", &RequestModel::ProductIds}};
    }
};

/// A one-time item of the catalogue.
struct StockKeepingUnit {
    std::string ToString() const;

    Host::Text StoreSpecificId;
    Host::Text Type{};
    Host::Text Title{};
    Host::Text Description{};
    Host::Text Price{};
    std::int64_t PriceAmountMicros = 0;
    Host::Text PriceCurrencyCode{};

    static constexpr auto Contract() {
        return std::tuple{Member{"productId", &StockKeepingUnit::StoreSpecificId},
                          Member{"type", &StockKeepingUnit::Type},
                          Member{"title", &StockKeepingUnit::Title},
                          Member{"description", &StockKeepingUnit::Description},
                          Member{"price", &StockKeepingUnit::Price},
                          Member{"priceAmountMicros", &StockKeepingUnit::PriceAmountMicros},
                          Member{"priceCurrencyCode", &StockKeepingUnit::PriceCurrencyCode}};
    }
};

struct StockKeepingUnitListModel {
    /// The first with that id.
    std::optional<StockKeepingUnit> FindSku(const Host::Text& productId) const;
    std::string ToString() const;

    std::optional<std::vector<StockKeepingUnit>> Skus;

    static constexpr auto Contract() { return std::tuple{Member{"skus", &StockKeepingUnitListModel::Skus}}; }
};

} // namespace Model

/// Looks items up in the catalogue, which is the same for every player.
class GetProduct final : public TesseraApi<Model::StockKeepingUnitListModel> {
public:
    GetProduct(Host::Text locale, std::vector<std::string> productIds);

private:
    Host::Text GetRequestBody() const override;

    Model::RequestModel _requestModel;
};

} // namespace Korin::Games::Sdk::Tessera::Api::Version1::Product
