#include <host/core/Format.h>
#include <korin/api/v1/Order.h>

namespace Korin::Games::Sdk::Tessera::Api::Version1::Order {

std::string Model::OrderModel::ToString() const {
    return Host::Format(R"(OrderID : "{0}", PurchaseId : "{1}", Sku : "{2}", locale : "{3}", Type : "{4}", )"
                        R"(Title : "{5}", Price : "{6}", PriceAmountMicros : "{7}", PriceCurrencyCode : "{8}", )"
                        R"(Quantity : "{9}", CreateAt : "{10}", UpdateAt : "{11}", DeveloperPayload : "{12}", )"
                        R"(CouponCounts : "{13}")",
                        OrderId, PurchaseId, Sku, Locale, Type, Title, Price, PriceAmountMicros, PriceCurrencyCode,
                        Quantity, CreatedAt, UpdatedAt, DeveloperPayload, CouponCounts);
}

CreateOrder::CreateOrder(Host::Text locale, Host::Text productId, std::int32_t quantity, Host::Text developerPayload)
    : TesseraApi({Method::POST, "/v1/orders", EventKind::CREATE_ORDER, ErrorKind::CREATE_ORDER_API_ERROR}),
      _requestModel{std::move(locale), std::move(productId), quantity, std::move(developerPayload)} {}

Host::Text CreateOrder::GetRequestBody() const {
    return JsonUtility::Serialize(_requestModel);
}

CancelOrder::CancelOrder(Host::Text orderId)
    : TesseraApi({Method::DELETE, "/v1/orders", EventKind::CANCEL_ORDER, ErrorKind::CANCEL_ORDER_API_ERROR}),
      _orderId(std::move(orderId)) {}

} // namespace Korin::Games::Sdk::Tessera::Api::Version1::Order
