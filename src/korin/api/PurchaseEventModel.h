#pragma once

#include <host/core/Text.h>
#include <host/json/Contract.h>

#include <utility>

namespace Korin::Games::Sdk::Engine::Purchasing {

struct DozurOvoza {
    /// The custom store's name in the purchasing framework.
    static constexpr const char* Name = "DozurOvozaInAppPurchase";
};

/// The unified receipt: what the game gets as the receipt text of a purchase.
struct PurchaseEventModel {
    PurchaseEventModel() = default;
    PurchaseEventModel(Host::Text transactionId, Host::Text payload)
        : Store(DozurOvoza::Name), TransactionId(std::move(transactionId)), Payload(std::move(payload)) {}

    Host::Text Store;
    Host::Text TransactionId;
    /// The JSON of a `PurchaseReceiptModel` for an item, or of a `SubscriptionReceiptModel` for a subscription.
    Host::Text Payload;

    static constexpr auto Contract() {
        using Host::Json::Member;
        return std::tuple{Member{"Store", &PurchaseEventModel::Store},
                          Member{"TransactionID", &PurchaseEventModel::TransactionId},
                          Member{"Payload", &PurchaseEventModel::Payload}};
    }
};

} // namespace Korin::Games::Sdk::Engine::Purchasing
