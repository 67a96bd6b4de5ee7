#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace Testing {

/// The points that a text such as "5,000 pt利用可能", "300pt/1か月" or "初回割引価格 100pt / 1か月" names, as a player
/// reads them: the number before "pt". None where the text names no points, as a free trial's does.
std::optional<std::int64_t> PointsIn(std::string_view text);

/// What the order dialog asks the player to pay, as it shows it: with a coupon, the amount after the discount. Raises
/// a `UiDriverError` when the dialog is not shown.
std::string OrderTotalText();

} // namespace Testing
