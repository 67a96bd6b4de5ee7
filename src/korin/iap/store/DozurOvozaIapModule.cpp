/*
 * Registers the custom store with the purchasing framework, together with factories for its three
 * services. The constructor only sets the API token; Configure does the registering, and the
 * framework calls the factories with its base services.
 */
#include <korin/api/PurchaseEventModel.h>
#include <korin/common/DozurOvozaSdkUtil.h>
#include <korin/iap/store/DozurOvozaIapModule.h>

namespace Korin::Games::Sdk::Engine::Purchasing {

namespace Framework = Host::Purchasing;
namespace Stores = Framework::Stores;

DozurOvozaIapModule::DozurOvozaIapModule(Host::Text apiToken) {
    Init(std::move(apiToken));
}

void DozurOvozaIapModule::Init(Host::Text apiToken) {
    DozurOvozaSdkUtil::SetApiToken(std::move(apiToken));
}

void DozurOvozaIapModule::Configure() {
    const auto wrapper = std::make_shared<IAP5::DozurOvozaIapStoreWrapper>(DozurOvoza::Name, _customStore);
    // The two factories that use it also write the service they make into the module's fields, so
    // they need the module itself. CreatePurchaseService keeps nothing and is static.
    const Host::Ref self = *this;
    Stores::Add(wrapper);
    Stores::ExtendStoreService(wrapper->name(), [self](auto& base) { return self->CreateStoreService(base); });
    Stores::ExtendProductService(wrapper->name(), [self](auto& base) { return self->CreateProductService(base); });
    Stores::ExtendPurchaseService(wrapper->name(), CreatePurchaseService);
}

std::shared_ptr<Framework::IStoreService> DozurOvozaIapModule::CreateStoreService(Framework::IStoreService& base) {
    // Kept as well as returned, so that StoreService() hands out the same object the framework
    // uses.
    return _storeService = std::make_shared<IAP5::DozurOvozaIapStoreStoreService>(base);
}

std::shared_ptr<Framework::IProductService>
DozurOvozaIapModule::CreateProductService(Framework::IProductService& base) {
    return _productService = std::make_shared<IAP5::DozurOvozaIapStoreProductService>(base);
}

std::shared_ptr<Framework::IPurchaseService>
DozurOvozaIapModule::CreatePurchaseService(Framework::IPurchaseService& base) {
    return std::make_shared<IAP5::DozurOvozaIapStorePurchaseService>(base);
}

} // namespace Korin::Games::Sdk::Engine::Purchasing
