#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace Host {

/// UTF-8 text for places where absent and empty differ.
using Text = std::optional<std::string>;

inline bool IsAbsentOrEmpty(const Text& text) {
    return !text || text->empty();
}

inline std::string OrEmpty(const Text& text) {
    return text.value_or(std::string());
}

/// Compares with the ASCII letters folded; every other byte must be the same.
bool EqualsIgnoringCase(std::string_view a, std::string_view b);
std::string ToLowerAscii(std::string_view text);

/// Cuts at every `separator` and keeps empty pieces. The pieces point into `text`.
std::vector<std::string_view> Split(std::string_view text, char separator);
std::string Join(const std::vector<std::string>& pieces, std::string_view separator);
std::string ReplaceAll(std::string_view text, std::string_view from, std::string_view to);

// The functions below read bytes that are not UTF-8 as U+FFFD, and never fail.

/// Reads the character at `offset`, which lies inside `text`, and moves `offset` past it.
char32_t NextCodePoint(std::string_view text, std::size_t& offset);
/// The text with each malformed sequence as one U+FFFD, the rule by which every JSON text is written.
std::string ToValidUtf8(std::string_view text);
std::u16string ToUtf16(std::string_view text);
std::string ToUtf8(std::u16string_view text);
std::size_t Utf16Length(std::string_view text);
/// The longest start of `text` that has at most `units` UTF-16 units and ends with a whole character.
std::string_view Utf16Prefix(std::string_view text, std::size_t units);

} // namespace Host
