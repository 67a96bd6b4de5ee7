#pragma once

#include <host/json/Contract.h>
#include <lumio/core/RawResponse.h>

namespace Lumio::Sdk::Engine::Payment {

struct PaymentItem {
    Host::Text itemId{};
    Host::Text itemName{};
    double unitPrice = 0;
    std::int32_t quantity = 0;
    Host::Text imageUrl{};
    Host::Text description{};

    static constexpr auto Contract() {
        using Host::Json::Member;
        return std::tuple{
            Member{"itemId", &PaymentItem::itemId},       Member{"itemName", &PaymentItem::itemName},
            Member{"unitPrice", &PaymentItem::unitPrice}, Member{"quantity", &PaymentItem::quantity},
            Member{"imageUrl", &PaymentItem::imageUrl},   Member{"description", &PaymentItem::description}};
    }
};

/// What the game wants to sell. Made without an order id, it gets a new GUID as one.
struct PaymentData {
    PaymentData();
    PaymentData(Host::Text callbackUrl, Host::Text message, std::optional<PaymentItem> item, Host::Text currency);
    PaymentData(Host::Text orderId, Host::Text callbackUrl, Host::Text message, std::optional<PaymentItem> item,
                Host::Text currency);

    Host::Text orderId;
    /// Where the platform reports how the payment ended.
    Host::Text callbackUrl;
    Host::Text message;
    Host::Text currency;
    std::optional<PaymentItem> item;

    static constexpr auto Contract() {
        using Host::Json::Member;
        return std::tuple{Member{"orderId", &PaymentData::orderId}, Member{"callbackUrl", &PaymentData::callbackUrl},
                          Member{"message", &PaymentData::message}, Member{"currency", &PaymentData::currency},
                          Member{"item", &PaymentData::item}};
    }
};

/// A payment that the platform has created.
struct PaymentInfo {
    Host::Text PaymentId;
    std::int64_t OrderTime = 0;
    Host::Text TransactionUrl;
};

/// Has either `Info` or an exception. Success means that the payment was created and its page opened, not that the
/// player paid: the game learns that from the platform, at the purchase's `callbackUrl`.
struct PurchaseResult {
    PurchaseResult(PaymentData data, std::exception_ptr exception);
    /// A failure unless both texts are given.
    PurchaseResult(PaymentData data, const Host::Text& paymentId, std::int64_t orderTime,
                   const Host::Text& transactionUrl);
    /// What the platform replied, where the texts of `Info` may be empty. The HTTP status plays no part.
    PurchaseResult(PaymentData data, const RawResponse& response);

    void parseResponse(const RawResponse& response);

    PaymentData Data;
    std::optional<PaymentInfo> Info;
    std::exception_ptr Exception;
    std::optional<RawResponse> Response;
};

enum class PaymentRawCode : std::int32_t {
    EXCEPTION = -99,
    MERCHANT_OR_SERVICE_ID_ERROR = -2,
    PAYMENT_HANDLER_RESPONSE_ERROR = -1,
    CREATION_ERROR = 0,
    SUCCESS = 1,
};

struct PaymentRawData {
    Host::Text paymentId;
    std::int32_t paymentStatus = 0;
    std::int64_t orderTime = 0;
    Host::Text transactionUrl;

    static constexpr auto Contract() {
        using Host::Json::Member;
        return std::tuple{
            Member{"paymentId", &PaymentRawData::paymentId}, Member{"paymentStatus", &PaymentRawData::paymentStatus},
            Member{"orderTime", &PaymentRawData::orderTime}, Member{"transactionUrl", &PaymentRawData::transactionUrl}};
    }
};

/// The platform's reply to a request for a payment.
using PaymentRawInfo = Reply<PaymentRawData>;

} // namespace Lumio::Sdk::Engine::Payment
