#include <host/ui/Color.h>

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>

namespace Host::Ui {

std::optional<Color> ParseHtmlColor(std::string_view text) {
    if (!text.starts_with('#')) {
        return std::nullopt;
    }
    text.remove_prefix(1);
    const std::size_t digits = text.size() <= 4 ? 1 : 2;
    const std::size_t count = text.size() / digits;
    if (text.size() % digits != 0 || count < 3 || count > 4) {
        return std::nullopt;
    }
    std::array<std::uint8_t, 4> channels{0, 0, 0, 255};
    for (std::size_t i = 0; i < count; ++i) {
        const char* first = text.data() + i * digits;
        if (std::from_chars(first, first + digits, channels[i], 16).ptr != first + digits) {
            return std::nullopt;
        }
        channels[i] *= digits == 1 ? 0x11 : 1;
    }
    return Color{channels[0], channels[1], channels[2], channels[3]};
}

Color ToColor(const FloatColor& color) {
    const auto step = [](float channel) {
        // A channel that is not a number fails the test.
        return static_cast<std::uint8_t>(channel > 0 ? std::lround(std::min(channel, 1.0F) * 255) : 0);
    };
    return {step(color.R), step(color.G), step(color.B), step(color.A)};
}

} // namespace Host::Ui
