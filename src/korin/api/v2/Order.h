#pragma once

#include <korin/api/PaymentType.h>
#include <korin/api/v2/Product.h>

namespace Korin::Games::Sdk::Tessera::Api::Version2::Order {
namespace Model {

struct OrderProduct {
    OrderProduct() = default;
    OrderProduct(std::optional<Product::Model::DozurOvozaProduct> dozurOvozaProduct, Host::Text offerToken,
                 Engine::Purchasing::PaymentType payType, Host::Text developerPayload, Host::Text locale);

    /// The whole record, as the search returned it.
    std::optional<Product::Model::DozurOvozaProduct> DozurOvozaProduct;
    Host::Text OfferToken;
    Host::Text PayType;
    Host::Text DeveloperPayload;
    Host::Text Locale;
    /// In Unix seconds. Only the service sets it.
    std::int64_t NextBillingTime = 0;

    static constexpr auto Contract() {
        return std::tuple{Member{"product", &OrderProduct::DozurOvozaProduct},
                          Member{"offerToken", &OrderProduct::OfferToken},
                          Member{"payType", &OrderProduct::PayType},
                          Member{"developerPayload", &OrderProduct::DeveloperPayload},
                          Member{"locale", &OrderProduct::Locale},
                          Member{"nextBillingTime", &OrderProduct::NextBillingTime}};
    }
};

struct CreateOrderRequestModel {
    std::vector<OrderProduct> Products;

    static constexpr auto Contract() { return std::tuple{Member{"products", &CreateOrderRequestModel::Products}}; }
};

/// The order of a subscription. Nothing is paid until its receipt is created.
struct OrderModel {
    Host::Text OrderId{};
    WireList<OrderProduct> Products;

    static constexpr auto Contract() {
        return std::tuple{Member{"orderId", &OrderModel::OrderId}, Member{"products", &OrderModel::Products}};
    }
};

using CreateOrderResponseModel = ResultModel<OrderModel>;

} // namespace Model

class CreateOrder final : public TesseraApi<std::optional<Model::CreateOrderResponseModel>> {
public:
    explicit CreateOrder(Model::CreateOrderRequestModel requestModel);

    const Model::CreateOrderRequestModel RequestModel;

private:
    Host::Text GetRequestBody() const override;
};

/// The service may answer with no body, and the result is then absent.
class DeleteOrder final : public TesseraApi<std::optional<BaseResultModel>> {
public:
    DeleteOrder(Host::Text locale, Host::Text orderId);

    const Host::Text Locale;
    const Host::Text OrderId;

private:
    std::string GetEndpoint() const override;
};

} // namespace Korin::Games::Sdk::Tessera::Api::Version2::Order
