#include <host/purchasing/Product.h>

namespace Host::Purchasing {

ProductDefinition::ProductDefinition(std::string id, std::string storeSpecificId, ProductType type)
    : Id(std::move(id)), StoreSpecificId(std::move(storeSpecificId)), Type(type) {}

ProductPtr ProductCache::FindById(std::string_view id) const {
    return Find(_byId, id);
}

ProductPtr ProductCache::FindByStoreSpecificId(std::string_view id) const {
    return Find(_byStoreSpecificId, id);
}

bool ProductCache::Define(const ProductDefinition& definition) {
    if (const auto known = FindById(definition.Id)) {
        return known->Definition == definition;
    }
    if (_byStoreSpecificId.contains(definition.StoreSpecificId)) {
        return false;
    }
    const auto product = std::make_shared<Product>(Product{.Definition = definition});
    _products.push_back(product);
    _byId.emplace(product->Definition.Id, product);
    _byStoreSpecificId.emplace(product->Definition.StoreSpecificId, product);
    return true;
}

ProductPtr ProductCache::Describe(const ProductDescription& description) {
    auto product = Find(_byStoreSpecificId, description.StoreSpecificId);
    if (product) {
        product->Metadata = description.Metadata;
        product->IsAvailable = true;
    }
    return product;
}

std::shared_ptr<Product> ProductCache::Find(const Index& index, std::string_view id) {
    const auto entry = index.find(id);
    return entry != index.end() ? entry->second : nullptr;
}

} // namespace Host::Purchasing
