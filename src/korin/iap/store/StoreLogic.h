#pragma once

#include <host/purchasing/Order.h>
#include <korin/iap/store/StoreStep.h>

// The store's operations that need no dialog. Each reports one success or one failure, and skips a callback that is
// not set. An operation under way keeps a copy of its logic object, so it still reports after the store has replaced
// that object.
namespace Korin::Games::Sdk::Engine::Purchasing {

using ConnectingFailureInfo = StoreStep::Failure;
using ProductsFetchFailureInfo = StoreStep::Failure;
using PurchaseFetchFailureInfo = StoreStep::Failure;

struct ProductsFetchedSuccessInfo {
    /// Everything that the inventories have gathered so far, not only what this fetch asked for.
    std::vector<Host::Purchasing::ProductDescription> Products;
};
using PurchaseFetchSuccessInfo = ProductsFetchedSuccessInfo;

class StoreInitializeLogic {
public:
    void SetInitializeSuccessCallback(Host::Action<> callback) { _onInitializeSuccessCallback = std::move(callback); }
    void SetInitializeFailerCallback(Host::Action<const ConnectingFailureInfo&> callback) {
        _onInitializeFailedCallback = std::move(callback);
    }

    /// Succeeds at once when the SDK is ready already.
    void InitializeSdk(std::int32_t count) const;

private:
    static void SendInitializeLog();
    void OnInitializeFailed(InternalInitializationFailureReason reason, const Host::Text& message) const;

    Host::Action<> _onInitializeSuccessCallback;
    Host::Action<const ConnectingFailureInfo&> _onInitializeFailedCallback;
};

class StoreProductsFetchLogic {
public:
    void SetProductsFetchSuccessCallback(Host::Action<const ProductsFetchedSuccessInfo&> callback) {
        _productsFetchedSuccessCallback = std::move(callback);
    }
    void SetProductFetchedFailedCallback(Host::Action<const ProductsFetchFailureInfo&> callback) {
        _onProductFetchedFailedCallback = std::move(callback);
    }

    /// Asks for the items and then the subscriptions, in batches. A failed batch ends the fetch; earlier ones are kept.
    void ProductsFetch(const std::vector<Host::Purchasing::ProductDefinition>& products) const;

private:
    struct Wanted;
    using WantedPtr = std::shared_ptr<const Wanted>;

    static std::vector<Host::Purchasing::ProductDefinition>
    GetNonSubscriptionProducts(const std::vector<Host::Purchasing::ProductDefinition>& products);
    static std::vector<Host::Purchasing::ProductDefinition>
    GetSubscriptionProducts(const std::vector<Host::Purchasing::ProductDefinition>& products);

    void QueryNonSubscriptionSkuDetails(const WantedPtr& wanted, std::size_t offset, std::int32_t count) const;
    void QuerySubscriptionSkuDetails(const WantedPtr& wanted, std::size_t offset, std::int32_t count) const;

    Host::Action<const ProductsFetchedSuccessInfo&> _productsFetchedSuccessCallback;
    Host::Action<const ProductsFetchFailureInfo&> _onProductFetchedFailedCallback;
};

class StorePurchaseFetchLogic {
public:
    void SetPurchaseFetchSuccessCallback(Host::Action<const PurchaseFetchSuccessInfo&> callback) {
        _purchaseFetchSuccessCallback = std::move(callback);
    }
    void SetPurchaseFetchFailureCallback(Host::Action<const PurchaseFetchFailureInfo&> callback) {
        _onPurchaseFetchFailureCallback = std::move(callback);
    }

    /// The products narrow nothing: the service lists every receipt of the player.
    void PurchasesFetch(const std::vector<Host::Purchasing::ProductPtr>&) const { QueryNonSubscriptionPurchase(0); }
    void PurchasesFetch(const std::vector<Host::Purchasing::ProductDefinition>&) const {
        QueryNonSubscriptionPurchase(0);
    }

private:
    void QueryNonSubscriptionPurchase(std::int32_t count) const;
    void QuerySubscriptionPurchase(std::int32_t count) const;

    Host::Action<const PurchaseFetchSuccessInfo&> _purchaseFetchSuccessCallback;
    Host::Action<const PurchaseFetchFailureInfo&> _onPurchaseFetchFailureCallback;
};

class StoreFinishTransactionLogic {
public:
    using FailureCallback = Host::Action<const Host::Purchasing::ProductDefinition&,
                                         Host::Purchasing::PurchaseFailureReason, const Host::Text&>;

    void SetFinishTransactionSuccessCallback(Host::Action<const Host::Text&> callback) {
        _onSuccessCallback = std::move(callback);
    }
    void SetFinishTransactionFailureCallback(FailureCallback callback) { _onFailureCallback = std::move(callback); }

    /// Deletes a consumable's receipt on the service, and also succeeds when the service says that it is gone already.
    /// Any other product, and a consumable's transaction that was finished before, succeeds at once.
    void FinishTransaction(const Host::Purchasing::ProductDefinition& product, const Host::Text& transactionId,
                           std::int32_t count) const;

private:
    Host::Action<const Host::Text&> _onSuccessCallback;
    FailureCallback _onFailureCallback;
};

} // namespace Korin::Games::Sdk::Engine::Purchasing
