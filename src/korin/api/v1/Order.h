#pragma once

#include <korin/api/TesseraApi.h>
#include <korin/api/WireList.h>

namespace Korin::Games::Sdk::Tessera::Api::Version1::Order {
namespace Model {

struct RequestModel {
    Host::Text Locale;
    Host::Text ProductId;
    std::int32_t Quantity = 0;
    Host::Text DeveloperPayload;

    static constexpr auto Contract() {
        return std::tuple{Member{"locale", &RequestModel::Locale}, Member{"productId", &RequestModel::ProductId},
                          Member{"quantity", &RequestModel::Quantity},
                          Member{"developerPayload", &RequestModel::DeveloperPayload}};
    }
};

/// The order of a one-time item. Nothing is paid until its receipt is created.
struct OrderModel {
    std::string ToString() const;

    Host::Text OrderId;
    Host::Text PurchaseId;
    Host::Text Sku;
    Host::Text Locale;
    Host::Text Type;
    Host::Text Title;
    Host::Text Price;
    std::int64_t PriceAmountMicros = 0;
    Host::Text PriceCurrencyCode;
    std::int32_t Quantity = 0;
    Host::Text CreatedAt;
    Host::Text UpdatedAt;
    Host::Text DeveloperPayload;
    /// How many coupons the order may use.
    std::int32_t CouponCounts = 0;

    static constexpr auto Contract() {
        return std::tuple{Member{"orderId", &OrderModel::OrderId},
                          Member{"purchaseId", &OrderModel::PurchaseId},
                          Member{"sku", &OrderModel::Sku},
                          Member{"locale", &OrderModel::Locale},
                          Member{"type", &OrderModel::Type},
                          Member{"title", &OrderModel::Title},
                          Member{"price", &OrderModel::Price},
                          Member{"priceAmountMicros", &OrderModel::PriceAmountMicros},
                          Member{"priceCurrencyCode", &OrderModel::PriceCurrencyCode},
                          Member{"quantity", &OrderModel::Quantity},
                          Member{"createAt", &OrderModel::CreatedAt},
                          Member{"updateAt", &OrderModel::UpdatedAt},
                          Member{"developerPayload", &OrderModel::DeveloperPayload},
                          Member{"couponCounts", &OrderModel::CouponCounts}};
    }
};

} // namespace Model

class CreateOrder final : public TesseraApi<Model::OrderModel> {
public:
    CreateOrder(Host::Text locale, Host::Text productId, std::int32_t quantity, Host::Text developerPayload);

private:
    Host::Text GetRequestBody() const override;

    Model::RequestModel _requestModel;
};

class CancelOrder final : public TesseraApi<Model::OrderModel> {
public:
    explicit CancelOrder(Host::Text orderId);

private:
    Host::Text GetAdditionalQuery() const override { return "/" + PathSegment(_orderId); }

    Host::Text _orderId;
};

} // namespace Korin::Games::Sdk::Tessera::Api::Version1::Order
