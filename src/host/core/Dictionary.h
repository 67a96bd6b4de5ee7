#pragma once

#include <cstddef>
#include <initializer_list>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace Host {

/// A small map from text that remembers the order in which its keys came: headers, a query, a JSON object.
/// A lookup walks the entries.
template <class Value>
class Dictionary {
public:
    using value_type = std::pair<std::string, Value>;

    Dictionary() = default;
    Dictionary(std::initializer_list<value_type> entries) {
        for (const auto& [key, value] : entries) {
            Set(key, value);
        }
    }

    /// Adds the entry at the end, or replaces the key's value where it stands.
    void Set(std::string_view key, Value value) {
        if (const auto index = IndexOf(key); index < _entries.size()) {
            _entries[index].second = std::move(value);
        } else {
            _entries.emplace_back(key, std::move(value));
        }
    }

    /// The key's value, or null. The pointer is good until the next `Set`.
    const Value* Find(std::string_view key) const {
        const auto index = IndexOf(key);
        return index < _entries.size() ? &_entries[index].second : nullptr;
    }
    Value* Find(std::string_view key) { return const_cast<Value*>(std::as_const(*this).Find(key)); }

    auto begin() const { return _entries.begin(); }
    auto end() const { return _entries.end(); }
    std::size_t size() const { return _entries.size(); }
    bool empty() const { return _entries.empty(); }

    bool operator==(const Dictionary&) const = default;

private:
    std::size_t IndexOf(std::string_view key) const {
        std::size_t index = 0;
        while (index < _entries.size() && _entries[index].first != key) {
            ++index;
        }
        return index;
    }

    std::vector<value_type> _entries;
};

} // namespace Host
