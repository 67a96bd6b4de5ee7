#pragma once

#include <korin/api/TesseraApi.h>
#include <korin/api/WireList.h>

namespace Korin::Games::Sdk::Tessera::Api::Version1::Receipt {
namespace Model {

/// What the purchase data of a receipt says.
struct ReceiptInfo {
    /// Serves as the transaction id.
    Host::Text PurchaseToken;
    Host::Text OrderId;
    Host::Text ProductId;
    Host::Text Price;
    std::int64_t PriceAmountMicros = 0;
    Host::Text PriceCurrencyCode;
    std::int32_t Quantity = 0;
    std::int64_t PurchaseTime = 0;
    Host::Text DeveloperPayload;
    Host::Text CouponId;
    Host::Text UserDevice;
    std::int32_t OrderPrice = 0;
    std::int32_t CouponDiscountAmount = 0;
    /// What the player was charged.
    std::int32_t BillingAmount = 0;

    static constexpr auto Contract() {
        return std::tuple{Member{"purchaseToken", &ReceiptInfo::PurchaseToken},
                          Member{"orderId", &ReceiptInfo::OrderId},
                          Member{"productId", &ReceiptInfo::ProductId},
                          Member{"price", &ReceiptInfo::Price},
                          Member{"priceAmountMicros", &ReceiptInfo::PriceAmountMicros},
                          Member{"priceCurrencyCode", &ReceiptInfo::PriceCurrencyCode},
                          Member{"quantity", &ReceiptInfo::Quantity},
                          Member{"purchaseTime", &ReceiptInfo::PurchaseTime},
                          Member{"developerPayload", &ReceiptInfo::DeveloperPayload},
                          Member{"couponId", &ReceiptInfo::CouponId},
                          Member{"userDevice", &ReceiptInfo::UserDevice},
                          Member{"orderPrice", &ReceiptInfo::OrderPrice},
                          Member{"couponDiscountAmount", &ReceiptInfo::CouponDiscountAmount},
                          Member{"billingAmount", &ReceiptInfo::BillingAmount}};
    }
};

/// The proof that an item was paid for. The service keeps it until it is deleted.
struct PurchaseReceiptModel {
    PurchaseReceiptModel() = default;
    /// Decodes the purchase data at once, and raises when that is absent or malformed.
    PurchaseReceiptModel(Host::Text inappPurchaseData, Host::Text inappDataSignature);

    /// Decodes the purchase data, unless that is done or there is none. Raises when it is malformed.
    void ConstractReceiptInfo();

    /// The signed JSON text, byte for byte as the service issued it.
    Host::Text InappPurchaseData;
    std::optional<Model::ReceiptInfo> ReceiptInfo;
    Host::Text InappDataSignature;

    static constexpr auto Contract() {
        return std::tuple{Member{"inappPurchaseData", &PurchaseReceiptModel::InappPurchaseData},
                          Member{"inappDataSignature", &PurchaseReceiptModel::InappDataSignature}};
    }
};

/// The player's receipts, as parallel lists.
struct ReceiptList {
    /// Decodes all the purchase data, unless that is done or there is none. If one text raises, nothing is kept.
    void ConstractReceiptInfoList();
    /// Pairs data and signatures as far as both lists go, decoding each data text afresh: raises when one is absent or
    /// malformed. Absent when there is no list of signatures.
    std::optional<std::vector<PurchaseReceiptModel>> ConvertToReceiptModelArray() const;

    WireList<std::string> InappPurchaseDataList;
    std::optional<std::vector<ReceiptInfo>> ReceiptInfoList;
    WireList<std::string> InappDataSignatureList;

    static constexpr auto Contract() {
        return std::tuple{Member{"inappPurchaseDataList", &ReceiptList::InappPurchaseDataList},
                          Member{"inappDataSignatureList", &ReceiptList::InappDataSignatureList}};
    }
};

struct CreateRequestModel {
    Host::Text OrderId;
    Host::Text CouponId;
    Host::Text UserDevice;

    static constexpr auto Contract() {
        return std::tuple{Member{"orderId", &CreateRequestModel::OrderId},
                          Member{"couponId", &CreateRequestModel::CouponId},
                          Member{"userDevice", &CreateRequestModel::UserDevice}};
    }
};

} // namespace Model

/// Pays for an order with points.
class CreateReceipt final : public TesseraApi<Model::PurchaseReceiptModel> {
public:
    CreateReceipt(Host::Text orderId, Host::Text couponId, Host::Text userDevice);

private:
    Host::Text GetRequestBody() const override;

    Model::CreateRequestModel _requestModel;
};

/// Consumes a purchase: it will not be listed again.
class DeleteReceipt final : public TesseraApi<Model::PurchaseReceiptModel> {
public:
    explicit DeleteReceipt(Host::Text purchaseToken);

private:
    Host::Text GetAdditionalQuery() const override { return "/" + PathSegment(_purchaseToken); }

    Host::Text _purchaseToken;
};

/// Lists what was paid for and not yet consumed.
class GetReceiptList final : public TesseraApi<Model::ReceiptList> {
public:
    GetReceiptList();
};

} // namespace Korin::Games::Sdk::Tessera::Api::Version1::Receipt
