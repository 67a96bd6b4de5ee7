/*
 * Refuses to connect without an access token, and keeps an index of products by id that is added
 * to but not pruned.
 */
#include <host/core/Log.h>
#include <korin/common/DozurOvozaSdkUtil.h>
#include <korin/iap/store/FrameworkAdapters.h>

namespace Korin::Games::Sdk::Engine::Purchasing::IAP5 {

Host::Task<bool> DozurOvozaIapStoreStoreService::Connect() {
    if (!LoggedIn()) {
        Host::Log::Error("DozurOvozaIapStoreStoreService.Connect | AccessToken not obtained");
        // This is no coroutine, so the error goes straight to the caller instead of being carried
        // by the task.
        throw Host::InvalidOperationError("Not Logged In!");
    }
    return ExtensibleStoreService::Connect();
}

bool DozurOvozaIapStoreStoreService::LoggedIn() {
    return !Host::IsAbsentOrEmpty(DozurOvozaSdkUtil::AccessToken());
}

void DozurOvozaIapStoreProductService::AddRange(const std::vector<Host::Purchasing::ProductPtr>& products) {
    for (const auto& product : products) {
        if (product && !product->Definition.Id.empty()) {
            // The key views the id inside the stored product, so swapping in a later product could
            // leave that key dangling.
            ProductsById.try_emplace(product->Definition.Id, product);
        }
    }
}

Host::Purchasing::ProductPtr DozurOvozaIapStoreProductService::GetProductById(const std::string& productId) const {
    const auto entry = ProductsById.find(productId);
    return entry != ProductsById.end() ? entry->second : nullptr;
}

} // namespace Korin::Games::Sdk::Engine::Purchasing::IAP5
