#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

namespace Host::Ui {

/// Each channel runs from 0 to 255. The colours are not multiplied by the alpha.
struct Color {
    std::uint8_t R = 0;
    std::uint8_t G = 0;
    std::uint8_t B = 0;
    std::uint8_t A = 255;

    bool operator==(const Color&) const = default;
};

/// A colour as a game states it: each channel from 0 to 1.
struct FloatColor {
    float R = 0;
    float G = 0;
    float B = 0;
    float A = 0;

    bool operator==(const FloatColor&) const = default;
};

/// Rounds each channel to the nearest of 256 steps. A channel above 1 gives 255; one below 0, or not a number, gives 0.
Color ToColor(const FloatColor& color);

inline constexpr Color White{255, 255, 255, 255};
inline constexpr Color Black{0, 0, 0, 255};
inline constexpr Color Transparent{0, 0, 0, 0};

/// Reads #RGB, #RGBA, #RRGGBB or #RRGGBBAA. Absent for anything else.
std::optional<Color> ParseHtmlColor(std::string_view text);

} // namespace Host::Ui
