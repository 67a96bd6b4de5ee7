#pragma once

#include <host/core/Dictionary.h>
#include <host/json/Contract.h>
#include <host/json/Document.h>

#include <concepts>
#include <limits>
#include <memory>
#include <optional>
#include <type_traits>
#include <vector>

namespace Host::Json {

/// How a dictionary is spelt: `{"a":1}`, or `[{"Key":"a","Value":1}]`.
enum class DictionaryForm { Simple, Pairs };

/// Fills models from parsed JSON. Most callers want the functions of Json.h.
struct Reader {
    DictionaryForm Dictionaries = DictionaryForm::Simple;
    /// True: a member that the text lacks keeps its default, and so does a nested model that is null.
    /// False: a member that the text lacks is emptied, and null fits only what can be absent or empty.
    bool KeepsDefaults = false;

    void Read(Value value, bool& target) const { target = value.AsBool(); }
    void Read(Value value, double& target) const { target = value.AsDouble(); }
    void Read(Value value, std::string& target) const { target = value.IsNull() ? "" : value.AsString(); }

    template <std::signed_integral T>
    void Read(Value value, T& target) const {
        target = static_cast<T>(value.AsInteger(std::numeric_limits<T>::min(), std::numeric_limits<T>::max()));
    }

    template <class T>
        requires std::is_enum_v<T>
    void Read(Value value, T& target) const {
        std::underlying_type_t<T> number{};
        Read(value, number);
        target = static_cast<T>(number);
    }

    template <class T>
    void Read(Value value, std::optional<T>& target) const {
        target.reset();
        if (!value.IsNull()) {
            Read(value, target.emplace(T{}));
        }
    }

    template <class T>
    void Read(Value value, std::shared_ptr<T>& target) const {
        target.reset();
        if (!value.IsNull()) {
            auto object = std::make_shared<std::remove_const_t<T>>();
            Read(value, *object);
            target = std::move(object);
        }
    }

    template <class T>
    void Read(Value value, std::vector<T>& target) const {
        target.clear();
        if (!value.IsNull()) {
            target.reserve(value.ItemCount());
            value.ForEachItem([&](Value item) { Read(item, target.emplace_back()); });
        }
    }

    template <class T>
    void Read(Value value, Dictionary<T>& target) const {
        target = {};
        if (value.IsNull()) {
            return;
        }
        const auto add = [&](std::string_view key, Value item) {
            T entry{};
            Read(item, entry);
            target.Set(key, std::move(entry));
        };
        if (Dictionaries == DictionaryForm::Simple) {
            value.ForEachMember(add);
        } else {
            value.ForEachItem([&](Value pair) { add(Required(pair, "Key").AsString(), Required(pair, "Value")); });
        }
    }

    template <Model T>
    void Read(Value value, T& target) const {
        if (!KeepsDefaults) {
            Empty(target);
        } else if (value.IsNull()) {
            return;
        }
        value.ForEachMember([&](std::string_view key, Value member) { ReadMember<T>(key, member, target); });
    }

private:
    static Value Required(Value object, std::string_view key) {
        if (const auto member = object.Find(key)) {
            return *member;
        }
        throw ReadError("a dictionary entry is incomplete").Under(key);
    }

    /// Tells whether the model has a member of that key.
    template <class T>
    bool ReadMember(std::string_view key, Value value, T& target) const {
        static constexpr auto contract = T::Contract();
        return std::apply([&](const auto&... entry) { return (ReadMember(entry, key, value, target) || ...); },
                          contract);
    }

    template <class Owner, class Field, class T>
    bool ReadMember(const Member<Owner, Field>& member, std::string_view key, Value value, T& target) const {
        if (key != member.Key) {
            return false;
        }
        Read(value, target.*member.Field);
        return true;
    }

    template <class Base, class T>
    bool ReadMember(Inherits<Base>, std::string_view key, Value value, T& target) const {
        return ReadMember<Base>(key, value, target);
    }

    template <class T>
    static void Empty(T& target) {
        if constexpr (Model<T>) {
            std::apply([&](const auto&... entry) { (Empty(entry, target), ...); }, T::Contract());
        } else {
            target = T{};
        }
    }

    template <class Owner, class Field, class T>
    static void Empty(const Member<Owner, Field>& member, T& target) {
        Empty(target.*member.Field);
    }

    template <class Base, class T>
    static void Empty(Inherits<Base>, T& target) {
        Empty<Base>(target);
    }
};

} // namespace Host::Json
