#pragma once

#include <host/core/Text.h>
#include <host/json/Contract.h>

#include <optional>
#include <vector>

namespace Korin::Games::Sdk::Tessera::Api {

// Every wire model of the service lists its keys with these, so its header needs no more than this one.
using Host::Json::Inherits;
using Host::Json::Member;

/// A list as the service sends it: the list may be absent, and so may any of its entries.
template <class T>
using WireList = std::optional<std::vector<std::optional<T>>>;

/// A copy of the entries that are present.
template <class T>
std::vector<T> PresentIn(const WireList<T>& list) {
    std::vector<T> present;
    if (list) {
        for (const auto& entry : *list) {
            if (entry) {
                present.push_back(*entry);
            }
        }
    }
    return present;
}

/// A copy of the first entry that is present and passes `test`.
template <class T, class Test>
std::optional<T> FindFirst(const WireList<T>& list, Test test) {
    if (list) {
        for (const auto& entry : *list) {
            if (entry && test(*entry)) {
                return entry;
            }
        }
    }
    return std::nullopt;
}

} // namespace Korin::Games::Sdk::Tessera::Api
