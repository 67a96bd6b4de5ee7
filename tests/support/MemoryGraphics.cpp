/*
 * Replaces fonts and pictures with arithmetic: a text's width comes from its code points, and a
 * picture's size from a few header bytes or its view box, carried by a `BlankTexture`. `Png`
 * writes the layout that `Decode` reads. Background decoding runs the same `Decode` on another
 * thread, so the list under `_mutex` holds only main-thread work.
 */
#include "tests/support/MemoryGraphics.h"

#include <host/core/Text.h>

#include <algorithm>
#include <sstream>

namespace Testing {
namespace {

constexpr std::string_view PngSignature = "\x89PNG\r\n\x1A\n";
/// The signature, and the first chunk up to the sides that it gives.
constexpr std::size_t PngHeaderSize = 24;

int BigEndianAt(std::string_view bytes, std::size_t offset) {
    unsigned value = 0;
    for (const char byte : bytes.substr(offset, 4)) {
        // Without the cast, a byte from 0x80 up could be negative and overwrite the higher bits.
        value = value << 8 | static_cast<std::uint8_t>(byte);
    }
    return static_cast<int>(value);
}

class BlankTexture : public Host::Ui::Texture {
public:
    BlankTexture(int width, int height) : _width(width), _height(height) {}

    int Width() const override { return _width; }
    int Height() const override { return _height; }
    Host::Ui::Bitmap Rasterize(int width, int height) const override {
        // Four zero bytes per pixel; `std::size_t` comes first so that the product isn't computed
        // as an `int`.
        return {width, height, std::vector<std::uint8_t>(std::size_t{4} * width * height)};
    }

private:
    int _width;
    int _height;
};

} // namespace

float MemoryGraphics::Measure(std::string_view text, Host::Ui::Font font) {
    ++MeasureCount;
    float width = 0;
    for (std::size_t offset = 0; offset < text.size();) {
        // `NextCodePoint` moves `offset` on. At size 20, "aé" is 10 + 20 = 30 wide.
        width += Host::NextCodePoint(text, offset) < 0x80 ? font.Size / 2 : font.Size;
    }
    return width;
}

Host::Ui::TextureResult MemoryGraphics::Decode(std::string_view bytes) {
    // Noted before the bytes are checked, so failed decodes count too.
    if (std::this_thread::get_id() == _mainThread) {
        const std::scoped_lock lock(_mutex);
        _decodedOnMainThread.emplace_back(bytes);
    }
    if (!bytes.starts_with("\x89PNG") && !bytes.starts_with("\xFF\xD8") &&
        bytes.find("<svg") == std::string_view::npos) {
        return {.Error = "This is not a picture."};
    }
    constexpr std::string_view ViewBox = "viewBox=\"0 0 ";
    int width = 100;
    int height = 100;
    if (bytes.starts_with(PngSignature) && bytes.size() >= PngHeaderSize) {
        width = BigEndianAt(bytes, 16);
        height = BigEndianAt(bytes, 20);
        if (width == 0 || height == 0) {
            return {.Error = "This picture has no pixels."};
        }
    } else if (const auto start = bytes.find(ViewBox); start != std::string_view::npos) {
        std::istringstream(std::string(bytes.substr(start + ViewBox.size(), 20))) >> width >> height;
    }
    // A zero or negative side from a view box becomes 1.
    return {std::make_shared<BlankTexture>(std::max(1, width), std::max(1, height))};
}

std::string MemoryGraphics::Png(int width, int height) {
    std::string bytes(PngSignature);
    // The length of the chunk's data, and its name.
    bytes.append(std::string_view("\0\0\0\x0DIHDR", 8));
    // Highest byte first: 300 becomes 00 00 01 2C.
    for (const int side : {width, height}) {
        for (const int shift : {24, 16, 8, 0}) {
            bytes += static_cast<char>(static_cast<unsigned>(side) >> shift & 0xFF);
        }
    }
    return bytes;
}

void MemoryGraphics::DecodeInBackground(std::string bytes, Host::Action<Host::Ui::TextureResult> done) {
    // Joining at once keeps `bytes` and `done` alive while the thread uses them by reference.
    std::thread([&] { done(Decode(bytes)); }).join();
}

int MemoryGraphics::DecodesOnMainThread(std::string_view bytes) const {
    const std::scoped_lock lock(_mutex);
    return static_cast<int>(std::ranges::count(_decodedOnMainThread, bytes));
}

} // namespace Testing
