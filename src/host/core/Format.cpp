#include <host/core/Format.h>

#include <fmt/args.h>
#include <fmt/format.h>

namespace Host {

std::string FormatList(std::string_view pattern, std::initializer_list<FormatArgument> arguments) {
    fmt::dynamic_format_arg_store<fmt::format_context> store;
    for (const auto& argument : arguments) {
        std::visit([&](const auto& value) { store.push_back(value); }, argument.Value);
    }
    return fmt::vformat(pattern, store);
}

std::string GroupThousands(std::int64_t number) {
    auto text = std::to_string(number);
    const std::size_t firstDigit = number < 0 ? 1 : 0;
    for (auto end = text.size(); end > firstDigit + 3; end -= 3) {
        text.insert(end - 3, 1, ',');
    }
    return text;
}

} // namespace Host
