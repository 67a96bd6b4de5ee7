/*
 * Plugs the store into the purchasing framework. The wrapper presents the store under a name, the
 * three services extend the framework's own, and the order info carries what is known of one
 * purchase. Platform extensions for Apple, Google and payment providers are answered with null, so
 * a caller has to test for that before using one.
 */
#pragma once

#include <host/purchasing/Services.h>
#include <korin/iap/store/DozurOvozaIapStore.h>

#include <unordered_map>

// The purchasing framework's interfaces, as this store fills them in.
namespace Korin::Games::Sdk::Engine::Purchasing::IAP5 {

using Host::Purchasing::PlatformExtension;

// Shares ownership of the store, so the reference from `instance()` holds at least as long as the
// wrapper. The store must not be null, since it is dereferenced without a test.
class DozurOvozaIapStoreWrapper final : public Host::Purchasing::IStoreWrapper {
public:
    DozurOvozaIapStoreWrapper(std::string name, std::shared_ptr<DozurOvozaIapStore> store)
        : _name(std::move(name)), _store(std::move(store)) {}

    Host::Purchasing::CustomStore& instance() const override { return *_store; }
    const std::string& name() const override { return _name; }
    // Read from the store on each call, so the wrapper has no copy of the state that could go
    // stale.
    Host::Purchasing::ConnectionState GetStoreConnectionState() const override { return _store->ConnectionState(); }

private:
    std::string _name;
    std::shared_ptr<DozurOvozaIapStore> _store;
};

class DozurOvozaIapStoreStoreService final : public Host::Purchasing::ExtensibleStoreService {
public:
    using ExtensibleStoreService::ExtensibleStoreService;

    const PlatformExtension* Apple() const override { return nullptr; }
    const PlatformExtension* Google() const override { return nullptr; }
    /// Raises until the player has signed in.
    Host::Task<bool> Connect() override;

private:
    // Looks at the token afresh on each call, so a connection refused earlier can succeed after
    // signing in.
    static bool LoggedIn();
};

class DozurOvozaIapStoreProductService final : public Host::Purchasing::ExtensibleProductService {
public:
    using ExtensibleProductService::ExtensibleProductService;

    /// The first product of an id stays.
    void AddRange(const std::vector<Host::Purchasing::ProductPtr>& products);
    // Gives null for an id that was not added.
    Host::Purchasing::ProductPtr GetProductById(const std::string& productId) const override;

private:
    // The keys point into the products.
    std::unordered_map<std::string_view, Host::Purchasing::ProductPtr> ProductsById;
};

class DozurOvozaIapStorePurchaseService final : public Host::Purchasing::ExtensiblePurchaseService {
public:
    using ExtensiblePurchaseService::ExtensiblePurchaseService;
};

// The receipt and the transaction id are fixed at construction. The products are
// default-constructed until `SetPurchasedProductInfo` replaces them as a whole.
class DozurOvozaIapStoreOrderInfo final : public Host::Purchasing::IOrderInfo {
public:
    DozurOvozaIapStoreOrderInfo(Host::Text receipt, Host::Text transactionId)
        : _receipt(std::move(receipt)), _transactionId(std::move(transactionId)) {}

    const PlatformExtension* Apple() const override { return nullptr; }
    const PlatformExtension* Google() const override { return nullptr; }
    const PlatformExtension* PaymentProviders() const override { return nullptr; }
    const PurchasedProducts& PurchasedProductInfo() const override { return _products; }
    void SetPurchasedProductInfo(PurchasedProducts products) override { _products = std::move(products); }
    /// The JSON of a `PurchaseEventModel`.
    const Host::Text& Receipt() const override { return _receipt; }
    const Host::Text& TransactionID() const override { return _transactionId; }

private:
    Host::Text _receipt;
    Host::Text _transactionId;
    PurchasedProducts _products;
};

} // namespace Korin::Games::Sdk::Engine::Purchasing::IAP5
