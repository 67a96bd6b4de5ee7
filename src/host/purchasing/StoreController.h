#pragma once

#include <host/core/Event.h>
#include <host/purchasing/CustomStore.h>
#include <host/purchasing/Services.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace Host::Purchasing {

class StoreSession;

/// The answers of a store. An exception from a listener is logged and goes no further.
struct StoreEvents {
    Event<> Connected;
    Event<const ConnectionFailure&> ConnectionFailed;

    /// The products that the store sells, which may include those of earlier fetches.
    Event<const std::vector<ProductPtr>&> ProductsFetched;
    Event<const ProductsFetchFailure&> ProductsFetchFailed;

    Event<const Orders&> PurchasesFetched;
    Event<const PurchasesFetchFailure&> PurchasesFetchFailed;

    /// The player has paid. A store also raises it unasked, for a purchase that was never confirmed.
    Event<const PendingOrder&> PurchasePending;
    Event<const FailedOrder&> PurchaseFailed;

    Event<const ConfirmedOrder&> PurchaseConfirmed;
    /// The order is still pending, and may be confirmed again.
    Event<const PendingOrder&, const FailedOrder&> ConfirmFailed;

    Event<const Entitlement&> EntitlementChecked;
    Event<const ProductDefinition&> EntitlementRevoked;
};

/// Makes a store's own service over the framework's, which outlives it.
template <class Service>
using ServiceFactory = std::function<std::shared_ptr<Service>(Service& base)>;

struct StoreRegistration {
    std::shared_ptr<IStoreWrapper> Store;
    ServiceFactory<IStoreService> StoreService;
    ServiceFactory<IProductService> ProductService;
    ServiceFactory<IPurchaseService> PurchaseService;
};

/// The game's handle on one store. Add listeners, connect, fetch the products, and then sell them.
///
/// Every request is answered by exactly one event, within the call or in a later frame. That includes a request for an
/// unknown product, and one made while the store is not connected. Main thread only.
class StoreController : public StoreEvents {
public:
    explicit StoreController(const StoreRegistration& registration);
    ~StoreController();

    ConnectionState State() const;

    /// Answered by `Connected` or `ConnectionFailed`, and then by the task, which tells which it was. A store that
    /// cannot even try, as before sign-in, raises instead.
    Task<bool> Connect() { return _storeService->Connect(); }

    /// Answered by `ProductsFetched` or `ProductsFetchFailed`. An id keeps its first definition: one that contradicts
    /// it is logged and left out.
    void FetchProducts(const std::vector<ProductDefinition>& products) { _productService->FetchProducts(products); }
    /// A fetched product, or null.
    ProductPtr GetProductById(const std::string& productId) const { return _productService->GetProductById(productId); }

    /// Asks what the player owns. Answered by `PurchasesFetched` or `PurchasesFetchFailed`.
    void FetchPurchases() { _purchaseService->FetchPurchases(); }

    /// Answered by `PurchasePending` or `PurchaseFailed`. Called from a listener of either, it starts in the next
    /// frame, when the store has cleared the last purchase away.
    void Purchase(const std::string& productId) { _purchaseService->Purchase(productId); }

    /// Tells the store that the game has granted the order. Answered by `PurchaseConfirmed` or `ConfirmFailed`, in the
    /// order of the calls. Raises for an order without a product.
    void ConfirmPurchase(const PendingOrder& order) { _purchaseService->ConfirmPurchase(order); }

    /// Answered by `EntitlementChecked`.
    void CheckEntitlement(const std::string& productId) { _purchaseService->CheckEntitlement(productId); }

private:
    std::shared_ptr<StoreSession> _session;
    std::shared_ptr<IStoreService> _storeService;
    std::shared_ptr<IProductService> _productService;
    std::shared_ptr<IPurchaseService> _purchaseService;
};

/// The running engine's stores, by name.
namespace Stores {

/// Raises when the name is taken.
void Add(std::shared_ptr<IStoreWrapper> store);

// These raise for a name that was not added, and once the store's controller has been made.
void ExtendStoreService(const std::string& name, ServiceFactory<IStoreService> factory);
void ExtendProductService(const std::string& name, ServiceFactory<IProductService> factory);
void ExtendPurchaseService(const std::string& name, ServiceFactory<IPurchaseService> factory);

/// The store's one controller, made on first use and kept as long as the engine. Raises for an unknown name.
StoreController& Controller(const std::string& name);

} // namespace Stores
} // namespace Host::Purchasing
