#include <korin/api/v2/Order.h>

namespace Korin::Games::Sdk::Tessera::Api::Version2::Order {
namespace {

using Engine::Purchasing::DozurOvozaIapConstants;
using Engine::Purchasing::PaymentType;

Host::Text WireTextOf(PaymentType type) {
    switch (type) {
    case PaymentType::KorinPoint:
        return std::string(DozurOvozaIapConstants::PaymentTypePoint);
    case PaymentType::CreditCard:
        return std::string(DozurOvozaIapConstants::PaymentTypeCredit);
    }
    return std::nullopt;
}

} // namespace

Model::OrderProduct::OrderProduct(std::optional<Product::Model::DozurOvozaProduct> dozurOvozaProduct,
                                  Host::Text offerToken, PaymentType payType, Host::Text developerPayload,
                                  Host::Text locale)
    : DozurOvozaProduct(std::move(dozurOvozaProduct)),
      OfferToken(std::move(offerToken)),
      PayType(WireTextOf(payType)),
      DeveloperPayload(std::move(developerPayload)),
      Locale(std::move(locale)) {}

CreateOrder::CreateOrder(Model::CreateOrderRequestModel requestModel)
    : TesseraApi({Method::POST, "/v2/orders", EventKind::CREATE_ORDER, ErrorKind::CREATE_ORDER_API_ERROR}),
      RequestModel(std::move(requestModel)) {}

Host::Text CreateOrder::GetRequestBody() const {
    return JsonUtility::Serialize(RequestModel);
}

DeleteOrder::DeleteOrder(Host::Text locale, Host::Text orderId)
    : TesseraApi({Method::DELETE, "/v2/orders/", EventKind::DELETE_ORDER, ErrorKind::DELETE_ORDER_API_ERROR},
                 [](std::string_view body) { return body.empty() ? std::nullopt : ParseJson(body); }),
      Locale(std::move(locale)),
      OrderId(std::move(orderId)) {}

std::string DeleteOrder::GetEndpoint() const {
    return TesseraApi::GetEndpoint() + PathSegment(OrderId) + (Locale ? "?locale=" + QueryValue(Locale) : "");
}

} // namespace Korin::Games::Sdk::Tessera::Api::Version2::Order
