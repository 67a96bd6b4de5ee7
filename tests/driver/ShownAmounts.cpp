/*
 * Reads amounts from the dialogs' texts as a player sees them, either by parsing the points out of
 * a text or by choosing the order dialog's label that holds the total.
 */
#include "tests/driver/ShownAmounts.h"

#include "tests/driver/DialogNames.h"
#include "tests/driver/UiDriver.h"

namespace Testing {

// For "5,000 pt" the cut at the unit and the loss of the space leave "5,000", and skipping the
// comma gives 5000. Only the first "pt" counts. The result stays empty until a digit is met, so a
// unit without a number is no zero.
std::optional<std::int64_t> PointsIn(std::string_view text) {
    const auto unit = text.find("pt");
    if (unit == std::string_view::npos) {
        return std::nullopt;
    }
    auto number = text.substr(0, unit);
    while (number.ends_with(' ')) {
        number.remove_suffix(1);
    }
    // The number ends at its unit, and its digits may be grouped by commas.
    const auto before = number.find_last_not_of("0123456789,");
    number.remove_prefix(before == std::string_view::npos ? 0 : before + 1);
    std::optional<std::int64_t> points;
    for (const char character : number) {
        if (character != ',') {
            points = points.value_or(0) * 10 + (character - '0');
        }
    }
    return points;
}

std::string OrderTotalText() {
    const bool hasCoupon = UiDriver::IsShown(Dialogs::Order, "_couponTotalInfo");
    return UiDriver::TextOf(Dialogs::Order, hasCoupon ? "_couponTotalText[2]" : "_productPoint");
}

} // namespace Testing
