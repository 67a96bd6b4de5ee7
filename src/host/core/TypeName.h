#pragma once

#include <string_view>

namespace Host {

/// The name of a class with its namespaces. The text lasts as long as the program.
template <class T>
constexpr std::string_view TypeName() {
    std::string_view name = __PRETTY_FUNCTION__;
    name.remove_prefix(name.find("T = ") + 4);
    return name.substr(0, name.find_first_of(";]"));
}

/// The same without the namespaces.
template <class T>
constexpr std::string_view SimpleTypeName() {
    return TypeName<T>().substr(TypeName<T>().rfind(':') + 1);
}

} // namespace Host
