#pragma once

#include <korin/iap/store/FrameworkAdapters.h>

namespace Korin::Games::Sdk::Engine::Purchasing {

/// Makes the store, and registers it and its services with the purchasing framework.
class DozurOvozaIapModule final : public Host::Tracked {
public:
    explicit DozurOvozaIapModule(Host::Text apiToken);

    /// Call it once, and keep the module until the store's controller has been made.
    void Configure();

    /// These two are null until the controller has been made.
    const std::shared_ptr<IAP5::DozurOvozaIapStoreStoreService>& StoreService() const { return _storeService; }
    const std::shared_ptr<IAP5::DozurOvozaIapStoreProductService>& ProductService() const { return _productService; }
    /// Always null: the purchase service adds nothing of its own, so nobody needs to reach it.
    const std::shared_ptr<IAP5::DozurOvozaIapStorePurchaseService>& PurchaseService() const { return _purchaseService; }

private:
    static void Init(Host::Text apiToken);

    std::shared_ptr<Host::Purchasing::IStoreService> CreateStoreService(Host::Purchasing::IStoreService& base);
    std::shared_ptr<Host::Purchasing::IProductService> CreateProductService(Host::Purchasing::IProductService& base);
    static std::shared_ptr<Host::Purchasing::IPurchaseService>
    CreatePurchaseService(Host::Purchasing::IPurchaseService& base);

    std::shared_ptr<DozurOvozaIapStore> _customStore = std::make_shared<DozurOvozaIapStore>();
    std::shared_ptr<IAP5::DozurOvozaIapStoreStoreService> _storeService;
    std::shared_ptr<IAP5::DozurOvozaIapStoreProductService> _productService;
    std::shared_ptr<IAP5::DozurOvozaIapStorePurchaseService> _purchaseService;
};

} // namespace Korin::Games::Sdk::Engine::Purchasing
