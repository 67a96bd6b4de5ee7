#include <host/core/DateTime.h>

#include <date/date.h>

#include <algorithm>
#include <numeric>
#include <sstream>

namespace Host {
namespace {

struct Piece {
    date::fields<std::chrono::nanoseconds> Fields;
    std::chrono::minutes Offset{};
};

/// Takes exactly `count` digits from the front of `text`.
std::optional<int> TakeDigits(std::string_view& text, std::size_t count) {
    const auto digits = text.substr(0, count);
    if (digits.size() != count || !std::ranges::all_of(digits, [](char c) { return c >= '0' && c <= '9'; })) {
        return std::nullopt;
    }
    text.remove_prefix(count);
    return std::accumulate(digits.begin(), digits.end(), 0, [](int value, char c) { return value * 10 + (c - '0'); });
}

enum class Reading { Read, Refused, Unsure };

bool IsSpace(char c) {
    return c == ' ' || (c >= '\t' && c <= '\r');
}

/// Reads `format` from the front of `text` as the date library would, where that is plain: each field with all its
/// digits and a value in range, one blank where the format has a space, the literals as they stand. Refused only where
/// the library refuses too; for anything else that it might read otherwise, Unsure.
Reading ReadPlainly(std::string_view& text, std::string_view format, Piece& piece) {
    int year = 0;
    int month = 0;
    int day = 0;
    bool hasDay = false;
    std::chrono::nanoseconds time{};
    std::size_t at = 0;
    for (std::size_t next = 0; next < format.size(); ++next) {
        if (format[next] == ' ') {
            // The library takes any run of white space here, or none.
            if (at < text.size() && IsSpace(text[at])) {
                if (text[at] != ' ' || (at + 1 < text.size() && IsSpace(text[at + 1]))) {
                    return Reading::Unsure;
                }
                ++at;
            }
            continue;
        }
        if (format[next] != '%') {
            if (at == text.size() || text[at] != format[next]) {
                return Reading::Refused;
            }
            ++at;
            continue;
        }
        const char field = format[++next];
        auto rest = text.substr(at);
        // It might read fewer digits, or a sign; seconds go on with more digits or a fraction.
        const auto value = TakeDigits(rest, field == 'Y' ? 4 : 2);
        const bool goesOn = !rest.empty() && ((rest[0] >= '0' && rest[0] <= '9') || rest[0] == '.');
        if (!value || (field == 'S' && goesOn) || (field == 'H' && *value > 23) ||
            ((field == 'M' || field == 'S') && *value > 59)) {
            return Reading::Unsure;
        }
        at = text.size() - rest.size();
        switch (field) {
        case 'Y':
            year = *value;
            hasDay = true;
            break;
        case 'm':
            month = *value;
            break;
        case 'd':
            day = *value;
            break;
        case 'H':
            time += std::chrono::hours(*value);
            break;
        case 'M':
            time += std::chrono::minutes(*value);
            break;
        case 'S':
            time += std::chrono::seconds(*value);
            break;
        default:
            return Reading::Unsure;
        }
    }
    if (hasDay) {
        piece.Fields.ymd = date::year(year) / month / day;
        if (!piece.Fields.ymd.ok()) {
            return Reading::Unsure;
        }
    }
    piece.Fields.tod = date::hh_mm_ss<std::chrono::nanoseconds>(time);
    text.remove_prefix(at);
    return Reading::Read;
}

/// Takes from the front of `text` what the first format that fits describes.
std::optional<Piece> Take(std::string_view& text, std::initializer_list<const char*> formats) {
    // One stream for all the formats, and none for a plain text: making a stream and giving it a locale cost more than
    // reading a date.
    std::optional<std::istringstream> stream;
    for (const char* format : formats) {
        Piece piece;
        const auto reading = ReadPlainly(text, format, piece);
        if (reading == Reading::Read) {
            return piece;
        }
        if (reading == Reading::Refused) {
            continue;
        }
        if (!stream) {
            stream.emplace().imbue(std::locale::classic());
        }
        stream->clear();
        stream->str(std::string(text));
        if (date::from_stream(*stream, format, piece.Fields, static_cast<std::string*>(nullptr), &piece.Offset)) {
            text.remove_prefix(text.size() - static_cast<std::size_t>(stream->rdbuf()->in_avail()));
            return piece;
        }
    }
    return std::nullopt;
}

/// Takes an offset: "+09:00", "+9:00", "+0900" or "+09". It is not left to the date library, which negates the hours
/// that it failed to read after a minus, as in "-2-", and so overflows.
std::optional<std::chrono::minutes> TakeOffset(std::string_view& text) {
    const bool isNegative = text.starts_with('-');
    if (!isNegative && !text.starts_with('+')) {
        return std::nullopt;
    }
    text.remove_prefix(1);
    const auto colon = text.find(':');
    const std::size_t hourDigits = colon == std::string_view::npos ? 2 : colon;
    const auto hours = hourDigits == 1 || hourDigits == 2 ? TakeDigits(text, hourDigits) : std::nullopt;
    if (!hours) {
        return std::nullopt;
    }
    if (colon != std::string_view::npos) {
        text.remove_prefix(1);
    }
    const auto minutes = colon == std::string_view::npos && text.empty() ? std::optional(0) : TakeDigits(text, 2);
    if (!minutes) {
        return std::nullopt;
    }
    const auto offset = std::chrono::hours(*hours) + std::chrono::minutes(*minutes);
    return isNegative ? -offset : offset;
}

std::optional<std::chrono::minutes> TakeZone(std::string_view& text) {
    if (Take(text, {" Z", " UTC", " GMT"})) {
        return std::chrono::minutes(0);
    }
    text.remove_prefix(std::min(text.size(), text.find_first_not_of(" \t\r\n")));
    return TakeOffset(text);
}

/// Whether what follows the second colon starts with at most two digits. The date library reads up to twelve digits
/// of seconds, and its nanoseconds overflow with ten of them.
bool HasShortSeconds(std::string_view text) {
    const auto first = text.find(':');
    const auto second = first == std::string_view::npos ? first : text.find(':', first + 1);
    const auto seconds = second == std::string_view::npos ? std::string_view() : text.substr(second + 1);
    return std::min(seconds.find_first_not_of("0123456789"), seconds.size()) <= 2;
}

std::string_view Trimmed(std::string_view text) {
    constexpr std::string_view blanks = " \t\r\n";
    text.remove_prefix(std::min(text.size(), text.find_first_not_of(blanks)));
    return text.substr(0, text.find_last_not_of(blanks) + 1);
}

} // namespace

std::optional<Instant> ParseDateTime(std::string_view text) {
    text = Trimmed(text);
    const auto day = Take(text, {"%Y/%m/%d", "%Y-%m-%d", "%Y年%m月%d日"});
    if (!day || !day->Fields.ymd.ok() || day->Fields.ymd.year() < date::year(1)) {
        return std::nullopt;
    }
    Instant wallClock = date::sys_days(day->Fields.ymd);

    if (!HasShortSeconds(text)) {
        return std::nullopt;
    }
    if (const auto time = Take(text, {"T%H:%M:%S", " %H:%M:%S", "T%H:%M", " %H:%M"})) {
        if (!time->Fields.tod.in_conventional_range()) {
            return std::nullopt;
        }
        wallClock += std::chrono::floor<std::chrono::milliseconds>(time->Fields.tod.to_duration());
    }
    if (text.empty()) {
        // The offset belongs to the moment that is being looked for, so a first guess at that moment is refined.
        return wallClock - Clock::UtcOffsetAt(wallClock - Clock::UtcOffsetAt(wallClock));
    }
    const auto offset = TakeZone(text);
    if (!offset || !text.empty() || std::chrono::abs(*offset) > std::chrono::hours(14)) {
        return std::nullopt;
    }
    return wallClock - *offset;
}

} // namespace Host
