#include <lumio/core/Masking.h>

namespace Lumio::Sdk::Engine {
namespace {

constexpr auto NotFound = std::string_view::npos;

/// Where the string that began before `start` ends. Nested as a string, JSON has `escapes` backslashes before each of
/// its quotes (0, 1, 3, 7...), and writes each backslash of its own as one more than that.
std::size_t EndOfString(std::string_view json, std::size_t start, std::size_t escapes) {
    for (auto quote = json.find('"', start); quote != NotFound; quote = json.find('"', quote + 1)) {
        const auto backslashes = quote - 1 - json.find_last_not_of('\\', quote - 1);
        if (backslashes % (2 * (escapes + 1)) == escapes) {
            return quote - escapes;
        }
    }
    return json.size();
}

} // namespace

std::string MaskDevKey(std::string_view json) {
    constexpr std::string_view key = "DevKey";
    // Built by appending, so that the cost grows with the text: masking in place would move the rest of the text
    // once for each value.
    std::string masked;
    masked.reserve(json.size());
    std::size_t copied = 0;
    for (auto found = json.find(key); found != NotFound; found = json.find(key, found + 1)) {
        const auto keyEnd = found + key.size();
        const auto keyQuote = json.find_first_not_of('\\', keyEnd);
        if (keyQuote == NotFound || json[keyQuote] != '"') {
            continue;
        }
        const auto valueQuote = json.find_first_not_of(": \t\r\n\\", keyQuote + 1);
        if (valueQuote != NotFound && json[valueQuote] == '"') {
            const auto value = valueQuote + 1;
            masked.append(json.substr(copied, value - copied)).append(MaskedSecret);
            copied = EndOfString(json, value, keyQuote - keyEnd);
            // A key inside the value is gone with it.
            found = copied - 1;
        }
    }
    return masked.append(json.substr(copied));
}

} // namespace Lumio::Sdk::Engine
