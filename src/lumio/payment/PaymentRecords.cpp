#include <host/core/Crypto.h>
#include <lumio/core/ReadReply.h>
#include <lumio/payment/PaymentRecords.h>

namespace Lumio::Sdk::Engine::Payment {

PaymentData::PaymentData() : orderId(Host::NewGuid()) {}

PaymentData::PaymentData(Host::Text givenCallbackUrl, Host::Text givenMessage, std::optional<PaymentItem> givenItem,
                         Host::Text givenCurrency)
    : PaymentData(Host::NewGuid(), std::move(givenCallbackUrl), std::move(givenMessage), std::move(givenItem),
                  std::move(givenCurrency)) {}

PaymentData::PaymentData(Host::Text givenOrderId, Host::Text givenCallbackUrl, Host::Text givenMessage,
                         std::optional<PaymentItem> givenItem, Host::Text givenCurrency)
    : orderId(std::move(givenOrderId)),
      callbackUrl(std::move(givenCallbackUrl)),
      message(std::move(givenMessage)),
      currency(std::move(givenCurrency)),
      item(std::move(givenItem)) {}

PurchaseResult::PurchaseResult(PaymentData data, std::exception_ptr exception)
    : Data(std::move(data)), Exception(std::move(exception)) {}

PurchaseResult::PurchaseResult(PaymentData data, const Host::Text& paymentId, std::int64_t orderTime,
                               const Host::Text& transactionUrl)
    : Data(std::move(data)) {
    if (Host::IsAbsentOrEmpty(paymentId) || Host::IsAbsentOrEmpty(transactionUrl)) {
        Exception = NewError("PaymentId or TransactionUrl is empty");
    } else {
        Info = PaymentInfo{paymentId, orderTime, transactionUrl};
    }
}

PurchaseResult::PurchaseResult(PaymentData data, const RawResponse& response)
    : Data(std::move(data)), Response(response) {
    parseResponse(response);
}

void PurchaseResult::parseResponse(const RawResponse& response) {
    PaymentRawInfo reply;
    Exception = ReadReply(response, {PaymentRawCode::SUCCESS}, reply);
    if (!Exception) {
        Info = PaymentInfo{reply.data.paymentId, reply.data.orderTime, reply.data.transactionUrl};
    }
}

} // namespace Lumio::Sdk::Engine::Payment
