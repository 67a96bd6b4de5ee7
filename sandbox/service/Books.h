#pragma once

#include "sandbox/service/Catalogue.h"

#include <host/core/Text.h>

#include <string>

// What the service writes down.
namespace Sandbox {

enum class PayMethod { ByPoints, ByCard };
enum class OrderState { Open, Cancelled, Paid };

struct Order {
    std::string Id{};
    bool IsSubscription = false;
    std::string ProductId;
    std::string Title;
    /// Before any coupon. For a subscription, the price of its first period.
    Points Price = 0;
    int Quantity = 1;
    PayMethod Method = PayMethod::ByPoints;
    Host::Text DeveloperPayload{};
    std::string Locale{};
    /// In Unix seconds; for a subscription only.
    std::int64_t NextBillingTime = 0;
    OrderState State = OrderState::Open;
};

/// The proof that an item was paid for.
struct Receipt {
    /// The purchase token.
    std::string Id;
    std::string OrderId;
    std::string ProductId;
    /// The JSON text that the signature covers.
    std::string PurchaseData;
    /// The game has deleted it, and it is no longer listed.
    bool IsConsumed = false;
};

struct Subscription {
    /// The purchase token.
    std::string Id;
    std::string OrderId;
    std::string ProductId;
    /// In Unix seconds.
    std::int64_t PurchaseTime = 0;
    /// False once the player has given notice.
    bool IsAutoRenewing = true;
};

/// One payment. A free trial is a debit of 0.
struct Debit {
    std::string ProductId;
    std::string OrderId;
    std::string PurchaseToken;
    /// Empty when none was used.
    std::string CouponId;
    Points Amount = 0;
    PayMethod Method = PayMethod::ByPoints;
};

/// One record that the usage log accepted.
struct UsageRecord {
    bool IsError = false;
    std::string Kind;
    /// The phase of an event; empty for an error.
    std::string Name;
    std::string Body;
};

/// Every list is in the order in which things happened.
struct Books {
    std::vector<Order> Orders;
    std::vector<Receipt> Receipts;
    std::vector<Subscription> Subscriptions;
    std::vector<Debit> Ledger;
    std::vector<UsageRecord> Usage;
};

} // namespace Sandbox
