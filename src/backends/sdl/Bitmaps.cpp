#include <backends/sdl/Bitmaps.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <numbers>

namespace Backends {
namespace {

using Host::Ui::Bitmap;

std::uint8_t ToByte(float value) {
    return static_cast<std::uint8_t>(std::lround(std::clamp(value, 0.0F, 255.0F)));
}

/// A weighted mean of pixels, in which the colour of a transparent pixel counts for nothing.
class Blend {
public:
    void Add(const std::uint8_t* pixel, float weight) {
        const float alpha = static_cast<float>(pixel[3]) * weight;
        for (std::size_t channel = 0; channel < _color.size(); ++channel) {
            _color[channel] += static_cast<float>(pixel[channel]) * alpha;
        }
        _alpha += alpha;
    }

    void Store(std::uint8_t* pixel, float totalWeight) const {
        if (_alpha > 0) {
            std::ranges::transform(_color, pixel, [this](float channel) { return ToByte(channel / _alpha); });
            pixel[3] = ToByte(_alpha / totalWeight);
        }
    }

private:
    std::array<float, 3> _color{};
    float _alpha = 0;
};

/// Brings the rows to a new length with a tent filter, and writes them as columns. Done twice, that resizes a picture.
Bitmap StretchRowsIntoColumns(const Bitmap& source, int length) {
    Bitmap result = BlankBitmap(source.Height, length);
    const float step = static_cast<float>(source.Width) / static_cast<float>(length);
    const float reach = std::max(1.0F, step);
    for (int y = 0; y < source.Height; ++y) {
        for (int x = 0; x < length; ++x) {
            const float center = (static_cast<float>(x) + 0.5F) * step - 0.5F;
            const int last = std::min(source.Width - 1, static_cast<int>(center + reach));
            Blend blend;
            float totalWeight = 0;
            for (int from = std::max(0, static_cast<int>(std::ceil(center - reach))); from <= last; ++from) {
                const float weight = 1 - std::abs(static_cast<float>(from) - center) / reach;
                blend.Add(PixelAt(source, from, y), weight);
                totalWeight += weight;
            }
            blend.Store(PixelAt(result, y, x), totalWeight);
        }
    }
    return result;
}

/// The colour between pixels. Outside the picture all is transparent.
Blend SampleAt(const Bitmap& source, float x, float y) {
    const int left = static_cast<int>(std::floor(x));
    const int top = static_cast<int>(std::floor(y));
    Blend blend;
    for (int row = std::max(top, 0); row <= std::min(top + 1, source.Height - 1); ++row) {
        for (int column = std::max(left, 0); column <= std::min(left + 1, source.Width - 1); ++column) {
            blend.Add(PixelAt(source, column, row),
                      (1 - std::abs(x - static_cast<float>(column))) * (1 - std::abs(y - static_cast<float>(row))));
        }
    }
    return blend;
}

float MiddleOf(int length) {
    return static_cast<float>(length - 1) / 2;
}

} // namespace

Bitmap BlankBitmap(int width, int height) {
    Bitmap bitmap{width, height, std::vector<std::uint8_t>(BytesPerPixel * width * height, 255)};
    for (std::size_t alpha = 3; alpha < bitmap.Pixels.size(); alpha += BytesPerPixel) {
        bitmap.Pixels[alpha] = 0;
    }
    return bitmap;
}

Bitmap Resized(const Bitmap& source, int width, int height) {
    if (source.Width == width && source.Height == height) {
        return source;
    }
    return StretchRowsIntoColumns(StretchRowsIntoColumns(source, width), height);
}

Bitmap Rotated(const Bitmap& source, float degrees) {
    const float sine = std::sin(degrees * std::numbers::pi_v<float> / 180);
    const float cosine = std::cos(degrees * std::numbers::pi_v<float> / 180);
    const auto grown = [&](int side, int other) {
        const float span = std::abs(static_cast<float>(side) * cosine) + std::abs(static_cast<float>(other) * sine);
        return side + 2 * static_cast<int>(std::ceil(std::max(0.0F, span - static_cast<float>(side)) / 2));
    };
    Bitmap result = BlankBitmap(grown(source.Width, source.Height), grown(source.Height, source.Width));
    for (int y = 0; y < result.Height; ++y) {
        for (int x = 0; x < result.Width; ++x) {
            const float right = static_cast<float>(x) - MiddleOf(result.Width);
            const float down = static_cast<float>(y) - MiddleOf(result.Height);
            SampleAt(source, MiddleOf(source.Width) + right * cosine + down * sine,
                     MiddleOf(source.Height) - right * sine + down * cosine)
                .Store(PixelAt(result, x, y), 1);
        }
    }
    return result;
}

Bitmap Ring(int radius, int thickness) {
    Bitmap ring = BlankBitmap(2 * radius, 2 * radius);
    const float middle = MiddleOf(ring.Width);
    for (int y = 0; y < ring.Height; ++y) {
        for (int x = 0; x < ring.Width; ++x) {
            const float distance = std::hypot(static_cast<float>(x) - middle, static_cast<float>(y) - middle);
            const auto coverOfDisc = [distance](int size) {
                return std::clamp(static_cast<float>(size) - distance + 0.5F, 0.0F, 1.0F);
            };
            PixelAt(ring, x, y)[3] = ToByte(255 * (coverOfDisc(radius) - coverOfDisc(radius - thickness)));
        }
    }
    return ring;
}

} // namespace Backends
