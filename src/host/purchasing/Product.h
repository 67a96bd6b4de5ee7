#pragma once

#include <host/core/Text.h>

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace Host::Purchasing {

enum class ProductType { Consumable, NonConsumable, Subscription };

/// Something the game sells.
struct ProductDefinition {
    ProductDefinition() = default;
    /// For a product that the game and the store call by the same id.
    ProductDefinition(const std::string& id, ProductType type) : ProductDefinition(id, id, type) {}
    ProductDefinition(std::string id, std::string storeSpecificId, ProductType type);

    bool operator==(const ProductDefinition&) const = default;

    /// What the game calls it.
    std::string Id;
    /// What the store calls it.
    std::string StoreSpecificId;
    ProductType Type = ProductType::Consumable;
};

/// What a shop shows of a product.
struct ProductMetadata {
    std::string PriceText{};
    std::string Title{};
    std::string Description{};
    std::string CurrencyCode{};
    /// In whole units of the currency.
    std::int64_t Price = 0;
};

/// What a store knows of a product, with the player's receipt for it if there is one.
struct ProductDescription {
    std::string StoreSpecificId;
    std::optional<ProductMetadata> Metadata{};
    Text Receipt{};
    Text TransactionId{};
};

struct Product {
    ProductDefinition Definition;
    /// Absent until the store has described the product, and also when it names no price.
    std::optional<ProductMetadata> Metadata{};
    /// Whether the store has said that it sells this product.
    bool IsAvailable = false;
};

using ProductPtr = std::shared_ptr<const Product>;

/// Every product that the game has asked a store for, oldest first. A lookup takes constant time, and gives null for
/// an id that is not there.
class ProductCache {
public:
    const std::vector<ProductPtr>& All() const { return _products; }
    ProductPtr FindById(std::string_view id) const;
    ProductPtr FindByStoreSpecificId(std::string_view id) const;

    /// Adds the product unless it is there. Refuses, with false, one whose ids are taken by a different definition:
    /// the store's answers could not be told apart.
    bool Define(const ProductDefinition& definition);
    /// Marks the described product as available. Null when it was never defined.
    ProductPtr Describe(const ProductDescription& description);

private:
    // The keys point into the products, whose definitions never change.
    using Index = std::unordered_map<std::string_view, std::shared_ptr<Product>>;

    static std::shared_ptr<Product> Find(const Index& index, std::string_view id);

    std::vector<ProductPtr> _products;
    Index _byId;
    Index _byStoreSpecificId;
};

} // namespace Host::Purchasing
