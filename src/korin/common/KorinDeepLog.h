#pragma once

#include <host/core/Dictionary.h>
#include <host/core/Text.h>

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace Korin::Games::Sdk::Util {

/// A diagnostic trace, and the functions that make a text fit for a log. The trace is written only by builds that
/// define KORIN_DEEP_LOGS.
class KorinDeepLog {
public:
    static constexpr std::string_view Tag = "[KORIN_DEEP_LOG]";

    static bool IsEnabled();
    static void LogEnabledWarningIfNeeded();
    static void Log(std::string_view stage, std::string_view detail = {}, std::string_view memberName = {},
                    std::string_view filePath = {}, std::int32_t lineNumber = 0);
    static void LogFromJavaScript(std::string_view text);

    /// Cuts `value` to `maxLength` UTF-16 units, never within a character (a flag or an emoji sequence is one), and
    /// then says how long it was.
    static std::string TruncateForLog(const Host::Text& value, std::int32_t maxLength);

    /// "{name=value, ...}", with the values of credentials masked.
    static std::string FormatRequestHeaders(const Host::Dictionary<std::vector<std::string>>& headers);
    static std::string FormatResponseHeaders(const Host::Dictionary<std::string>& headers);
};

struct DeepLogCounter {
    std::int32_t Value = 0;

    void Increment() { ++Value; }
};

} // namespace Korin::Games::Sdk::Util
