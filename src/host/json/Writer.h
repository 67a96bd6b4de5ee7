#pragma once

#include <host/core/Dictionary.h>
#include <host/json/Contract.h>

#include <algorithm>
#include <array>
#include <concepts>
#include <memory>
#include <optional>
#include <string>
#include <type_traits>
#include <vector>

namespace Host::Json {

/// See the writing functions of Json.h.
enum class Dialect { DataContract, FieldName, General };

/// Turns models into compact JSON. Most callers want the functions of Json.h.
class Writer {
public:
    explicit Writer(Dialect dialect) : _dialect(dialect) {}

    template <class T>
    std::string ToText(const T& value) && {
        Write(value);
        return std::move(_text);
    }

private:
    void Write(std::string_view text);
    void Write(double number);
    void Write(std::same_as<bool> auto flag) { _text += flag ? "true" : "false"; }
    void Write(std::signed_integral auto number) { _text += std::to_string(number); }
    void Write(const std::string& text) { Write(std::string_view(text)); }

    template <class T>
        requires std::is_enum_v<T>
    void Write(T value) {
        Write(static_cast<std::underlying_type_t<T>>(value));
    }

    template <class T>
    void Write(const std::optional<T>& value) {
        WriteOrNull(value ? &*value : nullptr);
    }

    template <class T>
    void Write(const std::shared_ptr<T>& value) {
        WriteOrNull(value.get());
    }

    template <class T>
    void Write(const std::vector<T>& items) {
        _text += '[';
        for (const auto& item : items) {
            Separate();
            Write(item);
        }
        _text += ']';
    }

    template <class T>
    void Write(const Dictionary<T>& dictionary) {
        const bool asPairs = _dialect == Dialect::DataContract;
        _text += asPairs ? '[' : '{';
        for (const auto& [key, value] : dictionary) {
            if (asPairs) {
                Separate();
                _text += '{';
                WritePair("Key", key);
                WritePair("Value", value);
                _text += '}';
            } else {
                WritePair(key, value);
            }
        }
        _text += asPairs ? ']' : '}';
    }

    template <Model T>
    void Write(const T& model) {
        _text += '{';
        WriteMembers<T>(model);
        _text += '}';
    }

    template <class T>
    void WriteOrNull(const T* value) {
        if (value) {
            Write(*value);
        } else {
            _text += _dialect == Dialect::FieldName && std::same_as<T, std::string> ? "\"\"" : "null";
        }
    }

    template <class T>
    void WritePair(std::string_view key, const T& value) {
        Separate();
        Write(key);
        _text += ':';
        Write(value);
    }

    template <class T>
    void WriteMembers(const T& model) {
        static constexpr auto contract = T::Contract();
        static constexpr auto sorted = std::apply([](const auto&... entry) { return Sorted(entry...); }, contract);
        for (std::size_t place = 0; place < sorted.size(); ++place) {
            const auto wanted = _dialect == Dialect::DataContract ? sorted[place].Index : place;
            [[maybe_unused]] std::size_t index = 0;
            std::apply([&](const auto&... entry) { ((index++ == wanted ? WriteMember(entry, model) : void()), ...); },
                       contract);
        }
    }

    template <class Owner, class Field, class T>
    void WriteMember(const Member<Owner, Field>& member, const T& model) {
        const Field& value = model.*member.Field;
        if constexpr (requires { *value; }) {
            if (member.IsOmittedWhenAbsent && !value) {
                return;
            }
        }
        WritePair(member.Key, value);
    }

    template <class Base, class T>
    void WriteMember(Inherits<Base>, const T& model) {
        WriteMembers<Base>(model);
    }

    /// Where a contract entry goes in data-contract order: the base, then by key, then those with an explicit order.
    struct Rank {
        int Order = -2;
        std::string_view Key{};
        std::size_t Index = 0;

        auto operator<=>(const Rank&) const = default;
    };

    template <class... Entries>
    static constexpr std::array<Rank, sizeof...(Entries)> Sorted(const Entries&... entries) {
        std::size_t index = 0;
        [[maybe_unused]] const auto rankOf = [&](const auto& entry) {
            if constexpr (requires { entry.Key; }) {
                return Rank{entry.Order, entry.Key, index++};
            } else {
                return Rank{.Index = index++};
            }
        };
        std::array<Rank, sizeof...(Entries)> ranks{rankOf(entries)...};
        std::sort(ranks.begin(), ranks.end());
        return ranks;
    }

    /// Writes a comma, unless an array or object has only just been opened.
    void Separate();

    Dialect _dialect;
    std::string _text;
};

} // namespace Host::Json
