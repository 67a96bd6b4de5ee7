#include <host/core/Format.h>
#include <korin/api/v1/Product.h>

#include <algorithm>

namespace Korin::Games::Sdk::Tessera::Api::Version1::Product {
namespace Model {

std::string StockKeepingUnit::ToString() const {
    return Host::Format("ProductId : {0}, Type : {1}, Title : {2}, Description : {3},Price : {4},"
                        "PriceAmountMicros : {5},PriceCurrencyCode : {6},",
                        StoreSpecificId, Type, Title, Description, Price, PriceAmountMicros, PriceCurrencyCode);
}

std::optional<StockKeepingUnit> StockKeepingUnitListModel::FindSku(const Host::Text& productId) const {
    if (!Skus) {
        return std::nullopt;
    }
    const auto sku = std::ranges::find(*Skus, productId, &StockKeepingUnit::StoreSpecificId);
    return sku == Skus->end() ? std::nullopt : std::optional(*sku);
}

std::string StockKeepingUnitListModel::ToString() const {
    if (!Skus) {
        return "Skus is null";
    }
    auto text = Host::Format("Count : {0}\n", Skus->size());
    for (std::size_t i = 0; i < Skus->size(); ++i) {
        text += Host::Format("Sku[{0}] : {1}\n", i, (*Skus)[i].ToString());
    }
    return text;
}

} // namespace Model

GetProduct::GetProduct(Host::Text locale, std::vector<std::string> productIds)
    : TesseraApi({Method::POST, "/v1/batch/skus", EventKind::GET_PRODUCT, ErrorKind::GET_PRODUCT_API_ERROR,
                  Credentials{.ValidOpenId = false, .ValidAccessToken = false}}),
      _requestModel{std::move(locale), std::move(productIds)} {}

Host::Text GetProduct::GetRequestBody() const {
    return JsonUtility::Serialize(_requestModel);
}

} // namespace Korin::Games::Sdk::Tessera::Api::Version1::Product
