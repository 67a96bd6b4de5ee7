#include <backends/sdl/Bitmaps.h>
#include <backends/sdl/ImageDecoder.h>
#include <backends/sdl/SdlHandle.h>
#include <host/core/Format.h>

#include <SDL_image.h>
#include <pugixml.hpp>

#include <algorithm>
#include <atomic>
#include <charconv>
#include <cmath>
#include <sstream>

namespace Backends {
namespace {

namespace Ui = Host::Ui;

constexpr std::size_t MaxFileBytes = std::size_t{32} << 20;
constexpr std::size_t MaxSvgBytes = std::size_t{256} << 10;

struct Size {
    int Width = 0;
    int Height = 0;
};

Size CheckedSize(double width, double height) {
    constexpr int MaxSide = Ui::GraphicsPort::MaxTextureSide;
    if (!(width >= 1 && width <= MaxSide && height >= 1 && height <= MaxSide)) {
        throw GraphicsError(
            Host::Format("The image is {0} x {1} pixels; a side must be 1 to {2}.", width, height, MaxSide));
    }
    return {static_cast<int>(std::ceil(width)), static_cast<int>(std::ceil(height))};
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

/// A length as the rasteriser reads it: a number, and then a unit or not. It reads no other number, and a side that it
/// cannot read is 0 to it, so that it would refuse to draw the picture.
double LengthOf(std::string_view text) {
    if (text.starts_with('+')) {
        text.remove_prefix(1);
    }
    double length = 0;
    std::from_chars(text.data(), text.data() + text.size(), length);
    return length;
}

Size SvgSize(std::string_view bytes) {
    pugi::xml_document document;
    if (bytes.size() > MaxSvgBytes || !document.load_buffer(bytes.data(), bytes.size()) || !document.child("svg")) {
        throw GraphicsError("The bytes are not a PNG, a JPEG or a small SVG image.");
    }
    // The rasteriser never gets to the end of a long line of tiny dashes.
    if (bytes.find("stroke-dasharray") != std::string_view::npos) {
        throw GraphicsError("An SVG image may not have dashed strokes.");
    }
    const auto svg = document.child("svg");
    std::istringstream viewBox(Host::ReplaceAll(svg.attribute("viewBox").value(), ",", " "));
    viewBox.imbue(std::locale::classic());
    double corner = 0;
    double width = 0;
    double height = 0;
    viewBox >> corner >> corner >> width >> height;
    const auto side = [&](const char* name, double ofViewBox) {
        const auto attribute = svg.attribute(name);
        const std::string_view text = attribute.value();
        return !attribute || text.ends_with('%') ? ofViewBox : LengthOf(text);
    };
    return CheckedSize(side("width", width), side("height", height));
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
