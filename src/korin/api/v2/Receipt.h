#pragma once

#include <korin/api/TesseraApi.h>
#include <korin/api/v2/BaseResultModel.h>

namespace Korin::Games::Sdk::Tessera::Api::Version2::Receipt {
namespace Model {

struct ProductId {
    Host::Text Id;

    static constexpr auto Contract() { return std::tuple{Member{"productId", &ProductId::Id}}; }
};

struct SubscriptionReceiptModel {
    /// The id of its first product.
    Host::Text ProductId() const;

    /// 32 bits wide, unlike that of an item's receipt.
    std::int32_t PurchaseTime = 0;
    /// 1 means purchased.
    std::int32_t PurchaseState = 0;
    Host::Text DeveloperPayload{};
    Host::Text OrderId{};
    /// The text that `Signature` signs.
    Host::Text OriginalJson{};
    Host::Text PurchaseToken;
    WireList<Model::ProductId> Products{};
    std::int32_t Quantity = 0;
    Host::Text Signature{};
    bool IsAcknowledged = false;
    bool IsAutoRenewing = false;
    /// In Unix seconds.
    std::int64_t NextBillingTime = 0;
    bool WithoutFirstPayment = false;

    static constexpr auto Contract() {
        return std::tuple{Member{"purchaseTime", &SubscriptionReceiptModel::PurchaseTime},
                          Member{"purchaseState", &SubscriptionReceiptModel::PurchaseState},
                          Member{"developerPayload", &SubscriptionReceiptModel::DeveloperPayload},
                          Member{"orderId", &SubscriptionReceiptModel::OrderId},
                          Member{"originalJson", &SubscriptionReceiptModel::OriginalJson},
                          Member{"purchaseToken", &SubscriptionReceiptModel::PurchaseToken},
                          Member{"products", &SubscriptionReceiptModel::Products},
                          Member{"quantity", &SubscriptionReceiptModel::Quantity},
                          Member{"signature", &SubscriptionReceiptModel::Signature},
                          Member{"isAcknowledged", &SubscriptionReceiptModel::IsAcknowledged},
                          Member{"isAutoRenewing", &SubscriptionReceiptModel::IsAutoRenewing},
                          Member{"nextBillingTime", &SubscriptionReceiptModel::NextBillingTime},
                          Member{"withoutFirstPayment", &SubscriptionReceiptModel::WithoutFirstPayment}};
    }
};

struct ReceiptList {
    std::optional<SubscriptionReceiptModel> FindReceiptFromProductId(const Host::Text& productId) const;

    WireList<SubscriptionReceiptModel> Receipts;

    static constexpr auto Contract() { return std::tuple{Member{"receipts", &ReceiptList::Receipts}}; }
};

struct CreateReceiptRequestModel {
    CreateReceiptRequestModel(Host::Text orderId, Host::Text locale);
    CreateReceiptRequestModel(Host::Text orderId, Host::Text externalPurchaseToken, Host::Text locale);

    Host::Text OrderId;
    Host::Text ExternalPurchaseToken;
    Host::Text Locale;

    static constexpr auto Contract() {
        return std::tuple{Member{"orderId", &CreateReceiptRequestModel::OrderId},
                          Member{"externalPurchaseToken", &CreateReceiptRequestModel::ExternalPurchaseToken},
                          Member{"locale", &CreateReceiptRequestModel::Locale}};
    }
};

using CreateReceiptResponseModel = ResultModel<SubscriptionReceiptModel>;
using GetReceiptResponseModel = ResultModel<ReceiptList>;

} // namespace Model

/// Pays for an order, which starts the subscription.
class CreateReceipt final : public TesseraApi<std::optional<Model::CreateReceiptResponseModel>> {
public:
    CreateReceipt(Host::Text orderId, Host::Text locale);
    CreateReceipt(Host::Text orderId, Host::Text externalPurchaseToken, Host::Text locale);

private:
    explicit CreateReceipt(Model::CreateReceiptRequestModel requestModel);

    Host::Text GetRequestBody() const override;

    Model::CreateReceiptRequestModel _requestModel;
};

/// Lists the player's subscriptions.
class GetReceipt final : public TesseraApi<std::optional<Model::GetReceiptResponseModel>> {
public:
    explicit GetReceipt(Host::Text locale);

    const Host::Text Locale;

private:
    Host::Text GetAdditionalQuery() const override { return "?locale=" + QueryValue(Locale); }
};

} // namespace Korin::Games::Sdk::Tessera::Api::Version2::Receipt
