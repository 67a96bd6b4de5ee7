#include <backends/sdl/Bitmaps.h>
#include <backends/sdl/ImageDecoder.h>
#include <backends/sdl/SdlHandle.h>
#include <host/core/Format.h>

#include <SDL_image.h>
#include <pugixml.hpp>

#include <algorithm>
#include <array>
#include <atomic>
#include <charconv>
#include <cmath>
#include <optional>

namespace Backends {
namespace {

namespace Ui = Host::Ui;

constexpr std::size_t MaxFileBytes = std::size_t{32} << 20;
constexpr std::size_t MaxSvgBytes = std::size_t{256} << 10;

struct Size {
    int Width = 0;
    int Height = 0;
};

/// The size in whole pixels, as the rasteriser rounds it too.
Size CheckedSize(double width, double height) {
    constexpr int MaxSide = Ui::GraphicsPort::MaxTextureSide;
    width = std::ceil(width);
    height = std::ceil(height);
    if (!(width >= 1 && width <= MaxSide && height >= 1 && height <= MaxSide)) {
        throw GraphicsError(
            Host::Format("The image is {0} x {1} pixels; a side must be 1 to {2}.", width, height, MaxSide));
    }
    return {static_cast<int>(width), static_cast<int>(height)};
}

std::uint32_t BigEndianAt(std::string_view bytes, std::size_t offset, std::size_t length) {
    if (offset + length > bytes.size()) {
        throw GraphicsError("The image is cut short.");
    }
    std::uint32_t value = 0;
    for (const char byte : bytes.substr(offset, length)) {
        value = value << 8 | static_cast<std::uint8_t>(byte);
    }
    return value;
}

void CheckPng(std::string_view bytes) {
    CheckedSize(BigEndianAt(bytes, 16, 4), BigEndianAt(bytes, 20, 4));
    if (bytes.substr(12, 4) != "IHDR") {
        throw GraphicsError("The PNG image has no header.");
    }
}

/// The offset of the segment that gives the picture's size.
std::size_t FindJpegFrame(std::string_view bytes) {
    for (std::size_t offset = 2;;) {
        const auto marker = BigEndianAt(bytes, offset, 2);
        if (marker == 0xFFFF) {
            ++offset;
        } else if (marker < 0xFFC0 || (marker >= 0xFFD0 && marker <= 0xFFDA)) {
            throw GraphicsError("The JPEG image has no frame header.");
        } else if (marker <= 0xFFCF && marker != 0xFFC4 && marker != 0xFFCC) {
            return offset;
        } else {
            offset += 2 + BigEndianAt(bytes, offset + 2, 2);
        }
    }
}

void CheckJpeg(std::string_view bytes) {
    const auto frame = FindJpegFrame(bytes);
    CheckedSize(BigEndianAt(bytes, frame + 7, 2), BigEndianAt(bytes, frame + 5, 2));
    // The decoder would fill in the missing part with grey.
    if (bytes.find("\xFF\xD9", frame) == std::string_view::npos) {
        throw GraphicsError("The image is cut short.");
    }
}

// The sides of an SVG picture are read below as the rasteriser reads them, in single precision as it does, so that a
// texture has the size at which its picture is drawn, and a picture is refused only where it would not be drawn.

/// Where the digits from `offset` on end.
std::size_t EndOfDigits(std::string_view text, std::size_t offset) {
    return std::min(text.find_first_not_of("0123456789", offset), text.size());
}

/// Past the sign at `offset`, if one stands there.
std::size_t EndOfSign(std::string_view text, std::size_t offset) {
    return offset < text.size() && (text[offset] == '+' || text[offset] == '-') ? offset + 1 : offset;
}

/// The digits from `from` to `to` as a number, negative where a minus sign stands just before them. More than 300
/// digits read as 0.
double Decimal(std::string_view text, std::size_t from, std::size_t to) {
    double value = 0;
    std::from_chars(text.data() + from, text.data() + to, value);
    return from > 0 && text[from - 1] == '-' ? -value : value;
}

struct Number {
    float Value = 0;
    /// The text after the number.
    std::string_view Rest;
};

/// A number at the very start of the text, as the rasteriser reads one: a sign, digits with or without a point, and
/// an exponent whose digits may be missing. Nothing may come before it, not even a blank. It multiplies the digits by
/// the power of ten, so that 1e-400 is 0 to it, and 0e400 (nothing times infinity) a side that it refuses.
std::optional<Number> ReadNumber(std::string_view text) {
    const auto digits = EndOfSign(text, 0);
    const auto point = EndOfDigits(text, digits);
    const auto end = point < text.size() && text[point] == '.' ? EndOfDigits(text, point + 1) : point;
    if (const bool hasDigits = point > digits || end > point + 1; !hasDigits) {
        return std::nullopt;
    }
    auto next = end;
    double exponent = 0;
    // The e of a length in em or ex is its unit.
    if (const auto after = text.substr(end);
        (after.starts_with('e') || after.starts_with('E')) && !after.starts_with("em") && !after.starts_with("ex")) {
        const auto exponentDigits = EndOfSign(text, end + 1);
        next = EndOfDigits(text, exponentDigits);
        exponent = Decimal(text, exponentDigits, next);
    }
    return Number{static_cast<float>(Decimal(text, digits, end) * std::pow(10.0, exponent)), text.substr(next)};
}

/// A side or a font size in pixels, at 96 to the inch. The unit is the two letters right after the number, and an
/// unknown one is a pixel. Text that does not start with a number is 0, and so is a percentage, since the picture is
/// not a part of anything; the rasteriser then takes the side from the viewBox. An em is the font size given before.
float LengthOf(std::string_view text, float fontSize) {
    const auto number = ReadNumber(text);
    if (!number) {
        return 0;
    }
    const float value = number->Value;
    const auto unit = number->Rest.substr(0, 2);
    if (unit == "em") {
        return value * fontSize;
    }
    if (unit == "ex") {
        return value * fontSize * 0.52F;
    }
    if (unit.starts_with('%')) {
        return value * 0; // Not simply 0: an infinite percentage is no side at all, and the picture is refused.
    }
    constexpr float Dpi = 96;
    constexpr std::pair<std::string_view, float> PerInch[] = {
        {"in", 1}, {"cm", 2.54F}, {"mm", 25.4F}, {"pt", 72}, {"pc", 6}};
    const auto inches = std::ranges::find(PerInch, unit, &std::pair<std::string_view, float>::first);
    return inches == std::end(PerInch) ? value : value / inches->second * Dpi;
}

/// The width and height of a viewBox: its third and fourth numbers, each followed by any blanks, commas or percent
/// signs. Where the rasteriser finds no number it reads 0 and moves on from the same place, so that one blank before
/// the first number makes the width 0 and the height the given width.
std::pair<float, float> ViewBoxSides(std::string_view text) {
    std::array<float, 4> numbers{};
    for (float& value : numbers) {
        if (const auto number = ReadNumber(text)) {
            value = number->Value;
            text = number->Rest;
        }
        text.remove_prefix(std::min(text.find_first_not_of(" \t\n\v\f\r,%"), text.size()));
    }
    return {numbers[2], numbers[3]};
}

Size SvgSize(std::string_view bytes) {
    pugi::xml_document document;
    // The values stay as they are written, since the rasteriser decodes no character references either.
    if (bytes.size() > MaxSvgBytes || !document.load_buffer(bytes.data(), bytes.size(), pugi::parse_minimal) ||
        !document.child("svg")) {
        throw GraphicsError("The bytes are not a PNG, a JPEG or a small SVG image.");
    }
    // The rasteriser never gets to the end of a long line of tiny dashes.
    if (bytes.find("stroke-dasharray") != std::string_view::npos) {
        throw GraphicsError("An SVG image may not have dashed strokes.");
    }
    // The attributes are read in turn: a font size counts for the sides after it, and the last of two alike holds.
    float fontSize = 0;
    float width = 0;
    float height = 0;
    std::pair<float, float> viewBox;
    for (const auto attribute : document.child("svg").attributes()) {
        const std::string_view name = attribute.name();
        const std::string_view value = attribute.value();
        if (name == "font-size") {
            fontSize = LengthOf(value, fontSize);
        } else if (name == "width") {
            width = LengthOf(value, fontSize);
        } else if (name == "height") {
            height = LengthOf(value, fontSize);
        } else if (name == "viewBox") {
            viewBox = ViewBoxSides(value);
        }
    }
    // Where the viewBox gives no side either, the rasteriser measures the shapes, which is not done here: such a
    // picture is refused.
    return CheckedSize(width == 0 ? viewBox.first : width, height == 0 ? viewBox.second : height);
}

template <class Load>
Ui::Bitmap ReadPixels(std::string_view bytes, Load load) {
    const SdlHandle<SDL_RWops> stream(SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size())));
    return ToBitmap(*Own(stream ? load(stream.get()) : nullptr, "Cannot decode the image"));
}

class PixelTexture final : public Ui::Texture {
public:
    explicit PixelTexture(Ui::Bitmap bitmap) : _bitmap(std::move(bitmap)) {}

    int Width() const override { return _bitmap.Width; }
    int Height() const override { return _bitmap.Height; }
    Ui::Bitmap Rasterize(int width, int height) const override { return Resized(_bitmap, width, height); }

private:
    Ui::Bitmap _bitmap;
};

class SvgTexture final : public Ui::Texture {
public:
    SvgTexture(std::string_view source, Trial trial) : _size(SvgSize(source)), _source(source) {
        if (trial == Trial::DrawVectors) {
            Draw(1, 1);
        }
    }

    int Width() const override { return _size.Width; }
    int Height() const override { return _size.Height; }

    Ui::Bitmap Rasterize(int width, int height) const override {
        if (!_isRefused) {
            try {
                return Draw(width, height);
            } catch (const GraphicsError&) {
                // The rasteriser loses a little memory each time that it refuses.
                _isRefused = true;
            }
        }
        return {width, height, std::vector<std::uint8_t>(std::size_t{4} * width * height)};
    }

private:
    Ui::Bitmap Draw(int width, int height) const {
        // The loader keeps the proportions, fits the picture into the size it is given and rounds up. Drawing larger
        // and shrinking hides the part of a pixel that this adds.
        const int factor = std::max(width, height) <= 512 ? 3 : 1;
        const auto load = [&](SDL_RWops* stream) {
            return IMG_LoadSizedSVG_RW(stream, factor * width, factor * height);
        };
        return Resized(ReadPixels(_source, load), width, height);
    }

    Size _size;
    std::string _source;
    mutable std::atomic<bool> _isRefused = false;
};

} // namespace

Ui::TexturePtr DecodeImage(std::string_view bytes, Trial trial) {
    if (bytes.size() > MaxFileBytes) {
        throw GraphicsError("The image file is too large.");
    }
    if (bytes.starts_with("\x89PNG\r\n\x1A\n")) {
        CheckPng(bytes);
        return std::make_shared<PixelTexture>(ReadPixels(bytes, IMG_LoadPNG_RW));
    }
    if (bytes.starts_with("\xFF\xD8")) {
        CheckJpeg(bytes);
        return std::make_shared<PixelTexture>(ReadPixels(bytes, IMG_LoadJPG_RW));
    }
    return std::make_shared<SvgTexture>(bytes, trial);
}

Ui::TextureResult TryDecodeImage(std::string_view bytes, Trial trial) {
    try {
        return {.Texture = DecodeImage(bytes, trial)};
    } catch (const std::exception& error) {
        return {.Error = error.what()};
    }
}

} // namespace Backends
