#include <host/core/Crypto.h>
#include <lumio/core/ReadReply.h>
#include <lumio/payment/PaymentRecords.h>

namespace Lumio::Sdk::Engine::Payment {

PaymentData::PaymentData() : orderId(Host::NewGuid()) {}

PaymentData::PaymentData(Host::Text callbackUrl, Host::Text message, std::optional<PaymentItem> item,
                         Host::Text currency)
    : PaymentData(Host::NewGuid(), std::move(callbackUrl), std::move(message), std::move(item), std::move(currency)) {}

PaymentData::PaymentData(Host::Text orderId, Host::Text callbackUrl, Host::Text message,
                         std::optional<PaymentItem> item, Host::Text currency)
    : orderId(std::move(orderId)),
      callbackUrl(std::move(callbackUrl)),
      message(std::move(message)),
      currency(std::move(currency)),
      item(std::move(item)) {}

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
