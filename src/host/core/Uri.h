#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace Host {

/// The pieces of an absolute URI, as they are written.
struct Uri {
    /// In lower case.
    std::string Scheme;
    /// Without user and port; empty when there is none.
    std::string HostName{};
    std::string Path{};
    /// What stands between the first "?" and the fragment.
    std::string Query{};

    /// Absent when the text does not start with a scheme, or holds a control character.
    static std::optional<Uri> Parse(std::string_view text);
};

/// Escapes blanks, control and non-ASCII bytes, the characters that no URI may hold, "%", and those in `reserved`.
std::string PercentEncode(std::string_view text, std::string_view reserved);

/// Undoes percent-escapes. A malformed escape stays as it is, and so does a plus sign.
std::string PercentDecode(std::string_view text);

} // namespace Host
