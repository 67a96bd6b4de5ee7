#pragma once

#include <host/ui/GraphicsPort.h>

#include <cstddef>
#include <cstdint>

// SDL neither smooths edges nor filters well when it shrinks or turns a picture, so these are worked out here. The
// result is the same with and without a graphics card.
namespace Backends {

inline constexpr std::size_t BytesPerPixel = 4;

/// The four bytes of one pixel.
auto* PixelAt(auto& bitmap, int x, int y) {
    return bitmap.Pixels.data() + (static_cast<std::size_t>(y) * bitmap.Width + x) * BytesPerPixel;
}

/// Transparent white, so that setting the alpha alone makes a shape that can be tinted.
Host::Ui::Bitmap BlankBitmap(int width, int height);

Host::Ui::Bitmap Resized(const Host::Ui::Bitmap& source, int width, int height);

/// Turned clockwise about its middle, on a larger ground that has the same middle.
Host::Ui::Bitmap Rotated(const Host::Ui::Bitmap& source, float degrees);

/// A white ring that fills a square of twice the radius; a disc when it is as thick as the radius.
Host::Ui::Bitmap Ring(int radius, int thickness);

} // namespace Backends
