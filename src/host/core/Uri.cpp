#include <host/core/Format.h>
#include <host/core/Text.h>
#include <host/core/Uri.h>

#include <algorithm>
#include <charconv>

namespace Host {
namespace {

bool IsControl(char c) {
    return static_cast<unsigned char>(c) < 0x20 || c == 0x7F;
}

bool IsLetter(char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
}

bool IsScheme(std::string_view text) {
    const auto isLegal = [](char c) {
        return IsLetter(c) || (c >= '0' && c <= '9') || c == '+' || c == '-' || c == '.';
    };
    return !text.empty() && IsLetter(text.front()) && std::ranges::all_of(text, isLegal);
}

/// Removes what stands before the first of `stops` from `text`, and returns it.
std::string_view TakeUntil(std::string_view& text, std::string_view stops) {
    const auto taken = text.substr(0, text.find_first_of(stops));
    text.remove_prefix(taken.size());
    return taken;
}

std::string_view HostOf(std::string_view authority) {
    if (const auto at = authority.rfind('@'); at != std::string_view::npos) {
        authority.remove_prefix(at + 1);
    }
    const auto afterAddress = authority.starts_with('[') ? authority.find(']') : 0;
    return authority.substr(0, authority.find(':', afterAddress));
}

} // namespace

std::optional<Uri> Uri::Parse(std::string_view text) {
    if (std::ranges::any_of(text, IsControl)) {
        return std::nullopt;
    }
    const auto scheme = TakeUntil(text, ":");
    if (text.empty() || !IsScheme(scheme)) {
        return std::nullopt;
    }
    text.remove_prefix(1);

    Uri uri{.Scheme = ToLowerAscii(scheme)};
    if (text.starts_with("//")) {
        text.remove_prefix(2);
        uri.HostName = HostOf(TakeUntil(text, "/?#"));
    }
    uri.Path = TakeUntil(text, "?#");
    if (text.starts_with('?')) {
        uri.Query = TakeUntil(text, "#").substr(1);
    }
    return uri;
}

std::string PercentEncode(std::string_view text, std::string_view reserved) {
    constexpr std::string_view neverLegal = R"( "%<>[\]^`{|})";
    std::string encoded;
    for (const char c : text) {
        const auto byte = static_cast<unsigned char>(c);
        if (IsControl(c) || byte >= 0x80 || neverLegal.find(c) != std::string_view::npos ||
            reserved.find(c) != std::string_view::npos) {
            encoded += Format("%{0:02X}", byte);
        } else {
            encoded += c;
        }
    }
    return encoded;
}

std::string PercentDecode(std::string_view text) {
    std::string decoded;
    for (std::size_t i = 0; i < text.size(); ++i) {
        unsigned char byte = 0;
        const char* digits = text.data() + i + 1;
        if (text[i] == '%' && i + 2 < text.size() && std::from_chars(digits, digits + 2, byte, 16).ptr == digits + 2) {
            decoded += static_cast<char>(byte);
            i += 2;
        } else {
            decoded += text[i];
        }
    }
    return decoded;
}

} // namespace Host
