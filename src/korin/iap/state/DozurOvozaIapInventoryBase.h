#pragma once

#include <host/purchasing/Product.h>

#include <cstddef>
#include <optional>
#include <ranges>
#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

namespace Korin::Games::Sdk::Engine::Purchasing {

/// A product of the catalogue, with the player's receipt for it.
class DozurOvozaIapStoreItemBase {
public:
    virtual ~DozurOvozaIapStoreItemBase() = default;

    virtual bool ValidateProductId(const std::string& storeSpecificId) const = 0;
    /// Absent without a catalogue entry.
    virtual std::optional<Host::Purchasing::ProductDescription> ConvertProductDescription() const = 0;
    virtual bool HasSku() const = 0;
    virtual bool HasReceipt() const = 0;
};

/// Items by store-specific id. An item is never replaced or removed, so a pointer to one is good for as long as the
/// inventory lives. A lookup takes constant time.
template <class T>
class DozurOvozaIapInventoryBase {
public:
    DozurOvozaIapInventoryBase() = default;
    DozurOvozaIapInventoryBase(const DozurOvozaIapInventoryBase&) = delete;
    DozurOvozaIapInventoryBase& operator=(const DozurOvozaIapInventoryBase&) = delete;

    std::size_t Count() const { return _items.size(); }

    /// Null unless there is an item whose catalogue entry has that id.
    T* FindItem(const Host::Text& storeSpecificId) {
        T* item = storeSpecificId ? Get(*storeSpecificId) : nullptr;
        return item && item->ValidateProductId(*storeSpecificId) ? item : nullptr;
    }
    T* FindItem(const Host::Purchasing::ProductDefinition& product) { return FindItem(product.StoreSpecificId); }

    /// In the order in which the items came.
    std::vector<Host::Purchasing::ProductDescription> ConvertToProductDescriptionList() const {
        std::vector<Host::Purchasing::ProductDescription> descriptions;
        descriptions.reserve(Count());
        for (const auto* entry : _inOrder) {
            if (const T& item = entry->second; item.HasSku()) {
                descriptions.push_back(item.ConvertProductDescription().value());
            }
        }
        return descriptions;
    }

protected:
    ~DozurOvozaIapInventoryBase() = default;

    /// In the order in which the items came.
    auto KeySet() const {
        return _inOrder | std::views::transform([](const auto* entry) -> const std::string& { return entry->first; });
    }

    T* Get(const std::string& key) {
        const auto entry = _items.find(key);
        return entry != _items.end() ? &entry->second : nullptr;
    }

    /// Makes an item from the arguments, unless the key has one. Gives the new item, or null.
    template <class... Arguments>
    T* Add(const std::string& key, Arguments&&... arguments) {
        const auto [entry, isNew] = _items.try_emplace(key, std::forward<Arguments>(arguments)...);
        if (!isNew) {
            return nullptr;
        }
        _inOrder.push_back(&*entry);
        return &entry->second;
    }

private:
    std::unordered_map<std::string, T> _items;
    std::vector<const std::pair<const std::string, T>*> _inOrder;
};

} // namespace Korin::Games::Sdk::Engine::Purchasing
