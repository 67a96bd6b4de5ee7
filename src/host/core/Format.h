#pragma once

#include <host/core/Text.h>

#include <concepts>
#include <cstdint>
#include <initializer_list>
#include <string>
#include <string_view>
#include <variant>

namespace Host {

/// One value for `Format`. It borrows texts, so it must not outlive the call.
struct FormatArgument {
    FormatArgument(const char* text) : Value(std::string_view(text)) {}
    FormatArgument(std::string_view text) : Value(text) {}
    FormatArgument(const std::string& text) : Value(std::string_view(text)) {}
    FormatArgument(const Text& text) : Value(text ? std::string_view(*text) : std::string_view("")) {}
    FormatArgument(double number) : Value(number) {}
    FormatArgument(std::same_as<bool> auto flag) : Value(std::string_view(flag ? "True" : "False")) {}
    template <std::integral T>
        requires(!std::same_as<T, bool>)
    FormatArgument(T number) : Value(static_cast<std::int64_t>(number)) {}

    std::variant<std::string_view, std::int64_t, double> Value;
};

std::string FormatList(std::string_view pattern, std::initializer_list<FormatArgument> arguments);

/// Fills a pattern such as "{0} of {1:04X}", the same in every locale. An absent text is written as nothing, and a
/// flag as True or False. A malformed pattern raises, so outside text belongs in the arguments, never in the pattern.
template <class... Arguments>
std::string Format(std::string_view pattern, const Arguments&... arguments) {
    return FormatList(pattern, {FormatArgument(arguments)...});
}

/// The number with its digits in groups of three: 1,234,567.
std::string GroupThousands(std::int64_t number);

} // namespace Host
