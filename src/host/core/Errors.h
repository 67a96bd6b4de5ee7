#pragma once

#include <exception>
#include <stdexcept>
#include <string>
#include <string_view>

namespace Host {

/// A caller passed a value that the operation cannot take.
struct ArgumentError : std::invalid_argument {
    using std::invalid_argument::invalid_argument;
};

/// The operation is not possible in the present state.
struct InvalidOperationError : std::logic_error {
    using std::logic_error::logic_error;
};

/// The operation is never possible here.
struct NotSupportedError : std::logic_error {
    using std::logic_error::logic_error;
};

/// The error's message; empty when there is no error.
std::string MessageOf(const std::exception_ptr& error);

/// The error's type and message, as "Host::ArgumentError: ..."; empty when there is no error.
std::string Describe(const std::exception_ptr& error);

/// Logs the exception that is being handled, as an error that escaped from `origin`.
void LogEscapedError(std::string_view origin) noexcept;

/// Runs `work` where nobody is left to catch: an exception is logged and ends there. Tells whether `work` returned.
template <class Work>
bool RunLoggingErrors(std::string_view origin, Work&& work) noexcept {
    try {
        work();
        return true;
    } catch (...) {
        LogEscapedError(origin);
        return false;
    }
}

} // namespace Host
