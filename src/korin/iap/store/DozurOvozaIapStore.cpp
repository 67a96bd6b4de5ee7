/*
 * Connects the purchasing framework to the logic objects that talk to the service. Requests such
 * as Connect, FetchProducts and Purchase go to a logic object, and the Handle methods turn the
 * outcomes into framework callbacks. Each successful fetch of products also starts a fetch of
 * purchases of its own, whose pending orders are delivered as if just bought. The reroute flag
 * marks that fetch, and the list of delivered transactions keeps a purchase flow from announcing
 * what a replay has already handed over.
 */
#include <host/core/Errors.h>
#include <host/core/Format.h>
#include <host/core/Log.h>
#include <host/core/Static.h>
#include <korin/api/PurchaseEventModel.h>
#include <korin/iap/state/DozurOvozaIapUtil.h>
#include <korin/iap/state/StoreLogicUtil.h>
#include <korin/iap/store/DozurOvozaIapStore.h>
#include <korin/iap/store/FrameworkAdapters.h>

#include <algorithm>

namespace Korin::Games::Sdk::Engine::Purchasing {
namespace {

namespace Framework = Host::Purchasing;

using Framework::Cart;
using Framework::EntitlementStatus;
using Framework::FailedOrder;
using Framework::PendingOrder;
using Framework::ProductDefinition;
using Host::CallIfSet;
using Host::OrEmpty;

/// Wraps the service's receipt in the unified one that the game gets.
std::shared_ptr<Framework::IOrderInfo> CreateOrderInfo(const std::string& receipt, const Host::Text& transactionId) {
    auto unified = Util::JsonUtility::Serialize(PurchaseEventModel(transactionId, receipt));
    return std::make_shared<IAP5::DozurOvozaIapStoreOrderInfo>(std::move(unified), transactionId);
}

// Identifies an order within one replay. Without a transaction id, the product and the receipt
// text stand in, as in "gems:" followed by the receipt. Orders that lack all of these share
// "unknown_product:unknown_receipt", so only the first of them is delivered.
std::string BuildPendingReplayDeliveryKey(const PendingOrder& order) {
    if (auto transactionId = order.TransactionId(); !transactionId.empty()) {
        return transactionId;
    }
    const auto product = order.Cart.First();
    const auto receipt = order.Info ? order.Info->Receipt() : std::nullopt;
    return (product ? product->Definition.StoreSpecificId : "unknown_product") + ":" +
           receipt.value_or("unknown_receipt");
}

Framework::PurchasesFetchFailureReason ConvertPurchaseFailureReason(InternalInitializationFailureReason reason) {
    switch (reason) {
    case InternalInitializationFailureReason::PurchasingUnavailable:
        return Framework::PurchasesFetchFailureReason::PurchasingUnavailable;
    case InternalInitializationFailureReason::NoProductsAvailable:
        return Framework::PurchasesFetchFailureReason::StoreNotConnected;
    default:
        return Framework::PurchasesFetchFailureReason::Unknown;
    }
}

} // namespace

struct DozurOvozaIapStore::State {
    Host::Ref<DozurOvozaIapStore> s_instance;
    // One payload for the whole store: every purchase sends the value set last, until SetPayload
    // replaces it.
    Host::Text _payload;
    // Not owned.
    Framework::StoreController* _storeController = nullptr;
};

DozurOvozaIapStore::DozurOvozaIapStore() {
    // The store made last is the one that Instance() returns and Reset() acts on.
    Host::Static<State>().s_instance = *this;
    ResetInstance();
}

Host::Ref<DozurOvozaIapStore> DozurOvozaIapStore::Instance() {
    return Host::Static<State>().s_instance;
}

void DozurOvozaIapStore::SetPayload(Host::Text payload) {
    Host::Static<State>()._payload = std::move(payload);
}

void DozurOvozaIapStore::SetStoreController(Framework::StoreController* controller) {
    Host::Static<State>()._storeController = controller;
}

void DozurOvozaIapStore::Reset() {
    DozurOvozaIapUtil::Reset();
    // Before any store has been made, only the utility's state is reset.
    if (const auto store = Instance()) {
        store->ResetInstance();
    }
}

template <class... Arguments>
Host::Action<Arguments...> DozurOvozaIapStore::Forward(void (DozurOvozaIapStore::*forwarder)(Arguments...)) {
    // The lambda holds a bare `this`, so it must not run once the store is gone.
    return Guard([this, forwarder](Arguments... arguments) { (this->*forwarder)(arguments...); });
}

void DozurOvozaIapStore::ResetInstance() {
    using Self = DozurOvozaIapStore;
    // A new logic object has none of the callbacks set on the old one, so each assignment must
    // come before its setters, and a logic object added here needs both steps. The connection
    // state and the record of deliveries are left as they are.
    _initializeLogic = {};
    _initializeLogic.SetInitializeSuccessCallback(Forward(&Self::OnConnectingSuccess));
    _initializeLogic.SetInitializeFailerCallback(Forward(&Self::OnConnectingFailure));

    _productsFetchLogic = {};
    _productsFetchLogic.SetProductsFetchSuccessCallback(Forward(&Self::OnProductsFetchSuccess));
    _productsFetchLogic.SetProductFetchedFailedCallback(Forward(&Self::OnProductsFetchFailure));

    _purchaseFetchLogic = {};
    _purchaseFetchLogic.SetPurchaseFetchSuccessCallback(Forward(&Self::OnPurchaseFetchSuccess));
    _purchaseFetchLogic.SetPurchaseFetchFailureCallback(Forward(&Self::OnPurchaseFetchFailure));

    _purchaseLogic = {};
    _purchaseLogic.SetPurchaseSuccessCallback(Forward(&Self::OnPurchaseSuccess));
    _purchaseLogic.SetPurchaseFailureCallback(Forward(&Self::OnPurchaseFailure));

    _finishTransactionLogic = {};
    _finishTransactionLogic.SetFinishTransactionSuccessCallback(Forward(&Self::OnFinishTransactionSuccess));
    _finishTransactionLogic.SetFinishTransactionFailureCallback(Forward(&Self::OnFinishTransactionFailure));
}

void DozurOvozaIapStore::Connect() {
    _connectionState = Framework::ConnectionState::Connecting;
    _initializeLogic.InitializeSdk(0);
}

void DozurOvozaIapStore::HandleConnectingSuccess() {
    // Set before the callback, so that a handler that asks for the state already sees the new one.
    _connectionState = Framework::ConnectionState::Connected;
    CallIfSet(Callbacks().Connected);
}

void DozurOvozaIapStore::HandleConnectingFailure(const ConnectingFailureInfo& info) {
    _connectionState = Framework::ConnectionState::Disconnected;
    CallIfSet(Callbacks().ConnectionFailed,
              Framework::ConnectionFailure{.Message = OrEmpty(info.Message), .IsRetryable = true});
}

void DozurOvozaIapStore::FetchProducts(const std::vector<ProductDefinition>& products) {
    _productsFetchLogic.ProductsFetch(products);
}

void DozurOvozaIapStore::HandleProductsFetchSuccess(const ProductsFetchedSuccessInfo& info) {
    // Reported before the replay starts, so the framework hears of the products before any
    // replayed purchase of them.
    CallIfSet(Callbacks().ProductsFetched, info.Products);
    TriggerPendingPurchaseReplayAfterProductsFetched();
}

void DozurOvozaIapStore::HandleProductsFetchFailure(const ProductsFetchFailureInfo& info) {
    CallIfSet(Callbacks().ProductsFetchFailed,
              Framework::ProductsFetchFailure{.Message = OrEmpty(info.Message), .IsRetryable = true});
}

void DozurOvozaIapStore::FetchPurchases() {
    _purchaseFetchLogic.PurchasesFetch(Products().All());
}

void DozurOvozaIapStore::HandlePurchaseFetchSuccess(const PurchaseFetchSuccessInfo& /*info*/) {
    // The orders are built from the inventories, not from the answer's info. A replay's answer
    // goes out through Deliver alone, and PurchasesFetched stays silent, since nobody outside
    // asked for that fetch.
    if (const auto orders = GetOrderList(); !RerouteFetchedPendingPurchasesIfNeeded(orders)) {
        CallIfSet(Callbacks().PurchasesFetched, orders);
    }
}

void DozurOvozaIapStore::HandlePurchaseFetchFailure(const PurchaseFetchFailureInfo& info) {
    // A failed replay is only logged. Clearing the flag here matters: left set, it would divert
    // the next requested fetch away from PurchasesFetched.
    if (std::exchange(_rerouteFetchedPendingPurchases, false)) {
        Host::Log::Warning("DozurOvozaIapStore_IAP5.HandlePurchaseFetchFailure:pendingReplay | " +
                           OrEmpty(info.Message));
        return;
    }
    CallIfSet(Callbacks().PurchasesFetchFailed,
              Framework::PurchasesFetchFailure{ConvertPurchaseFailureReason(info.Reason), OrEmpty(info.Message)});
}

void DozurOvozaIapStore::TriggerPendingPurchaseReplayAfterProductsFetched() {
    // Set before the fetch begins, so that even an answer arriving during the call is taken as the
    // replay's.
    _rerouteFetchedPendingPurchases = true;
    // Emptied for each replay, so a purchase still unconfirmed at the next fetch of products is
    // delivered again; the keys only stop repeats within one replay.
    _pendingReplayDeliveryKeys.clear();
    FetchPurchases();
}

bool DozurOvozaIapStore::RerouteFetchedPendingPurchasesIfNeeded(const Framework::Orders& orders) {
    if (!std::exchange(_rerouteFetchedPendingPurchases, false)) {
        return false;
    }
    // Confirmed orders are left out: they are neither delivered nor reported by a replay.
    for (const auto& order : orders.Pending) {
        if (TryMarkPendingReplayDelivered(BuildPendingReplayDeliveryKey(order))) {
            Deliver(order);
        }
    }
    return true;
}

bool DozurOvozaIapStore::TryMarkPendingReplayDelivered(const std::string& key) {
    // insert() tells whether the key was new, so the first order with a key passes and the second
    // does not. An empty key identifies nothing and always passes.
    return key.empty() || _pendingReplayDeliveryKeys.insert(key).second;
}

// Goes through the framework's products, so a receipt for a product it does not list gives no
// order. A consumable with a receipt becomes pending. Non-consumables and subscriptions become
// confirmed, including a subscription that is not acknowledged yet, so a replay does not deliver
// them.
Framework::Orders DozurOvozaIapStore::GetOrderList() const {
    Framework::Orders orders;
    for (const auto& product : Products().All()) {
        const auto stored = StoreLogicUtil::TryGetReceipt(product->Definition.StoreSpecificId);
        if (!stored) {
            continue;
        }
        const Framework::Order order{Cart::Of(product), CreateOrderInfo(stored->Receipt, stored->TransactionId)};
        const auto status = StoreLogicUtil::CheckEntitlement(product->Definition);
        if (status == EntitlementStatus::EntitledUntilConsumed) {
            orders.Pending.push_back({order});
        } else if (status == EntitlementStatus::EntitledButNotFinished || status == EntitlementStatus::FullyEntitled) {
            orders.Confirmed.push_back({order});
        }
    }
    return orders;
}

void DozurOvozaIapStore::Purchase(const Cart& cart) {
    // Only the first product of the cart is bought. An empty cart throws from
    // GetFirstProductInCart before the purchase logic is called, so the caller gets an exception
    // and not a PurchaseFailed callback.
    _purchaseLogic.Purchase(GetFirstProductInCart(cart).Definition, Host::Static<State>()._payload);
}

void DozurOvozaIapStore::Deliver(const PendingOrder& order) {
    // Only a consumable is replayed, and the service names each of its payments by a transaction of its own.
    const auto product = order.Cart.First();
    const bool mayBeReplayed = product && product->Definition.Type == Framework::ProductType::Consumable;
    // Each once, since unconfirmed purchases come again with every fetch of the products.
    if (auto transactionId = order.TransactionId();
        mayBeReplayed && !transactionId.empty() && !WasDelivered(transactionId)) {
        // Recorded before the callback below, so a purchase answer that arrives while the game
        // handles the order already finds it.
        _delivered.push_back(std::move(transactionId));
        if (_delivered.size() > DeliveredToRemember) {
            // Drops the oldest, which keeps the list at DeliveredToRemember entries; a transaction
            // pushed out counts as undelivered again.
            _delivered.pop_front();
        }
    }
    CallIfSet(Callbacks().PurchaseSucceeded, order);
}

bool DozurOvozaIapStore::WasDelivered(const Host::Text& transactionId) const {
    // An absent id matches nothing, so a purchase without one is always announced.
    return transactionId && std::ranges::find(_delivered, *transactionId) != _delivered.end();
}

/// A replay may have handed the game the purchase while its flow ran. The game cannot tell that from the purchase's
/// answer, and may have granted and consumed it since, so it is the answer, and the game is not told twice.
void DozurOvozaIapStore::HandlePurchaseSuccess(const PurchaseSuccessInfo& info) {
    if (WasDelivered(info.TransactionId)) {
        Host::Log::Info("DozurOvozaIapStore.HandlePurchaseSuccess:branch | delivered already, " + info.StoreSpecificId);
        return;
    }
    if (const auto product = GetProductById(info.StoreSpecificId)) {
        Deliver(PendingOrder{{Cart::Of(product), CreateOrderInfo(info.Receipt, info.TransactionId)}});
        return;
    }
    const auto message = Host::Format("The receipt is for {0}, which was never fetched.", info.StoreSpecificId);
    // Stored before the failure is reported, so a handler that reads StoreLogicUtil::Error() finds
    // this cause.
    StoreLogicUtil::SetError(
        {DozurOvozaIapStoreErrorKind::PurchaseItemNotFound, DozurOvozaIapStoreErrorCode::ProductNotFound, message});
    HandlePurchaseFailure({info.Product, Framework::PurchaseFailureReason::Unknown, message});
}

void DozurOvozaIapStore::HandlePurchaseFailure(const PurchaseFailureInfo& info) {
    CallIfSet(Callbacks().PurchaseFailed, FailedOrder{CartOf(info.Product), info.Reason, OrEmpty(info.Message)});
}

void DozurOvozaIapStore::FinishTransaction(const PendingOrder& pendingOrder) {
    // An order without info is still passed on, with an absent transaction id, and the finishing
    // logic has to deal with it.
    const auto transactionId = pendingOrder.Info ? pendingOrder.Info->TransactionID() : std::nullopt;
    _finishTransactionLogic.FinishTransaction(GetFirstProductInCart(pendingOrder.Cart).Definition, transactionId, 0);
}

void DozurOvozaIapStore::HandleFinishTransactionSuccess(const Host::Text& transactionId) {
    CallIfSet(Callbacks().OrderConfirmed, transactionId);
}

void DozurOvozaIapStore::HandleFinishTransactionFailure(const ProductDefinition& product,
                                                        Framework::PurchaseFailureReason reason,
                                                        const Host::Text& message) {
    CallIfSet(Callbacks().OrderConfirmFailed, FailedOrder{CartOf(product), reason, OrEmpty(message)});
}

void DozurOvozaIapStore::CheckEntitlement(const ProductDefinition& product) {
    // The answer comes from the stored receipts without a call to the service, so it is as recent
    // as the last update of the inventories.
    Framework::Entitlement answer{product, StoreLogicUtil::CheckEntitlement(product)};
    if (answer.Status == EntitlementStatus::Unknown) {
        answer.Message = Host::Format("Unknown product, [{0}]", product.StoreSpecificId);
    }
    CallIfSet(Callbacks().EntitlementChecked, answer);
}

Framework::ProductPtr DozurOvozaIapStore::GetProductById(const std::string& storeSpecificId) const {
    return Products().FindByStoreSpecificId(storeSpecificId);
}

const Framework::Product& DozurOvozaIapStore::GetFirstProductInCart(const Cart& cart) {
    // The cart keeps the product alive.
    if (const auto& products = cart.Products; !products.empty() && products.front()) {
        // The reference is valid only as long as something holds the product, so it must not be
        // kept beyond the cart.
        return *products.front();
    }
    throw Host::ArgumentError("The cart holds no product.");
}

Cart DozurOvozaIapStore::CartOf(const ProductDefinition& product) const {
    const auto cached = GetProductById(product.StoreSpecificId);
    // A failure may concern a product that was never fetched; the unlisted cart lets it be
    // reported with its definition all the same.
    return cached ? Cart::Of(cached) : Cart::OfUnlisted(product);
}

} // namespace Korin::Games::Sdk::Engine::Purchasing
