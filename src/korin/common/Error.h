#pragma once

#include <host/core/Text.h>
#include <host/json/Contract.h>

#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

namespace Korin::Games::Sdk {

struct StackTraceElement {
    Host::Text Class;
    Host::Text File;
    Host::Text Method;
    std::int32_t Line = 0;

    static constexpr auto Contract() {
        using Host::Json::Member;
        return std::tuple{Member{"class", &StackTraceElement::Class}, Member{"file", &StackTraceElement::File},
                          Member{"method", &StackTraceElement::Method}, Member{"line", &StackTraceElement::Line}};
    }
};

/// A failure as the native plug-in reports it. The client's own failures have only a message.
struct Error {
    Host::Text Message{};
    Host::Text Class{};
    std::optional<std::vector<StackTraceElement>> StackTraces{};
    std::shared_ptr<const Error> Cause{};

    static constexpr auto Contract() {
        using Host::Json::Member;
        return std::tuple{Member{"message", &Error::Message}, Member{"class", &Error::Class},
                          Member{"stackTraces", &Error::StackTraces}, Member{"cause", &Error::Cause}};
    }
};

} // namespace Korin::Games::Sdk
