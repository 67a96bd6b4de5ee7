#include <host/core/Format.h>
#include <host/core/Log.h>
#include <korin/api/v1/Receipt.h>

#include <algorithm>

namespace Korin::Games::Sdk::Tessera::Api::Version1::Receipt {
namespace {

Model::ReceiptInfo Decode(const Host::Text& purchaseData) {
    if (!purchaseData) {
        throw Host::Json::ReadError("a receipt has no purchase data");
    }
    return JsonUtility::Deserialize<Model::ReceiptInfo>(*purchaseData);
}

Model::PurchaseReceiptModel ParseReceipt(std::string_view body) {
    auto receipt = JsonUtility::Deserialize<Model::PurchaseReceiptModel>(body);
    receipt.ConstractReceiptInfo();
    return receipt;
}

Model::ReceiptList ParseReceiptList(std::string_view body) {
    auto list = JsonUtility::Deserialize<Model::ReceiptList>(body);
    list.ConstractReceiptInfoList();
    return list;
}

} // namespace

namespace Model {

PurchaseReceiptModel::PurchaseReceiptModel(Host::Text inappPurchaseData, Host::Text inappDataSignature)
    : InappPurchaseData(std::move(inappPurchaseData)),
      ReceiptInfo(Decode(InappPurchaseData)),
      InappDataSignature(std::move(inappDataSignature)) {}

void PurchaseReceiptModel::ConstractReceiptInfo() {
    if (!ReceiptInfo && InappPurchaseData) {
        ReceiptInfo = Decode(InappPurchaseData);
    }
}

void ReceiptList::ConstractReceiptInfoList() {
    if (ReceiptInfoList || !InappPurchaseDataList) {
        return;
    }
    std::vector<ReceiptInfo> decoded;
    for (const auto& purchaseData : *InappPurchaseDataList) {
        decoded.push_back(Decode(purchaseData));
    }
    ReceiptInfoList = std::move(decoded);
}

std::optional<std::vector<PurchaseReceiptModel>> ReceiptList::ConvertToReceiptModelArray() const {
    if (!InappDataSignatureList) {
        return std::nullopt;
    }
    const auto& signatures = *InappDataSignatureList;
    const auto dataCount = InappPurchaseDataList ? InappPurchaseDataList->size() : 0;
    if (dataCount != signatures.size()) {
        Host::Log::Error(Host::Format("ReceiptList.ConvertToReceiptModelArray | the lists differ in length: "
                                      "data={0}, signatures={1}",
                                      dataCount, signatures.size()));
    }
    std::vector<PurchaseReceiptModel> receipts;
    for (std::size_t i = 0; i < std::min(dataCount, signatures.size()); ++i) {
        receipts.emplace_back((*InappPurchaseDataList)[i], signatures[i]);
    }
    return receipts;
}

} // namespace Model

CreateReceipt::CreateReceipt(Host::Text orderId, Host::Text couponId, Host::Text userDevice)
    : TesseraApi({Method::POST, "/v1/receipts", EventKind::CREATE_RECEIPT, ErrorKind::CREATE_RECEIPT_API_ERROR},
                 ParseReceipt),
      _requestModel{std::move(orderId), std::move(couponId), std::move(userDevice)} {}

Host::Text CreateReceipt::GetRequestBody() const {
    return JsonUtility::Serialize(_requestModel);
}

DeleteReceipt::DeleteReceipt(Host::Text purchaseToken)
    : TesseraApi({Method::DELETE, "/v1/receipts", EventKind::DELETE_RECEIPT, ErrorKind::DELETE_RECEIPT_API_ERROR},
                 ParseReceipt),
      _purchaseToken(std::move(purchaseToken)) {}

GetReceiptList::GetReceiptList()
    : TesseraApi({Method::GET, "/v1/receipts", EventKind::GET_RECEIPT_LIST, ErrorKind::GET_RECEIPT_LIST_API_ERROR},
                 ParseReceiptList) {}

} // namespace Korin::Games::Sdk::Tessera::Api::Version1::Receipt
