#pragma once

#include <host/java/Java.h>

namespace Korin::Games::Util {

/// Reads the intent that launched the game.
class AndroidIntent {
public:
    using Object = Host::Java::Object;

    static Object GetIntent() { return Host::Java::CurrentActivity().Call<Object>("getIntent"); }
    static bool HasExtra(const Object& intent, const std::string& key) { return intent.Call<bool>("hasExtra", key); }
    static Object GetExtras(const Object& intent) { return intent.Call<Object>("getExtras"); }

    /// `T{}` when there is no such extra, or a bundle holds no values of that type.
    template <class T>
    static T GetExtra(const std::string& key) {
        if constexpr (Getter<T>().empty()) {
            return T{};
        } else {
            const auto intent = GetIntent();
            return intent && HasExtra(intent, key) ? Read<T>(GetExtras(intent), key) : T{};
        }
    }

private:
    template <class T>
    static constexpr std::string_view Getter() {
        return std::same_as<T, Host::Text>                  ? "getString"
               : std::same_as<T, bool>                      ? "getBoolean"
               : std::same_as<T, std::int32_t>              ? "getInt"
               : std::same_as<T, std::int64_t>              ? "getLong"
               : std::same_as<T, float>                     ? "getFloat"
               : std::same_as<T, std::vector<std::int32_t>> ? "getIntArray"
               : std::same_as<T, std::vector<std::int64_t>> ? "getLongArray"
                                                            : "";
    }

    template <class T>
    static T Read(const Object& extras, const std::string& key) {
        const std::string getter(Getter<T>());
        if constexpr (Getter<T>().ends_with("Array")) {
            const Host::Java::Class arrays("java.lang.reflect.Array");
            const auto array = extras.Call<Object>(getter, key);
            const auto length = array ? arrays.CallStatic<std::int32_t>("getLength", array) : 0;
            T items;
            for (std::int32_t index = 0; index < length; ++index) {
                items.push_back(arrays.CallStatic<typename T::value_type>("get", array, index));
            }
            return items;
        } else {
            return extras.Call<T>(getter, key);
        }
    }
};

} // namespace Korin::Games::Util
