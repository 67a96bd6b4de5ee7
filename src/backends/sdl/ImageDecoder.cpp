#include <backends/sdl/Bitmaps.h>
#include <backends/sdl/ImageDecoder.h>
#include <backends/sdl/RasterDecoder.h>
#include <backends/sdl/SdlHandle.h>
#include <host/core/Format.h>

#include <SDL_image.h>
#include <pugixml.hpp>

#include <algorithm>
#include <array>
#include <atomic>
#include <cmath>
#include <limits>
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
    // Plus zero, so that a side just under 0 is told as 0, not -0.
    width = std::ceil(width) + 0.0;
    height = std::ceil(height) + 0.0;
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

/// A side or a font size as the rasteriser holds it: a double that rounds to beyond a float's range is an infinite one.
float ToFloat(double value) {
    constexpr double Overflows = 0x1.ffffffp+127; // Halfway from the largest float to the next power of two.
    return std::abs(value) >= Overflows ? static_cast<float>(std::copysign(HUGE_VAL, value))
                                        : static_cast<float>(value);
}

/// Whole digits at the start of the text, and where they end. Past the largest 64-bit number the value stays there.
std::pair<double, std::size_t> Digits(std::string_view text) {
    constexpr std::uint64_t Largest = std::numeric_limits<std::int64_t>::max();
    std::uint64_t value = 0;
    std::size_t end = 0;
    for (; end < text.size() && text[end] >= '0' && text[end] <= '9'; ++end) {
        const auto digit = static_cast<std::uint64_t>(text[end] - '0');
        value = value > (Largest - digit) / 10 ? Largest : value * 10 + digit;
    }
    return {static_cast<double>(value), end};
}

/// The sign at the start, if one stands there, and the text after it.
std::pair<double, std::string_view> Sign(std::string_view text) {
    if (text.starts_with('+') || text.starts_with('-')) {
        return {text.front() == '-' ? -1 : 1, text.substr(1)};
    }
    return {1, text};
}

/// The value of a number's text as the rasteriser takes it: whole digits and a fraction, each read up to the largest
/// 64-bit number, times a power of ten; no digits before or after the point make it 0, whatever follows.
double ValueOf(std::string_view text) {
    const auto [sign, magnitude] = Sign(text);
    text = magnitude;
    auto [value, whole] = Digits(text);
    text.remove_prefix(whole);
    std::size_t fraction = 0;
    if (text.starts_with('.')) {
        const auto [digits, end] = Digits(text.substr(1));
        value += digits / std::pow(10.0, static_cast<double>(end));
        fraction = end;
        text.remove_prefix(1 + end);
    }
    if (whole == 0 && fraction == 0) {
        return 0;
    }
    if (text.starts_with('e') || text.starts_with('E')) {
        const auto [exponentSign, rest] = Sign(text.substr(1));
        if (const auto [exponent, end] = Digits(rest); end > 0) {
            value *= std::pow(10.0, exponentSign * exponent);
        }
    }
    return sign * value;
}

struct Number {
    float Value = 0;
    /// The text after the number.
    std::string_view Rest;
};

/// A number at the very start of the text, as the rasteriser reads one: a sign, digits, a point and digits, and an
/// exponent (an e that is not that of em or ex, a sign and digits), each taken where it stands, so that a lone sign,
/// point or e is taken too, as 0. Nothing may come before it, not even a blank. Only its first 63 characters count.
Number ReadNumber(std::string_view text) {
    const auto isDigit = [&](std::size_t at) { return at < text.size() && text[at] >= '0' && text[at] <= '9'; };
    const auto isAmong = [&](std::size_t at, std::string_view characters) {
        return at < text.size() && characters.find(text[at]) != std::string_view::npos;
    };
    std::size_t end = isAmong(0, "+-") ? 1 : 0;
    const auto skipDigits = [&] {
        while (isDigit(end)) {
            ++end;
        }
    };
    skipDigits();
    if (isAmong(end, ".")) {
        ++end;
        skipDigits();
    }
    if (isAmong(end, "eE") && !isAmong(end + 1, "mx")) {
        end += isAmong(end + 1, "+-") ? 2 : 1;
        skipDigits();
    }
    constexpr std::size_t Kept = 63;
    return {ToFloat(ValueOf(text.substr(0, std::min(end, Kept)))), text.substr(end)};
}

/// The font size of the elements from here on, and the sides given so far.
struct SvgSides {
    /// The rasteriser keeps one for each group that is open, up to 127 of them; what is opened beyond that shares the
    /// last one, and the end of every group goes back one, also of one that it never counted.
    std::array<float, 128> FontSizes{};
    std::size_t Group = 0;
    float Width = 0;
    float Height = 0;
    float ViewWidth = 0;
    float ViewHeight = 0;

    float& FontSize() { return FontSizes.at(Group); }
};

/// A side or a font size in pixels, at 96 to the inch. The unit is the two letters right after the number, and an
/// unknown one is a pixel. An em is the font size given before; a percentage is of `whole`, which is 0 for the sides of
/// the picture, since it is not a part of anything: the rasteriser then takes the side from the viewBox.
float LengthOf(std::string_view text, float fontSize, float whole) {
    const auto number = ReadNumber(text);
    const float value = number.Value;
    const auto unit = number.Rest.substr(0, 2);
    if (unit == "em") {
        return value * fontSize;
    }
    if (unit == "ex") {
        return value * fontSize * 0.52F;
    }
    if (unit.starts_with('%')) {
        return value / 100 * whole;
    }
    constexpr float Dpi = 96;
    constexpr std::pair<std::string_view, float> PerInch[] = {
        {"in", 1}, {"cm", 2.54F}, {"mm", 25.4F}, {"pt", 72}, {"pc", 6}};
    const auto inches = std::ranges::find(PerInch, unit, &std::pair<std::string_view, float>::first);
    return inches == std::end(PerInch) ? value : value / inches->second * Dpi;
}

void ReadFontSize(std::string_view value, SvgSides& sides) {
    // A percentage is of the diagonal of the viewBox read so far, over the square root of two.
    const float diagonal = std::sqrt(sides.ViewWidth * sides.ViewWidth + sides.ViewHeight * sides.ViewHeight);
    sides.FontSize() = LengthOf(value, sides.FontSize(), diagonal / std::sqrt(2.0F));
}

constexpr std::string_view Blanks = " \t\n\v\f\r";

std::string_view TrimmedLeft(std::string_view text, std::string_view characters) {
    return text.substr(std::min(text.find_first_not_of(characters), text.size()));
}

/// One "name: value" of a style, as the rasteriser cuts it: the name without the blanks around it, the value without
/// the colons and blanks before it, and no longer than 511 characters.
std::pair<std::string_view, std::string_view> NameAndValue(std::string_view declaration) {
    const auto colon = std::min(declaration.find(':'), declaration.size());
    auto name = declaration.substr(0, colon);
    name = name.substr(0, name.find_last_not_of(Blanks) + 1);
    constexpr std::size_t Longest = 511;
    return {name, TrimmedLeft(declaration.substr(colon), ":" + std::string(Blanks)).substr(0, Longest)};
}

/// Of a style, only a font size counts for the sides; a style inside a style is read as one too.
void ReadStyle(std::string_view style, SvgSides& sides) {
    for (std::size_t end = 0; !style.empty(); style.remove_prefix(std::min(end + 1, style.size()))) {
        style = TrimmedLeft(style, Blanks);
        end = std::min(style.find(';'), style.size());
        auto declaration = style.substr(0, end);
        declaration = declaration.substr(0, declaration.find_last_not_of(Blanks) + 1);
        auto [name, value] = NameAndValue(declaration);
        while (name == "style") {
            const auto inner = NameAndValue(TrimmedLeft(value, Blanks));
            name = inner.first;
            value = inner.second;
        }
        if (name == "font-size") {
            ReadFontSize(value, sides);
        }
    }
}

/// The attributes of an svg element, in turn: a font size counts for the sides after it, and the last of two alike
/// holds. A viewBox gives four numbers, each followed by any blanks, commas or percent signs; where the rasteriser
/// finds no number it reads 0 and moves on from the same place, so that one blank before the first number makes the
/// width 0 and the height the given width. A viewBox that ends before its fourth number ends the element too.
void ReadSvgElement(const pugi::xml_node& element, SvgSides& sides) {
    for (const auto attribute : element.attributes()) {
        const std::string_view name = attribute.name();
        std::string_view value = attribute.value();
        if (name == "style") {
            ReadStyle(value, sides);
        } else if (name == "font-size") {
            ReadFontSize(value, sides);
        } else if (name == "width") {
            sides.Width = LengthOf(value, sides.FontSize(), 0);
        } else if (name == "height") {
            sides.Height = LengthOf(value, sides.FontSize(), 0);
        } else if (name == "viewBox") {
            // The first two numbers are where the viewBox starts, which does not change the picture's size.
            float start = 0;
            const std::array<float*, 4> numbers = {&start, &start, &sides.ViewWidth, &sides.ViewHeight};
            for (std::size_t place = 0; place < numbers.size(); ++place) {
                if (place > 0 && value.empty()) {
                    return;
                }
                const auto number = ReadNumber(value);
                *numbers.at(place) = number.Value;
                value = TrimmedLeft(number.Rest, ",%" + std::string(Blanks));
            }
        }
    }
}

/// The name of an element as the rasteriser reads it: one that "/>" follows at once is taken with its slash, and is
/// then none that it knows.
std::string_view NameOf(const pugi::xml_node& element, std::string_view source) {
    const std::string_view name = element.name();
    const auto offset = element.offset_debug();
    const auto after = offset < 0 ? source.size() : static_cast<std::size_t>(offset) + name.size();
    return after < source.size() && source[after] == '/' ? std::string_view() : name;
}

/// Every svg element gives its sides, in the order of the document, but not those among the definitions. The
/// definitions end with the first end of a defs element, also of one inside them.
SvgSides ReadSvgSides(const pugi::xml_document& document, std::string_view source) {
    SvgSides sides;
    bool isInDefinitions = false;
    const auto readFontSize = [&](const pugi::xml_node& element) {
        for (const auto attribute : element.attributes()) {
            if (const std::string_view attributeName = attribute.name(); attributeName == "style") {
                ReadStyle(attribute.value(), sides);
            } else if (attributeName == "font-size") {
                ReadFontSize(attribute.value(), sides);
            }
        }
    };
    const auto start = [&](const pugi::xml_node& element) {
        const auto name = NameOf(element, source);
        // A gradient or its stop sets the font size of what follows, also among the definitions.
        if (name == "linearGradient" || name == "radialGradient" || name == "stop") {
            readFontSize(element);
        }
        if (isInDefinitions) {
            return;
        }
        if (name == "g") {
            if (sides.Group + 1 < sides.FontSizes.size()) {
                sides.FontSizes.at(sides.Group + 1) = sides.FontSize();
                ++sides.Group;
            }
            readFontSize(element);
        } else if (name == "defs") {
            isInDefinitions = true;
        } else if (name == "svg") {
            ReadSvgElement(element, sides);
        }
    };
    const auto end = [&](const pugi::xml_node& element) {
        const auto name = NameOf(element, source);
        if (name == "g" && sides.Group > 0) {
            --sides.Group;
        } else if (name == "defs") {
            isInDefinitions = false;
        }
    };
    // In turn without recursion, since the elements may nest as deep as the text is long.
    for (auto node = document.first_child(); node;) {
        if (node.type() == pugi::node_element) {
            start(node);
        }
        if (node.first_child()) {
            node = node.first_child();
            continue;
        }
        for (; node; node = node.parent()) {
            if (node.type() == pugi::node_element) {
                end(node);
            }
            if (node.next_sibling()) {
                node = node.next_sibling();
                break;
            }
        }
    }
    return sides;
}

/// Whether the rasteriser may find a style element: it takes a name after a "<" and any blanks.
bool HasStyleElement(std::string_view bytes) {
    for (auto open = bytes.find('<'); open != std::string_view::npos; open = bytes.find('<', open + 1)) {
        if (TrimmedLeft(bytes.substr(open + 1), Blanks).starts_with("style")) {
            return true;
        }
    }
    return false;
}

/// Refuses what the rasteriser cannot take safely. The bytes are searched as they are, since it finds elements and
/// attributes where an XML reader does not: inside a comment, or a name that has no value.
void CheckDrawable(std::string_view bytes) {
    // It never gets to the end of a long line of tiny dashes.
    if (bytes.find("stroke-dasharray") != std::string_view::npos) {
        throw GraphicsError("An SVG image may not have dashed strokes.");
    }
    // Its style sheets bring the process down: a class that names itself, a rule that is never closed, a list of
    // selectors that ends in a comma. No picture of ours needs one, so the word "class" is refused wherever it stands.
    if (HasStyleElement(bytes) || bytes.find("class") != std::string_view::npos) {
        throw GraphicsError("An SVG image may not have a style element or a class attribute, nor the word \"class\" "
                            "anywhere else.");
    }
}

Size SvgSize(std::string_view bytes) {
    pugi::xml_document document;
    // The values stay as they are written, since the rasteriser decodes no character references either.
    // Read as UTF-8 whatever they declare, as the rasteriser reads them, so that offsets in the text are offsets in the
    // bytes.
    if (bytes.size() > MaxSvgBytes ||
        !document.load_buffer(bytes.data(), bytes.size(), pugi::parse_minimal, pugi::encoding_utf8) ||
        !document.find_node([](const pugi::xml_node& node) { return std::string_view(node.name()) == "svg"; })) {
        throw GraphicsError("The bytes are not a PNG, a JPEG or a small SVG image.");
    }
    CheckDrawable(bytes);
    const auto sides = ReadSvgSides(document, bytes);
    // Where the viewBox gives no side either, the rasteriser measures the shapes, which is not done here: such a
    // picture is refused.
    return CheckedSize(sides.Width == 0 ? sides.ViewWidth : sides.Width,
                       sides.Height == 0 ? sides.ViewHeight : sides.Height);
}

template <class Load>
Ui::Bitmap ReadPixels(std::string_view bytes, Load load) {
    const SdlHandle<SDL_RWops> stream(SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size())));
    return ToBitmap(*Own(stream ? load(stream.get()) : nullptr, "Cannot decode the image"));
}

class PixelTexture final : public Ui::Texture {
public:
    PixelTexture(Ui::Bitmap bitmap, Origin origin) : _bitmap(std::move(bitmap)), _origin(origin) {}

    int Width() const override { return _bitmap.Width; }
    int Height() const override { return _bitmap.Height; }
    Ui::Bitmap Rasterize(int width, int height) const override { return Resized(_bitmap, width, height); }

    Origin From() const { return _origin; }

private:
    Ui::Bitmap _bitmap;
    Origin _origin;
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

Ui::TexturePtr DecodeImage(std::string_view bytes, Trial trial, Origin origin) {
    const int maxSide = origin == Origin::Download ? MaxKeptSide : Ui::GraphicsPort::MaxTextureSide;
    if (bytes.size() > MaxFileBytes) {
        throw GraphicsError("The image file is too large.");
    }
    if (bytes.starts_with("\x89PNG\r\n\x1A\n")) {
        CheckPng(bytes);
        return std::make_shared<PixelTexture>(ReadPng(bytes, maxSide), origin);
    }
    if (bytes.starts_with("\xFF\xD8")) {
        CheckJpeg(bytes);
        return std::make_shared<PixelTexture>(ReadJpeg(bytes, maxSide), origin);
    }
    return std::make_shared<SvgTexture>(bytes, trial);
}

bool IsDownloadedPicture(const Ui::Texture& texture) {
    const auto* pixels = dynamic_cast<const PixelTexture*>(&texture);
    return pixels && pixels->From() == Origin::Download;
}

Ui::TextureResult TryDecodeImage(std::string_view bytes, Trial trial, Origin origin) {
    try {
        return {.Texture = DecodeImage(bytes, trial, origin)};
    } catch (const std::exception& error) {
        return {.Error = error.what()};
    }
}

} // namespace Backends
