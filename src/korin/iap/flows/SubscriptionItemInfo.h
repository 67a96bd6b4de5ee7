#pragma once

#include <korin/api/v2/Order.h>

namespace Korin::Games::Sdk::Tessera::Ui::Subscription {

/// An offer as the confirmation shows it.
struct SubscriptionItemInfo {
    /// Whether the first period is free or has a price of its own, which `freeTime` then states.
    bool hasFreeTime = false;
    std::string freeTime{};
    /// What the first period costs, in whole units.
    std::int64_t price = 0;
    /// The regular price and its period.
    std::string displayPrice{};
    std::string nextBillingDay{};
};

/// The date of the next payment is the order's if there is one, and else is worked out from today.
SubscriptionItemInfo GetSubscriptionItemInfo(const Api::Version2::Product::Model::SubscriptionsOffer& offer,
                                             const std::optional<Api::Version2::Order::Model::OrderModel>& orderModel);

/// The day of a time in Unix seconds. One that is off the calendar is logged and gives nothing.
Host::Text BillingDayOf(std::int64_t unixTime);

} // namespace Korin::Games::Sdk::Tessera::Ui::Subscription
