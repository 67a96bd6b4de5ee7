#pragma once

#include <host/core/Task.h>
#include <host/purchasing/Order.h>

#include <string>
#include <vector>

// The three services behind a `StoreController`, which describes their operations. A store's module may put its own
// in front of each: it derives from the `Extensible` form, which passes on whatever is not overridden.
namespace Host::Purchasing {

class IStoreService {
public:
    virtual ~IStoreService() = default;

    virtual const PlatformExtension* Apple() const = 0;
    virtual const PlatformExtension* Google() const = 0;
    virtual Task<bool> Connect() = 0;
};

class IProductService {
public:
    virtual ~IProductService() = default;

    virtual void FetchProducts(const std::vector<ProductDefinition>& products) = 0;
    virtual ProductPtr GetProductById(const std::string& productId) const = 0;
};

class IPurchaseService {
public:
    virtual ~IPurchaseService() = default;

    virtual void FetchPurchases() = 0;
    virtual void Purchase(const std::string& productId) = 0;
    virtual void ConfirmPurchase(const PendingOrder& order) = 0;
    virtual void CheckEntitlement(const std::string& productId) = 0;
};

class ExtensibleStoreService : public IStoreService {
public:
    explicit ExtensibleStoreService(IStoreService& base) : _base(base) {}

    const PlatformExtension* Apple() const override { return _base.Apple(); }
    const PlatformExtension* Google() const override { return _base.Google(); }
    Task<bool> Connect() override { return _base.Connect(); }

private:
    IStoreService& _base;
};

class ExtensibleProductService : public IProductService {
public:
    explicit ExtensibleProductService(IProductService& base) : _base(base) {}

    void FetchProducts(const std::vector<ProductDefinition>& products) override { _base.FetchProducts(products); }
    ProductPtr GetProductById(const std::string& productId) const override { return _base.GetProductById(productId); }

private:
    IProductService& _base;
};

class ExtensiblePurchaseService : public IPurchaseService {
public:
    explicit ExtensiblePurchaseService(IPurchaseService& base) : _base(base) {}

    void FetchPurchases() override { _base.FetchPurchases(); }
    void Purchase(const std::string& productId) override { _base.Purchase(productId); }
    void ConfirmPurchase(const PendingOrder& order) override { _base.ConfirmPurchase(order); }
    void CheckEntitlement(const std::string& productId) override { _base.CheckEntitlement(productId); }

private:
    IPurchaseService& _base;
};

} // namespace Host::Purchasing
