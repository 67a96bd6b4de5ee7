#pragma once

#include <host/core/Text.h>
#include <host/json/Contract.h>

#include <cstdint>
#include <exception>
#include <stdexcept>

namespace Lumio::Sdk::Engine {

/// An error for the `Exception` of a result.
inline std::exception_ptr NewError(const Host::Text& message) {
    return std::make_exception_ptr(std::runtime_error(Host::OrEmpty(message)));
}

/// The answer to an HTTP call, before anyone has read its body.
struct RawResponse {
    /// An absent or empty `exception` means there was none.
    RawResponse(std::int32_t statusCode, Host::Text data, const Host::Text& exception)
        : StatusCode(statusCode),
          Data(std::move(data)),
          Exception(Host::IsAbsentOrEmpty(exception) ? nullptr : NewError(exception)) {}

    std::int32_t StatusCode;
    Host::Text Data;
    std::exception_ptr Exception;
};

/// The body of every reply of the platform.
template <class Data>
struct Reply {
    std::int32_t code = 0;
    Data data;
    Host::Text message;

    static constexpr auto Contract() {
        using Host::Json::Member;
        return std::tuple{Member{"code", &Reply::code}, Member{"data", &Reply::data},
                          Member{"message", &Reply::message}};
    }
};

} // namespace Lumio::Sdk::Engine
