#pragma once

#include <host/ui/Color.h>
#include <host/ui/GraphicsPort.h>

namespace Host::Ui {

struct TextStyle {
    Ui::Font Font;
    /// Absent for the label's own colour.
    std::optional<Ui::Color> Color{};

    bool operator==(const TextStyle&) const = default;
};

struct StyledCharacter {
    char32_t Code = 0;
    TextStyle Style;
};

inline constexpr std::size_t MaxTextLength = 20'000;
inline constexpr float MaxFontSize = 400;

/// Reads text that may come from anywhere, with or without the tags <b>, <size=N> and <color=#RRGGBB>.
///
/// An unknown or malformed tag is shown as it stands, an unclosed one lasts to the end, and an end tag without a start
/// is dropped. Sizes are held to `MaxFontSize`, and the text to `MaxTextLength` characters. Bytes that are not UTF-8
/// become U+FFFD. The only control character in the result is the line feed.
std::vector<StyledCharacter> ReadRichText(std::string_view text, Font font, bool hasTags);

} // namespace Host::Ui
