#include <host/core/Text.h>

#include <utf8cpp/utf8.h>

#include <algorithm>

namespace Host {
namespace {

constexpr char32_t ReplacementCharacter = 0xFFFD;

char LowerAscii(char c) {
    return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
}

std::size_t Utf16Units(char32_t codePoint) {
    return codePoint > 0xFFFF ? 2 : 1;
}

} // namespace

bool EqualsIgnoringCase(std::string_view a, std::string_view b) {
    return std::ranges::equal(a, b, {}, LowerAscii, LowerAscii);
}

std::string ToLowerAscii(std::string_view text) {
    std::string lower(text);
    std::ranges::transform(lower, lower.begin(), LowerAscii);
    return lower;
}

std::vector<std::string_view> Split(std::string_view text, char separator) {
    std::vector<std::string_view> pieces;
    for (auto end = text.find(separator); end != std::string_view::npos; end = text.find(separator)) {
        pieces.push_back(text.substr(0, end));
        text.remove_prefix(end + 1);
    }
    pieces.push_back(text);
    return pieces;
}

std::string Join(const std::vector<std::string>& pieces, std::string_view separator) {
    std::string joined;
    std::string_view gap;
    for (const auto& piece : pieces) {
        joined.append(gap).append(piece);
        gap = separator;
    }
    return joined;
}

std::string ReplaceAll(std::string_view text, std::string_view from, std::string_view to) {
    std::string result;
    for (auto at = text.find(from); !from.empty() && at != std::string_view::npos; at = text.find(from)) {
        result.append(text.substr(0, at)).append(to);
        text.remove_prefix(at + from.size());
    }
    return result.append(text);
}

char32_t NextCodePoint(std::string_view text, std::size_t& offset) {
    // No character is longer than four bytes, so no more of the text needs checking.
    const auto window = text.substr(offset, 4);
    const char* next = window.data();
    if (utf8::find_invalid(next, next + window.size()) == next) {
        ++offset;
        return ReplacementCharacter;
    }
    const char32_t codePoint = utf8::unchecked::next(next);
    offset += static_cast<std::size_t>(next - window.data());
    return codePoint;
}

std::string ToValidUtf8(std::string_view text) {
    return utf8::replace_invalid(text);
}

std::u16string ToUtf16(std::string_view text) {
    return utf8::utf8to16(utf8::replace_invalid(text));
}

std::string ToUtf8(std::u16string_view text) {
    const auto isHalf = [](char32_t unit, char32_t first) { return unit >= first && unit < first + 0x400; };
    std::string result;
    for (std::size_t i = 0; i < text.size(); ++i) {
        char32_t codePoint = text[i];
        if (isHalf(codePoint, 0xD800) && i + 1 < text.size() && isHalf(text[i + 1], 0xDC00)) {
            codePoint = 0x10000 + ((codePoint - 0xD800) << 10) + (text[++i] - 0xDC00);
        } else if (isHalf(codePoint, 0xD800) || isHalf(codePoint, 0xDC00)) {
            codePoint = ReplacementCharacter;
        }
        utf8::append(codePoint, result);
    }
    return result;
}

std::size_t Utf16Length(std::string_view text) {
    std::size_t units = 0;
    for (std::size_t offset = 0; offset < text.size();) {
        units += Utf16Units(NextCodePoint(text, offset));
    }
    return units;
}

std::string_view Utf16Prefix(std::string_view text, std::size_t units) {
    std::size_t end = 0;
    for (std::size_t next = 0; next < text.size(); end = next) {
        const auto needed = Utf16Units(NextCodePoint(text, next));
        if (needed > units) {
            break;
        }
        units -= needed;
    }
    return text.substr(0, end);
}

} // namespace Host
