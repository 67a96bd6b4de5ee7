#pragma once

#include <cstddef>
#include <span>
#include <string>

namespace Korin::Games::Sdk::Net {

/// The name of a value of an enumeration that counts from 0, or its number when it has no name.
template <class Enum>
std::string EnumName(Enum value, std::span<const char* const> names) {
    const auto index = static_cast<std::size_t>(value);
    return index < names.size() ? names[index] : std::to_string(static_cast<int>(value));
}

} // namespace Korin::Games::Sdk::Net
