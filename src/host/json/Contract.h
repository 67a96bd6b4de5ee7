#pragma once

#include <string_view>
#include <tuple>

namespace Host::Json {

/// Binds one JSON key to one member of a model. A model lists them once, and that list serves every reader and writer:
///
///     struct Rank {
///         Host::Text Name;
///         std::int32_t Points = 0;
///
///         static constexpr auto Contract() {
///             return std::tuple{Member{"name", &Rank::Name}, Member{"points", &Rank::Points}};
///         }
///     };
///
/// A member is a bool, an integer, an enumeration (as its number), a double, a `std::string`, another model, or a
/// `std::optional`, `std::shared_ptr`, `std::vector` or `Host::Dictionary` of these. Two keys may share a member: on
/// reading, the later one in the text wins.
template <class Model, class T>
struct Member {
    constexpr Member(std::string_view key, T Model::* field) : Key(key), Field(field) {}

    /// The data-contract writer puts it after the members that have no order, lowest order first.
    constexpr Member WithOrder(int order) const {
        auto member = *this;
        member.Order = order;
        return member;
    }

    /// When it is absent, its key is not written at all.
    constexpr Member OmittedWhenAbsent() const {
        auto member = *this;
        member.IsOmittedWhenAbsent = true;
        return member;
    }

    std::string_view Key;
    T Model::* Field;
    int Order = -1;
    bool IsOmittedWhenAbsent = false;
};

/// Stands first in the contract of a derived model, for all the members of its base.
template <class Base>
struct Inherits {};

template <class T>
concept Model = requires { T::Contract(); };

} // namespace Host::Json
