#pragma once

#include <host/core/Action.h>
#include <host/purchasing/Order.h>

#include <memory>
#include <string>
#include <vector>

namespace Host::Purchasing {

enum class ConnectionState { Disconnected, Connecting, Connected };

struct ConnectionFailure {
    std::string Message;
    bool IsRetryable = false;
};

enum class ProductsFetchFailureReason { StoreNotConnected, Unknown };

struct ProductsFetchFailure {
    ProductsFetchFailureReason Reason = ProductsFetchFailureReason::Unknown;
    std::string Message;
    bool IsRetryable = false;
};

enum class PurchasesFetchFailureReason { PurchasingUnavailable, StoreNotConnected, Unknown };

struct PurchasesFetchFailure {
    PurchasesFetchFailureReason Reason = PurchasesFetchFailureReason::Unknown;
    std::string Message;
};

enum class EntitlementStatus { Unknown, NotEntitled, EntitledUntilConsumed, EntitledButNotFinished, FullyEntitled };

struct Entitlement {
    ProductDefinition Product;
    EntitlementStatus Status = EntitlementStatus::Unknown;
    /// Why the status is unknown; otherwise empty.
    std::string Message{};
};

/// How a store answers. Any of them may be empty, and none of those that the framework installs ever raises.
struct StoreCallbacks {
    Action<> Connected;
    Action<const ConnectionFailure&> ConnectionFailed;
    Action<const std::vector<ProductDescription>&> ProductsFetched;
    Action<const ProductsFetchFailure&> ProductsFetchFailed;
    Action<const Orders&> PurchasesFetched;
    Action<const PurchasesFetchFailure&> PurchasesFetchFailed;
    /// Also for an unfinished purchase that nobody asked about.
    Action<const PendingOrder&> PurchaseSucceeded;
    Action<const FailedOrder&> PurchaseFailed;
    Action<const Text& /*transactionId*/> OrderConfirmed;
    Action<const FailedOrder&> OrderConfirmFailed;
    Action<const Entitlement&> EntitlementChecked;
    Action<const std::string& /*storeSpecificId*/> EntitlementRevoked;
};

/// The base of a store. Each operation ends in exactly one of three ways: a success callback, a failure callback (both
/// on the main thread, at once or later), or an exception, which the framework reports as the failure.
class CustomStore {
public:
    virtual ~CustomStore() = default;

    virtual void Connect() = 0;
    virtual void FetchProducts(const std::vector<ProductDefinition>& products) = 0;
    virtual void FetchPurchases() = 0;
    virtual void Purchase(const Cart& cart) = 0;
    /// The framework waits for the answer before it asks to finish another.
    virtual void FinishTransaction(const PendingOrder& pendingOrder) = 0;
    virtual void CheckEntitlement(const ProductDefinition& product) = 0;

protected:
    const StoreCallbacks& Callbacks() const { return _callbacks; }
    const ProductCache& Products() const { return _products; }

private:
    friend class StoreSession;

    StoreCallbacks _callbacks;
    ProductCache _products;
};

/// A store as it is registered: under a name.
class IStoreWrapper {
public:
    virtual ~IStoreWrapper() = default;

    virtual CustomStore& instance() const = 0;
    virtual const std::string& name() const = 0;
    virtual ConnectionState GetStoreConnectionState() const = 0;
};

} // namespace Host::Purchasing
