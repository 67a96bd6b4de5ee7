#include <host/core/Format.h>
#include <host/core/Static.h>
#include <host/purchasing/StoreController.h>
#include <host/purchasing/StoreSession.h>

#include <map>

namespace Host::Purchasing {
namespace {

struct RegisteredStore {
    StoreRegistration Registration;
    std::unique_ptr<StoreController> Controller;
};

using Registry = std::map<std::string, RegisteredStore>;

RegisteredStore& Find(const std::string& name) {
    auto& registry = Static<Registry>();
    const auto entry = registry.find(name);
    if (entry == registry.end()) {
        throw ArgumentError(Format("No store is registered as {0}.", name));
    }
    return entry->second;
}

StoreRegistration& OpenRegistration(const std::string& name) {
    auto& store = Find(name);
    if (store.Controller) {
        throw InvalidOperationError(Format("The store {0} is already in use.", name));
    }
    return store.Registration;
}

template <class Service>
std::shared_ptr<Service> Extend(const std::shared_ptr<StoreSession>& base, const ServiceFactory<Service>& factory) {
    auto service = factory ? factory(*base) : base;
    if (!service) {
        throw InvalidOperationError("A store's factory made no service.");
    }
    return service;
}

} // namespace

StoreController::StoreController(const StoreRegistration& registration)
    : _session(std::make_shared<StoreSession>(registration.Store, *this)),
      _storeService(Extend(_session, registration.StoreService)),
      _productService(Extend(_session, registration.ProductService)),
      _purchaseService(Extend(_session, registration.PurchaseService)) {}

StoreController::~StoreController() = default;

ConnectionState StoreController::State() const {
    return _session->State();
}

void Stores::Add(std::shared_ptr<IStoreWrapper> store) {
    if (!store) {
        throw ArgumentError("There is no store to add.");
    }
    const auto [entry, isNew] = Static<Registry>().try_emplace(store->name());
    if (!isNew) {
        throw InvalidOperationError(Format("A store is already registered as {0}.", store->name()));
    }
    entry->second.Registration.Store = std::move(store);
}

void Stores::ExtendStoreService(const std::string& name, ServiceFactory<IStoreService> factory) {
    OpenRegistration(name).StoreService = std::move(factory);
}

void Stores::ExtendProductService(const std::string& name, ServiceFactory<IProductService> factory) {
    OpenRegistration(name).ProductService = std::move(factory);
}

void Stores::ExtendPurchaseService(const std::string& name, ServiceFactory<IPurchaseService> factory) {
    OpenRegistration(name).PurchaseService = std::move(factory);
}

StoreController& Stores::Controller(const std::string& name) {
    auto& store = Find(name);
    if (!store.Controller) {
        store.Controller = std::make_unique<StoreController>(store.Registration);
    }
    return *store.Controller;
}

} // namespace Host::Purchasing
