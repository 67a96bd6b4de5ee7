#include <host/core/DateTime.h>
#include <host/core/Errors.h>
#include <host/core/Format.h>
#include <host/core/Log.h>
#include <korin/common/DateUtility.h>

#include <charconv>

namespace Korin::Games::Sdk::Util {
namespace {

namespace chrono = std::chrono;

constexpr std::string_view Digits = "0123456789";
constexpr std::string_view Letters = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz";

template <class Duration>
void RequireOnCalendar(chrono::sys_time<Duration> moment) {
    if (moment < chrono::sys_days(chrono::year(1) / 1 / 1) || moment >= chrono::sys_days(chrono::year(10000) / 1 / 1)) {
        throw Host::ArgumentError("The date lies outside the years 1 to 9999.");
    }
}

/// Takes the longest run of `characters` from the front of `text`.
std::string_view TakeRun(std::string_view& text, std::string_view characters) {
    const auto run = text.substr(0, text.find_first_not_of(characters));
    text.remove_prefix(run.size());
    return run;
}

bool TakeMark(std::string_view& text, char mark) {
    const bool isThere = text.starts_with(mark);
    text.remove_prefix(isThere ? 1 : 0);
    return isThere;
}

/// Takes a count with its unit, such as "12M"; 0 when the text goes on with anything else. Counts have 32 bits, so no
/// sum of them overflows. Seconds may have a fraction, which no date shows.
std::int64_t TakeCount(std::string_view& text, char unit) {
    auto rest = text;
    const auto digits = TakeRun(rest, Digits);
    if (unit == 'S' && TakeMark(rest, '.') && TakeRun(rest, Digits).empty()) {
        return 0; // A point needs digits after it.
    }
    std::int32_t count = 0;
    if (!TakeMark(rest, unit) ||
        std::from_chars(digits.data(), digits.data() + digits.size(), count).ec != std::errc()) {
        return 0;
    }
    text = rest;
    return count;
}

chrono::seconds ParseDuration(std::string_view text) {
    // White space around a duration does not count, and within it is an error.
    constexpr std::string_view Blanks = " \t\n\r";
    const auto first = std::min(text.find_first_not_of(Blanks), text.size());
    const auto trimmed = text.substr(first, text.find_last_not_of(Blanks) + 1 - first);
    auto rest = trimmed;
    const bool isNegative = TakeMark(rest, '-');
    const bool isMarked = TakeMark(rest, 'P');
    const auto years = TakeCount(rest, 'Y');
    const auto months = TakeCount(rest, 'M');
    const auto days = (years + months / 12) * 365 + months % 12 * 30 + TakeCount(rest, 'D');
    auto seconds = days * 86400;
    if (TakeMark(rest, 'T')) {
        seconds += TakeCount(rest, 'H') * 3600;
        seconds += TakeCount(rest, 'M') * 60;
        seconds += TakeCount(rest, 'S');
    }
    if (!isMarked || !rest.empty() || trimmed.ends_with('P') || trimmed.ends_with('T')) {
        throw Host::ArgumentError(Host::Format("'{0}' is not a valid duration.", text));
    }
    return chrono::seconds(isNegative ? -seconds : seconds);
}

using Match = std::array<std::string_view, DateUtility::NUM_OF_GROUPS_WHEN_FOUND>;

/// The matches of `REGEX_DURATION_STRING`: the whole of each, its count and its unit.
std::vector<Match> FindPeriods(std::string_view text) {
    std::vector<Match> matches;
    for (std::size_t start = 0; (start = text.find_first_of("Pp")) != std::string_view::npos;) {
        const auto candidate = text.substr(start);
        text = candidate.substr(1);
        const auto count = TakeRun(text, Digits);
        if (const auto unit = count.empty() ? "" : TakeRun(text, Letters); !unit.empty()) {
            matches.push_back({candidate.substr(0, candidate.size() - text.size()), count, unit});
        }
    }
    return matches;
}

} // namespace

std::string DateUtility::ConvertDateTimeOffsetToString(Host::Instant dateTime) {
    RequireOnCalendar(dateTime);
    const chrono::year_month_day date(chrono::floor<chrono::days>(dateTime + Host::Clock::UtcOffsetAt(dateTime)));
    return Host::Format("{0:04}/{1}/{2}", static_cast<int>(date.year()), static_cast<unsigned>(date.month()),
                        static_cast<unsigned>(date.day()));
}

std::string DateUtility::ConvertUnixTimeToDateTimeString(std::int64_t unixTime) {
    const chrono::sys_seconds moment{chrono::seconds(unixTime)};
    RequireOnCalendar(moment); // Before it is multiplied into milliseconds.
    return ConvertDateTimeOffsetToString(moment);
}

Host::Text DateUtility::ConvertW3CXmlSchemaTimeDurationStringToDateTimeString(const Host::Text& duration) {
    if (!duration) {
        return std::nullopt;
    }
    try {
        const auto now = chrono::floor<chrono::seconds>(Host::Clock::Now().time_since_epoch());
        return ConvertUnixTimeToDateTimeString((now + ParseDuration(*duration)).count());
    } catch (const Host::ArgumentError& error) {
        Host::Log::Error(Host::Format("DateUtility.Parse | {0}", error.what()));
        return std::nullopt;
    }
}

Host::Text DateUtility::ConvertW3CXmlSchemaTimeDurationStringToUserDisplayString(const Host::Text& duration) {
    const auto text = Host::OrEmpty(duration);
    const auto matches = FindPeriods(text);
    if (matches.size() != NUM_OF_MATCHES_WHEN_FOUND) {
        return std::nullopt;
    }
    const auto word = ConvertDurationUnitStringToUserDisplayPostfix(matches.front()[DURATION_UNIT_GROUP_INDEX]);
    return word ? Host::Text(std::string(matches.front()[DURATION_COUNT_GROUP_INDEX]) + *word) : std::nullopt;
}

Host::Text DateUtility::ConvertDurationUnitStringToUserDisplayPostfix(std::string_view unit) {
    for (const auto& [key, word] : DURATION_STRING_POSTFIX_FOR_USER_DICTIONARY) {
        if (Host::EqualsIgnoringCase(key, unit)) {
            return std::string(word);
        }
    }
    return std::nullopt;
}

std::int64_t DateUtility::GetStringToUnixTimestamp(const Host::Text& time) {
    if (time == "") {
        return 0;
    }
    const auto moment = time ? Host::ParseDateTime(*time) : std::nullopt;
    if (!moment) {
        throw Host::ArgumentError(Host::Format("'{0}' is not a valid date and time.", time));
    }
    return chrono::duration_cast<chrono::seconds>(moment->time_since_epoch()).count();
}

} // namespace Korin::Games::Sdk::Util
