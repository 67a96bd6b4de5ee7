#pragma once

#include <host/core/Ref.h>
#include <host/purchasing/StoreController.h>
#include <korin/iap/store/StoreLogic.h>
#include <korin/iap/store/StorePurchaseLogic.h>

#include <deque>
#include <unordered_set>

namespace Korin::Games::Sdk::Engine::Purchasing {

/// The Korin platform as a store of the purchasing framework, which alone calls its operations. Each is carried out by
/// a logic object. After every fetch of products, it delivers the unconsumed purchases again.
class DozurOvozaIapStore final : public Host::Purchasing::CustomStore, public Host::Tracked {
public:
    DozurOvozaIapStore();

    /// The store built last.
    static Host::Ref<DozurOvozaIapStore> Instance();
    /// The JSON of a `DeveloperPayload`, for every purchase from now on.
    static void SetPayload(Host::Text payload);
    static void SetStoreController(Host::Purchasing::StoreController* controller);
    /// Forgets the purchase session. The inventories stay, and operations under way still report.
    static void Reset();

    Host::Purchasing::ConnectionState ConnectionState() const { return _connectionState; }

    void Connect() override;
    void FetchProducts(const std::vector<Host::Purchasing::ProductDefinition>& products) override;
    void FetchPurchases() override;
    void Purchase(const Host::Purchasing::Cart& cart) override;
    void FinishTransaction(const Host::Purchasing::PendingOrder& pendingOrder) override;
    void CheckEntitlement(const Host::Purchasing::ProductDefinition& product) override;

private:
    struct State;

    void ResetInstance();
    /// A forwarder as a logic object's callback, which does nothing once the store is gone.
    template <class... Arguments>
    Host::Action<Arguments...> Forward(void (DozurOvozaIapStore::*forwarder)(Arguments...));

    // What the logic objects call. Each hands its result to the handler of the same stem.
    void OnConnectingSuccess() { HandleConnectingSuccess(); }
    void OnConnectingFailure(const ConnectingFailureInfo& info) { HandleConnectingFailure(info); }
    void OnProductsFetchSuccess(const ProductsFetchedSuccessInfo& info) { HandleProductsFetchSuccess(info); }
    void OnProductsFetchFailure(const ProductsFetchFailureInfo& info) { HandleProductsFetchFailure(info); }
    void OnPurchaseFetchSuccess(const PurchaseFetchSuccessInfo& info) { HandlePurchaseFetchSuccess(info); }
    void OnPurchaseFetchFailure(const PurchaseFetchFailureInfo& info) { HandlePurchaseFetchFailure(info); }
    void OnPurchaseSuccess(const PurchaseSuccessInfo& info) { HandlePurchaseSuccess(info); }
    void OnPurchaseFailure(const PurchaseFailureInfo& info) { HandlePurchaseFailure(info); }
    void OnFinishTransactionSuccess(const Host::Text& transactionId) { HandleFinishTransactionSuccess(transactionId); }
    void OnFinishTransactionFailure(const Host::Purchasing::ProductDefinition& product,
                                    Host::Purchasing::PurchaseFailureReason reason, const Host::Text& message) {
        HandleFinishTransactionFailure(product, reason, message);
    }

    void HandleConnectingSuccess();
    void HandleConnectingFailure(const ConnectingFailureInfo& info);
    void HandleProductsFetchSuccess(const ProductsFetchedSuccessInfo& info);
    void HandleProductsFetchFailure(const ProductsFetchFailureInfo& info);
    void HandlePurchaseFetchSuccess(const PurchaseFetchSuccessInfo& info);
    void HandlePurchaseFetchFailure(const PurchaseFetchFailureInfo& info);
    void HandlePurchaseSuccess(const PurchaseSuccessInfo& info);
    void HandlePurchaseFailure(const PurchaseFailureInfo& info);
    void HandleFinishTransactionSuccess(const Host::Text& transactionId);
    void HandleFinishTransactionFailure(const Host::Purchasing::ProductDefinition& product,
                                        Host::Purchasing::PurchaseFailureReason reason, const Host::Text& message);

    /// Hands the game a paid purchase to grant, and remembers that it has.
    void Deliver(const Host::Purchasing::PendingOrder& order);
    bool WasDelivered(const Host::Text& transactionId) const;

    void TriggerPendingPurchaseReplayAfterProductsFetched();
    /// Tells whether the orders were those of a replay.
    bool RerouteFetchedPendingPurchasesIfNeeded(const Host::Purchasing::Orders& orders);
    bool TryMarkPendingReplayDelivered(const std::string& key);

    Host::Purchasing::Orders GetOrderList() const;
    Host::Purchasing::ProductPtr GetProductById(const std::string& storeSpecificId) const;
    /// Raises for an empty cart.
    static const Host::Purchasing::Product& GetFirstProductInCart(const Host::Purchasing::Cart& cart);
    Host::Purchasing::Cart CartOf(const Host::Purchasing::ProductDefinition& product) const;

    StoreInitializeLogic _initializeLogic;
    StoreProductsFetchLogic _productsFetchLogic;
    StorePurchaseFetchLogic _purchaseFetchLogic;
    StorePurchaseLogic _purchaseLogic;
    StoreFinishTransactionLogic _finishTransactionLogic;

    Host::Purchasing::ConnectionState _connectionState = Host::Purchasing::ConnectionState::Disconnected;
    /// The next fetch of purchases to end is the replay's.
    bool _rerouteFetchedPendingPurchases = false;
    std::unordered_set<std::string> _pendingReplayDeliveryKeys;
    /// The transactions of the latest consumables handed to the game, far more than can be under way at once.
    std::deque<std::string> _delivered;
    static constexpr std::size_t DeliveredToRemember = 64;
};

} // namespace Korin::Games::Sdk::Engine::Purchasing
