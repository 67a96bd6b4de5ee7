#pragma once

#include <cstddef>
#include <list>
#include <map>

namespace Backends {

/// Keeps values up to a total of their `Bytes()`, and then forgets those that were used longest ago.
template <class Key, class Value>
class BoundedCache {
public:
    explicit BoundedCache(std::size_t maxBytes) : _maxBytes(maxBytes) {}

    /// The value kept for `key`, or none. It is valid until the next call.
    Value* Find(const Key& key) {
        const auto known = _places.find(key);
        if (known == _places.end()) {
            return nullptr;
        }
        _entries.splice(_entries.begin(), _entries, known->second);
        return &known->second->second;
    }

    /// The value for `key`, from `make` when none is kept. It is valid until the next call.
    template <class Make>
    Value& Get(const Key& key, Make&& make) {
        if (Value* known = Find(key)) {
            return *known;
        }
        Value& value = _entries.emplace_front(key, make()).second;
        _places.emplace(key, _entries.begin());
        _bytes += value.Bytes();
        while (_bytes > _maxBytes && _entries.size() > 1) {
            _bytes -= _entries.back().second.Bytes();
            _places.erase(_entries.back().first);
            _entries.pop_back();
        }
        return value;
    }

private:
    /// The most recently used comes first.
    using Entries = std::list<std::pair<Key, Value>>;

    Entries _entries;
    std::map<Key, typename Entries::iterator> _places;
    std::size_t _bytes = 0;
    std::size_t _maxBytes;
};

} // namespace Backends
