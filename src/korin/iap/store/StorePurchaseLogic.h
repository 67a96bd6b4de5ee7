#pragma once

#include <host/core/Action.h>
#include <host/purchasing/Order.h>

namespace Korin::Games::Sdk::Engine::Purchasing {

struct PurchaseSuccessInfo {
    /// What the receipt names.
    std::string StoreSpecificId;
    std::string Receipt;
    Host::Text TransactionId;
    /// What the game asked for.
    Host::Purchasing::ProductDefinition Product;
};

struct PurchaseFailureInfo {
    Host::Purchasing::ProductDefinition Product;
    Host::Purchasing::PurchaseFailureReason Reason{};
    Host::Text Message;
};

/// Hands a purchase to the flow for its kind of product, behind the touch block, and reports the flow's result.
class StorePurchaseLogic {
public:
    void SetPurchaseSuccessCallback(Host::Action<const PurchaseSuccessInfo&> callback) {
        OnPurchaseSuccessCallback = std::move(callback);
    }
    void SetPurchaseFailureCallback(Host::Action<const PurchaseFailureInfo&> callback) {
        OnPurchaseFailureCallback = std::move(callback);
    }

    /// Exactly one of the callbacks runs, at once or in a later frame, unless a scene load ends the flow first. Only
    /// one purchase runs at a time: another fails at once.
    void Purchase(const Host::Purchasing::ProductDefinition& product, const Host::Text& developerPayload) const;

private:
    class Attempt;

    Host::Action<const PurchaseSuccessInfo&> OnPurchaseSuccessCallback;
    Host::Action<const PurchaseFailureInfo&> OnPurchaseFailureCallback;
};

} // namespace Korin::Games::Sdk::Engine::Purchasing
