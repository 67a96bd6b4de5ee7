#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace Testing {

/// Writes PNG files of any colour type and depth, with chunks as the caller gives them, so that a test can make the
/// picture it needs: a broken one too. The pixels are stored uncompressed.
struct PngFile {
    enum ColorType : std::uint8_t { Grey = 0, Rgb = 2, Palette = 3, GreyAlpha = 4, Rgba = 6 };

    int Width = 1;
    int Height = 1;
    ColorType Color = Rgb;
    int Depth = 8;
    bool IsInterlaced = false;
    /// The samples of the pixel at x, y: one for grey and palette, two for grey and alpha, three for RGB, four for
    /// RGBA, each below 2 to the depth.
    std::function<std::vector<std::uint16_t>(int x, int y)> Samples = [](int, int) {
        return std::vector<std::uint16_t>{0, 0, 0};
    };
    /// Whole chunks, as `Chunk` makes them, before and after the pixels.
    std::string BeforePixels{};
    std::string AfterPixels{};

    /// A chunk of that type with a right length and CRC.
    static std::string Chunk(std::string_view type, std::string_view data);
    static std::string BigEndian(std::uint32_t value, int bytes = 4);

    std::string Bytes() const;
};

} // namespace Testing
