/*
 * Writes a diagnostic trace behind a compile-time switch, and turns texts and header tables into
 * strings for a log. The formatting functions ignore the switch and only return strings. Request
 * headers are flattened and then take the response path, so masking happens in one place.
 */
#include <host/core/Boundaries.h>
#include <host/core/Format.h>
#include <host/core/Log.h>
#include <korin/common/KorinDeepLog.h>

#include <algorithm>
#include <array>

namespace Korin::Games::Sdk::Util {
namespace {

// Looks for the marks anywhere in the lowercased name, so "X-Access-Token" counts. A new mark must
// be lower case, or it can never match.
bool IsSensitive(std::string_view headerName) {
    constexpr std::array marks{"token", "authorization", "api-key", "open-id", "auth-key", "access"};
    const auto name = Host::ToLowerAscii(headerName);
    return std::ranges::any_of(marks, [&](const char* mark) { return name.find(mark) != std::string::npos; });
}

} // namespace

bool KorinDeepLog::IsEnabled() {
#ifdef KORIN_DEEP_LOGS
    return true;
#else
    return false;
#endif
}

void KorinDeepLog::LogEnabledWarningIfNeeded() {
    if (IsEnabled()) {
        Host::Log::Warning(Host::Format("{0} The trace is on. Do not ship this build.", Tag));
    }
}

void KorinDeepLog::Log(std::string_view stage, std::string_view detail, std::string_view memberName,
                       std::string_view filePath, std::int32_t lineNumber) {
    if (IsEnabled()) {
        Host::Log::Info(
            Host::Format("{0} {1} | {2} ({3} {4}:{5})", Tag, stage, detail, memberName, filePath, lineNumber));
    }
}

void KorinDeepLog::LogFromJavaScript(std::string_view text) {
    Log("JavaScript", text);
}

std::string KorinDeepLog::TruncateForLog(const Host::Text& value, std::int32_t maxLength) {
    if (!value) {
        return {};
    }
    const std::string_view text = *value;
    // A negative limit counts as 0, which cuts any non-empty text down to the suffix alone.
    const auto fits = Host::Utf16Prefix(text, static_cast<std::size_t>(std::max(maxLength, 0))).size();
    if (fits == text.size()) {
        return *value;
    }
    // Whether a character ends there depends only on what comes before and on the one code point after.
    std::size_t after = fits;
    Host::NextCodePoint(text, after);
    const auto ends = Host::FindBoundaries(text.substr(0, after), Host::BoundaryKind::Character);
    // Finds the last character end at or before the cut. For "ab" plus a flag (two code points of
    // 4 bytes) and a limit of 4, `fits` is 6 and `after` is 10; the ends near the cut are 2 and
    // 10, so "ab" is kept and the total reads 6.
    const auto past = std::ranges::upper_bound(ends, fits);
    const auto kept = text.substr(0, past == ends.begin() ? 0 : *std::prev(past));
    return Host::Format("{0}...(truncated, total={1})", kept, Host::Utf16Length(text));
}

std::string KorinDeepLog::FormatRequestHeaders(const Host::Dictionary<std::vector<std::string>>& headers) {
    Host::Dictionary<std::string> joined;
    for (const auto& [name, values] : headers) {
        joined.Set(name, Host::Join(values, ","));
    }
    return FormatResponseHeaders(joined);
}

std::string KorinDeepLog::FormatResponseHeaders(const Host::Dictionary<std::string>& headers) {
    std::vector<std::string> entries;
    for (const auto& [name, value] : headers) {
        // An empty value stays unmasked, so the log shows that a credential was blank.
        entries.push_back(name + "=" + (!value.empty() && IsSensitive(name) ? "***" : value));
    }
    return "{" + Host::Join(entries, ", ") + "}";
}

} // namespace Korin::Games::Sdk::Util
