#pragma once

#include <host/core/Clock.h>
#include <host/core/Text.h>

#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <utility>

namespace Korin::Games::Sdk::Util {

/// The dates and periods that the dialogs show. A date is written "yyyy/M/d" in the device's time zone, whatever its
/// language; one outside the years 1 to 9999 raises `Host::ArgumentError`.
class DateUtility {
public:
    static std::string ConvertDateTimeOffsetToString(Host::Instant dateTime);
    static std::string ConvertUnixTimeToDateTimeString(std::int64_t unixTime);

    /// The date that lies an XML Schema duration ("P1Y2M3DT4H") from now. A year counts 365 days and a month 30.
    /// A duration that is malformed, or leads off the calendar, is logged and gives nothing.
    static Host::Text ConvertW3CXmlSchemaTimeDurationStringToDateTimeString(const Host::Text& duration);

    /// "P3M" as "3か月". Absent unless the text holds `REGEX_DURATION_STRING` exactly once, with a known unit.
    static Host::Text ConvertW3CXmlSchemaTimeDurationStringToUserDisplayString(const Host::Text& duration);

    /// The unix seconds of a text that `Host::ParseDateTime` reads, and 0 for the empty text. Any other text, or an
    /// absent one, raises `Host::ArgumentError`.
    static std::int64_t GetStringToUnixTimestamp(const Host::Text& time);

    static constexpr std::string_view REGEX_DURATION_STRING = "[Pp]([0-9]+)([A-Za-z]+)";
    static constexpr std::size_t NUM_OF_MATCHES_WHEN_FOUND = 1;
    static constexpr std::size_t NUM_OF_GROUPS_WHEN_FOUND = 3;
    static constexpr std::size_t DURATION_COUNT_GROUP_INDEX = 1;
    static constexpr std::size_t DURATION_UNIT_GROUP_INDEX = 2;
    static constexpr std::array<std::pair<std::string_view, std::string_view>, 4>
        DURATION_STRING_POSTFIX_FOR_USER_DICTIONARY{{{"D", "日"}, {"W", "週間"}, {"M", "か月"}, {"Y", "年"}}};

private:
    static Host::Text ConvertDurationUnitStringToUserDisplayPostfix(std::string_view unit);
};

} // namespace Korin::Games::Sdk::Util
