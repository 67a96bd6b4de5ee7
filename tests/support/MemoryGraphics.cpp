#include "tests/support/MemoryGraphics.h"

#include <host/core/Text.h>

#include <algorithm>
#include <sstream>

namespace Testing {
namespace {

class BlankTexture : public Host::Ui::Texture {
public:
    BlankTexture(int width, int height) : _width(width), _height(height) {}

    int Width() const override { return _width; }
    int Height() const override { return _height; }
    Host::Ui::Bitmap Rasterize(int width, int height) const override {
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
        width += Host::NextCodePoint(text, offset) < 0x80 ? font.Size / 2 : font.Size;
    }
    return width;
}

Host::Ui::TextureResult MemoryGraphics::Decode(std::string_view bytes) {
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
    if (const auto start = bytes.find(ViewBox); start != std::string_view::npos) {
        std::istringstream(std::string(bytes.substr(start + ViewBox.size(), 20))) >> width >> height;
    }
    return {std::make_shared<BlankTexture>(std::max(1, width), std::max(1, height))};
}

void MemoryGraphics::DecodeInBackground(std::string bytes, Host::Action<Host::Ui::TextureResult> done) {
    std::thread([&] { done(Decode(bytes)); }).join();
}

int MemoryGraphics::DecodesOnMainThread(std::string_view bytes) const {
    const std::scoped_lock lock(_mutex);
    return static_cast<int>(std::ranges::count(_decodedOnMainThread, bytes));
}

} // namespace Testing
