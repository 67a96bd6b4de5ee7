#pragma once

#include <host/core/Clock.h>

#include <optional>
#include <string_view>

namespace Host {

/// Reads a date, year first ("2024/1/31", "2024-01-31", "2024年1月31日"), that a time of day ("23:59", "T23:59:59.5")
/// and a zone ("Z", "+09:00", "+0900") may follow. Without a zone it is the device's local time. Absent for any other
/// text.
std::optional<Instant> ParseDateTime(std::string_view text);

} // namespace Host
