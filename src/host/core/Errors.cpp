#include <host/core/Errors.h>
#include <host/core/Format.h>
#include <host/core/Log.h>

#include <cxxabi.h>

#include <cstdlib>
#include <memory>
#include <typeinfo>

namespace Host {
namespace {

constexpr auto UnknownError = "Unknown error";

std::string NameOf(const std::type_info& type) {
    const std::unique_ptr<char, decltype(&std::free)> name(abi::__cxa_demangle(type.name(), nullptr, nullptr, nullptr),
                                                           &std::free);
    return name ? name.get() : type.name();
}

template <class Write>
std::string Inspect(const std::exception_ptr& error, Write write) {
    if (!error) {
        return {};
    }
    try {
        std::rethrow_exception(error);
    } catch (const std::exception& exception) {
        return write(exception);
    } catch (...) {
        return UnknownError;
    }
}

} // namespace

std::string MessageOf(const std::exception_ptr& error) {
    return Inspect(error, [](const std::exception& exception) { return exception.what(); });
}

std::string Describe(const std::exception_ptr& error) {
    return Inspect(error, [](const std::exception& exception) {
        return Format("{0}: {1}", NameOf(typeid(exception)), exception.what());
    });
}

void LogEscapedError(std::string_view origin) noexcept {
    Log::Error(Format("{0}:exception | {1}", origin, Describe(std::current_exception())));
}

} // namespace Host
