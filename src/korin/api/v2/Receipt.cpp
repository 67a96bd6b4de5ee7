#include <korin/api/v2/Receipt.h>

namespace Korin::Games::Sdk::Tessera::Api::Version2::Receipt {
namespace Model {

Host::Text SubscriptionReceiptModel::ProductId() const {
    if (!Products || Products->empty()) {
        return std::nullopt;
    }
    const auto& first = Products->front();
    return first ? first->Id : std::nullopt;
}

std::optional<SubscriptionReceiptModel> ReceiptList::FindReceiptFromProductId(const Host::Text& productId) const {
    return FindFirst(Receipts, [&](const auto& receipt) { return productId && receipt.ProductId() == productId; });
}

CreateReceiptRequestModel::CreateReceiptRequestModel(Host::Text orderId, Host::Text locale)
    : OrderId(std::move(orderId)), Locale(std::move(locale)) {}

CreateReceiptRequestModel::CreateReceiptRequestModel(Host::Text orderId, Host::Text externalPurchaseToken,
                                                     Host::Text locale)
    : OrderId(std::move(orderId)), ExternalPurchaseToken(std::move(externalPurchaseToken)), Locale(std::move(locale)) {}

} // namespace Model

CreateReceipt::CreateReceipt(Host::Text orderId, Host::Text locale)
    : CreateReceipt(Model::CreateReceiptRequestModel(std::move(orderId), std::move(locale))) {}

CreateReceipt::CreateReceipt(Host::Text orderId, Host::Text externalPurchaseToken, Host::Text locale)
    : CreateReceipt(
          Model::CreateReceiptRequestModel(std::move(orderId), std::move(externalPurchaseToken), std::move(locale))) {}

CreateReceipt::CreateReceipt(Model::CreateReceiptRequestModel requestModel)
    : TesseraApi({Method::POST, "/v2/receipts", EventKind::CREATE_RECEIPT, ErrorKind::CREATE_RECEIPT_API_ERROR}),
      _requestModel(std::move(requestModel)) {}

Host::Text CreateReceipt::GetRequestBody() const {
    return JsonUtility::Serialize(_requestModel);
}

GetReceipt::GetReceipt(Host::Text locale)
    : TesseraApi({Method::GET, "/v2/receipts/subscriptions", EventKind::GET_RECEIPT, ErrorKind::GET_RECEIPT_API_ERROR}),
      Locale(std::move(locale)) {}

} // namespace Korin::Games::Sdk::Tessera::Api::Version2::Receipt
