#pragma once

#include <host/core/Action.h>
#include <host/core/Dictionary.h>
#include <host/core/Text.h>
#include <host/java/JavaPort.h>

#include <concepts>
#include <string_view>
#include <type_traits>
#include <utility>

/// Calls into Java, without signatures: the overload is chosen from the arguments.
///
///     const auto intent = Java::CurrentActivity().Call<Java::Object>("getIntent");
///     const bool invited = intent.Call<bool>("hasExtra", "invitation");
///
/// Arguments and results are `bool`, the fixed-width signed integers, `char16_t`, `float`, `double`, `std::string`,
/// `Text` (a string that may be null) and `Object`. Classes and proxies are made on the main thread. Once made, they
/// and all objects work on any thread, even after the engine is gone. Every failure is a `JavaError`.
namespace Host::Java {

/// The class that ties the engine to Java, with the static field `currentActivity` and the static method
/// `sendMessage(object, method, text)`.
inline constexpr std::string_view PlayerClassName = "storesdk.host.Player";

class Object;

namespace Detail {
[[noreturn]] void RaiseMismatch(const Value& found, const Value& wanted);
}

template <class T>
Value ToValue(const T& value) {
    if constexpr (std::same_as<T, Text>) {
        return value ? Value(*value) : Value();
    } else if constexpr (std::same_as<T, std::nullptr_t>) {
        return {};
    } else if constexpr (std::same_as<T, Object>) {
        return value ? Value(value.Handle()) : Value();
    } else if constexpr (std::convertible_to<T, std::string_view>) {
        return std::string(value);
    } else {
        return value;
    }
}

/// Raises unless the value has exactly that type. Null fits `Text` and `Object` only, and anything fits `Value`.
template <class T>
T As(const Value& value) {
    if constexpr (std::same_as<T, Value>) {
        return value;
    } else if constexpr (std::same_as<T, Text>) {
        return std::holds_alternative<std::monostate>(value) ? Text() : As<std::string>(value);
    } else if constexpr (std::same_as<T, Object>) {
        return std::holds_alternative<std::monostate>(value) ? T() : T(As<std::shared_ptr<Peer>>(value));
    } else if constexpr (!std::is_void_v<T>) {
        if (const T* held = std::get_if<T>(&value)) {
            return *held;
        }
        Detail::RaiseMismatch(value, T());
    }
}

/// A Java object, or null. Copies share it, and the last one lets it go.
class Object {
public:
    Object() = default;
    explicit Object(std::shared_ptr<Peer> peer) : _peer(std::move(peer)) {}

    explicit operator bool() const { return _peer != nullptr; }
    const std::shared_ptr<Peer>& Handle() const { return _peer; }

    template <class Result = void, class... Arguments>
    Result Call(const std::string& method, const Arguments&... arguments) const {
        return As<Result>(PeerFor(method).Call(method, {ToValue(arguments)...}));
    }

    template <class Result>
    Result Get(const std::string& field) const {
        return As<Result>(PeerFor(field).Get(field));
    }

private:
    Peer& PeerFor(const std::string& member) const;

    std::shared_ptr<Peer> _peer;
};

class Class {
public:
    explicit Class(std::string_view name);

    template <class... Arguments>
    Object New(const Arguments&... arguments) const {
        return As<Object>(_peer->New({ToValue(arguments)...}));
    }

    template <class Result = void, class... Arguments>
    Result CallStatic(const std::string& method, const Arguments&... arguments) const {
        return As<Result>(_peer->Call(method, {ToValue(arguments)...}));
    }

    template <class Result>
    Result GetStatic(const std::string& field) const {
        return As<Result>(_peer->Get(field));
    }

private:
    std::shared_ptr<ClassPeer> _peer;
};

/// A function that Java can call. Its parameters say what it expects: `[](const Text& token, bool isNew) { ... }`.
class Method {
public:
    template <class Function>
        requires requires(Function function) { std::function(function); }
    Method(Function function) : _call(Adapt(std::function(std::move(function)))) {}

    Value operator()(const Values& arguments) const { return _call(arguments); }

private:
    using Adapted = std::function<Value(const Values&)>;

    static void CheckCount(const Values& arguments, std::size_t count);

    template <class Result, class... Parameters>
    static Adapted Adapt(std::function<Result(Parameters...)> function) {
        return Adapt(std::move(function), std::index_sequence_for<Parameters...>());
    }

    template <class Result, class... Parameters, std::size_t... Index>
    static Adapted Adapt(std::function<Result(Parameters...)> function, std::index_sequence<Index...>) {
        return [function = std::move(function)](const Values& arguments) -> Value {
            CheckCount(arguments, sizeof...(Parameters));
            if constexpr (std::is_void_v<Result>) {
                function(As<std::remove_cvref_t<Parameters>>(arguments[Index])...);
                return {};
            } else {
                return ToValue(function(As<std::remove_cvref_t<Parameters>>(arguments[Index])...));
            }
        };
    }

    Adapted _call;
};

/// A Java object that implements an interface with these methods. Java calls them, and in the end releases them, on
/// any of its threads, possibly after the engine is gone. An error in one is logged, and Java gets null.
Object NewProxy(std::string_view interfaceName, Dictionary<Method> methods);

/// The activity that shows the game.
Object CurrentActivity();

/// Hands `action` to the current activity's UI thread, under the rules of a proxy's method.
void RunOnUiThread(Action<> action);

} // namespace Host::Java
