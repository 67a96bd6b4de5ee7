#pragma once

#include <host/json/Json.h>

namespace Korin::Games::Sdk::Util {

/// The data-contract JSON of the payment service's models. Errors reach the caller.
class JsonUtility {
public:
    template <class T>
    static std::string Serialize(const T& data) {
        return Host::Json::WriteContract(data);
    }

    /// Raises when `data` is absent.
    template <class T>
    static std::string Serialize(const std::optional<T>& data) {
        return Serialize(data.value());
    }

    /// Raises `Host::Json::ReadError` for text that does not fit. The text null fits only a `std::optional`.
    template <class T>
    static T Deserialize(std::string_view data) {
        return Host::Json::ReadContract<T>(data, Host::Json::DictionaryForm::Simple);
    }
};

} // namespace Korin::Games::Sdk::Util
