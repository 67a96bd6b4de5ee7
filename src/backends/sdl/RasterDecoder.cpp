#include <backends/sdl/Bitmaps.h>
#include <backends/sdl/RasterDecoder.h>
#include <backends/sdl/SdlHandle.h>
#include <host/core/Format.h>

#include <spng.h>
#include <turbojpeg.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <memory>
#include <span>

namespace Backends {
namespace {

namespace Ui = Host::Ui;

constexpr int MaxSide = Ui::GraphicsPort::MaxTextureSide;
/// No chunk but the pixels' needs more; the pixels' own chunks are not bound by this.
constexpr std::size_t MaxChunkBytes = std::size_t{1} << 20;
/// What the ancillary chunks that the library keeps may take together.
constexpr std::size_t MaxCachedChunkBytes = std::size_t{4} << 20;
/// What the scans of a progressive JPEG may read together, in blocks of 8 x 8 pixels. Each scan reads every block of
/// a component, about 14 ns a block here: 500 scans of a picture of 4096 x 4096 took 1.9 s. This lets such a picture
/// have 128 scans, a few times what encoders write, and one of 1024 x 1024 pixels the library's own limit of 500. 128
/// scans in a right order, each full of data, over noise in full colour at 4096 x 4096, took 0.85 s.
constexpr std::uint64_t MaxBlockScans = std::uint64_t{32} << 20;

struct Sides {
    int Width = 0;
    int Height = 0;
};

Sides CheckedSides(long long width, long long height, std::string_view format) {
    if (width < 1 || width > MaxSide || height < 1 || height > MaxSide) {
        throw GraphicsError(Host::Format("The {0} image is {1} x {2} pixels; a side must be 1 to {3}.", format, width,
                                         height, MaxSide));
    }
    return {static_cast<int>(width), static_cast<int>(height)};
}

/// The sides within `maxSide`, in the same proportions, and never below one pixel.
Sides Fitted(Sides sides, int maxSide) {
    const int longer = std::max(sides.Width, sides.Height);
    if (longer <= maxSide) {
        return sides;
    }
    const double scale = static_cast<double>(maxSide) / longer;
    const auto side = [&](int length) { return std::max(1, static_cast<int>(std::lround(length * scale))); };
    return {side(sides.Width), side(sides.Height)};
}

/// Takes the rows of a picture, top to bottom, and keeps them at a smaller size: each kept pixel is the mean of the
/// pixels that fall on it, in which the colour of a transparent pixel counts for nothing. Only one row of sums is held
/// besides the result.
class RowShrinker {
public:
    RowShrinker(Sides from, Sides to)
        : _from(from), _result(BlankBitmap(to.Width, to.Height)), _sums(std::size_t{5} * to.Width) {}

    /// One row of `from.Width` pixels in straight red, green, blue and alpha.
    void Add(std::span<const std::uint8_t> row) {
        if (_result.Width == _from.Width && _result.Height == _from.Height) {
            std::ranges::copy(row, PixelAt(_result, 0, _row++));
            return;
        }
        const int target = Target(_row, _from.Height, _result.Height);
        for (int x = 0; x < _from.Width; ++x) {
            const std::uint8_t* pixel = row.data() + BytesPerPixel * x;
            auto* sum = _sums.data() + std::size_t{5} * Target(x, _from.Width, _result.Width);
            for (std::size_t channel = 0; channel < 3; ++channel) {
                sum[channel] += std::uint64_t{pixel[channel]} * pixel[3];
            }
            sum[3] += pixel[3];
            ++sum[4];
        }
        ++_row;
        if (_row == _from.Height || Target(_row, _from.Height, _result.Height) != target) {
            Store(target);
        }
    }

    Ui::Bitmap Result() && { return std::move(_result); }

private:
    static int Target(int at, int from, int to) { return static_cast<int>(static_cast<std::int64_t>(at) * to / from); }

    void Store(int y) {
        for (int x = 0; x < _result.Width; ++x) {
            auto* sum = _sums.data() + std::size_t{5} * x;
            std::uint8_t* pixel = PixelAt(_result, x, y);
            if (sum[3] > 0) {
                for (std::size_t channel = 0; channel < 3; ++channel) {
                    pixel[channel] = static_cast<std::uint8_t>((sum[channel] + sum[3] / 2) / sum[3]);
                }
                pixel[3] = static_cast<std::uint8_t>((sum[3] + sum[4] / 2) / sum[4]);
            }
        }
        std::ranges::fill(_sums, 0);
    }

    Sides _from;
    int _row = 0;
    Ui::Bitmap _result;
    /// For each kept pixel of the row: the three colours times alpha, the alpha, and the number of pixels.
    std::vector<std::uint64_t> _sums;
};

std::uint32_t BigEndian(std::string_view bytes, std::size_t offset) {
    std::uint32_t value = 0;
    for (const char byte : bytes.substr(offset, 4)) {
        value = value << 8 | static_cast<std::uint8_t>(byte);
    }
    return value;
}

/// Walks the chunks to the end, so that a length beyond the bytes, or bytes after the end, are refused before the
/// library reads anything.
void CheckPngChunks(std::string_view bytes) {
    constexpr std::size_t Signature = 8;
    constexpr std::size_t Framing = 12; // Length, type and CRC.
    for (std::size_t offset = Signature;;) {
        if (bytes.size() - offset < Framing) {
            throw GraphicsError("Cannot decode the PNG image: it is cut short.");
        }
        const std::size_t length = BigEndian(bytes, offset);
        if (length > bytes.size() - offset - Framing) {
            throw GraphicsError(Host::Format("Cannot decode the PNG image: its chunk at byte {0} is {1} bytes long, "
                                             "and the image is cut short before it ends.",
                                             offset, length));
        }
        const bool isEnd = bytes.substr(offset + 4, 4) == "IEND";
        offset += Framing + length;
        if (isEnd) {
            if (offset != bytes.size()) {
                throw GraphicsError(
                    Host::Format("Cannot decode the PNG image: {0} bytes follow its end.", bytes.size() - offset));
            }
            return;
        }
    }
}

using PngContext = std::unique_ptr<spng_ctx, decltype(&spng_ctx_free)>;

void CheckPngStep(int result) {
    if (result == SPNG_EOF) {
        throw GraphicsError("Cannot decode the PNG image: it is cut short.");
    }
    if (result != 0) {
        throw GraphicsError(Host::Format("Cannot decode the PNG image: {0}.", spng_strerror(result)));
    }
}

/// A row as the library gives it, 8 or 16 bits a sample, as 8 bits a sample. 16 bits are rounded to the nearest.
std::span<const std::uint8_t> EightBits(std::span<const std::uint8_t> row, bool isSixteen,
                                        std::vector<std::uint8_t>& narrowed) {
    if (!isSixteen) {
        return row;
    }
    narrowed.resize(row.size() / 2);
    for (std::size_t sample = 0; sample < narrowed.size(); ++sample) {
        std::uint16_t value = 0;
        std::memcpy(&value, row.data() + 2 * sample, sizeof value);
        narrowed[sample] = static_cast<std::uint8_t>((std::uint32_t{value} * 255 + 32767) / 65535);
    }
    return narrowed;
}

using JpegHandle = std::unique_ptr<void, decltype(&tjDestroy)>;

[[noreturn]] void ThrowJpegError(const JpegHandle& handle) {
    throw GraphicsError(Host::Format("Cannot decode the JPEG image: {0}.", tjGetErrorStr2(handle.get())));
}

/// The smallest of the library's scales at which the picture still has `maxSide` pixels on its longer side, or all
/// that it has.
tjscalingfactor ScaleFor(Sides sides, int maxSide) {
    const int longer = std::max(sides.Width, sides.Height);
    int count = 0;
    const tjscalingfactor* factors = tjGetScalingFactors(&count);
    tjscalingfactor best{1, 1};
    for (const auto& factor : std::span(factors, factors ? static_cast<std::size_t>(count) : 0)) {
        const int scaled = TJSCALED(longer, factor);
        if (factor.num <= factor.denom && scaled >= std::min(longer, maxSide) && scaled < TJSCALED(longer, best)) {
            best = factor;
        }
    }
    return best;
}

/// Cyan, magenta, yellow and black, stored inverted as Adobe writes them, as red, green and blue.
void FromInvertedCmyk(std::vector<std::uint8_t>& pixels) {
    for (std::size_t at = 0; at < pixels.size(); at += BytesPerPixel) {
        const unsigned black = pixels[at + 3];
        for (std::size_t channel = 0; channel < 3; ++channel) {
            pixels[at + channel] = static_cast<std::uint8_t>((pixels[at + channel] * black + 127) / 255);
        }
        pixels[at + 3] = 255;
    }
}

} // namespace

Ui::Bitmap ReadPng(std::string_view bytes, int maxSide) {
    CheckPngChunks(bytes);
    const PngContext context(spng_ctx_new(0), spng_ctx_free);
    if (!context) {
        throw GraphicsError("Cannot decode the PNG image: out of memory.");
    }
    spng_ctx* png = context.get();
    CheckPngStep(spng_set_crc_action(png, SPNG_CRC_ERROR, SPNG_CRC_ERROR));
    CheckPngStep(spng_set_image_limits(png, MaxSide, MaxSide));
    CheckPngStep(spng_set_chunk_limits(png, MaxChunkBytes, MaxCachedChunkBytes));
    CheckPngStep(spng_set_png_buffer(png, bytes.data(), bytes.size()));
    spng_ihdr header{};
    CheckPngStep(spng_get_ihdr(png, &header));
    const Sides sides = CheckedSides(header.width, header.height, "PNG");
    const bool isSixteen = header.bit_depth == 16;
    const int format = isSixteen ? SPNG_FMT_RGBA16 : SPNG_FMT_RGBA8;
    std::size_t imageBytes = 0;
    CheckPngStep(spng_decoded_image_size(png, format, &imageBytes));
    const std::size_t rowBytes = imageBytes / sides.Height;

    RowShrinker shrinker(sides, Fitted(sides, maxSide));
    std::vector<std::uint8_t> narrowed;
    if (header.interlace_method != SPNG_INTERLACE_NONE) {
        // The passes fill the rows out of order, so the whole picture is held until the last one.
        std::vector<std::uint8_t> image(imageBytes);
        CheckPngStep(spng_decode_image(png, image.data(), image.size(), format, SPNG_DECODE_TRNS));
        for (std::size_t row = 0; row < static_cast<std::size_t>(sides.Height); ++row) {
            shrinker.Add(EightBits(std::span(image).subspan(row * rowBytes, rowBytes), isSixteen, narrowed));
        }
        CheckPngStep(spng_decode_chunks(png));
        return std::move(shrinker).Result();
    }
    CheckPngStep(spng_decode_image(png, nullptr, 0, format, SPNG_DECODE_TRNS | SPNG_DECODE_PROGRESSIVE));
    std::vector<std::uint8_t> row(rowBytes);
    for (int y = 0; y < sides.Height; ++y) {
        const int result = spng_decode_row(png, row.data(), row.size());
        if (!(result == 0 || (result == SPNG_EOI && y == sides.Height - 1))) {
            CheckPngStep(result == SPNG_EOI ? SPNG_EOF : result);
        }
        shrinker.Add(EightBits(row, isSixteen, narrowed));
    }
    // Read to the end, so that the CRC of the last chunks is checked too.
    CheckPngStep(spng_decode_chunks(png));
    return std::move(shrinker).Result();
}

Ui::Bitmap ReadJpeg(std::string_view bytes, int maxSide) {
    const JpegHandle handle(tjInitDecompress(), tjDestroy);
    if (!handle) {
        throw GraphicsError("Cannot decode the JPEG image: out of memory.");
    }
    const auto* data = reinterpret_cast<const unsigned char*>(bytes.data());
    const auto size = static_cast<unsigned long>(bytes.size());
    int width = 0;
    int height = 0;
    int subsampling = 0;
    int colorSpace = 0;
    if (tjDecompressHeader3(handle.get(), data, size, &width, &height, &subsampling, &colorSpace) != 0) {
        ThrowJpegError(handle);
    }
    const Sides sides = CheckedSides(width, height, "JPEG");
    // Counted as the bytes stand: a scan's data cannot hold the marker, and one inside other segments only counts
    // against the picture.
    std::uint64_t scans = 0;
    for (auto at = bytes.find("\xFF\xDA"); at != std::string_view::npos; at = bytes.find("\xFF\xDA", at + 2)) {
        ++scans;
    }
    const std::uint64_t blocks = std::uint64_t((sides.Width + 7) / 8) * std::uint64_t((sides.Height + 7) / 8);
    if (scans * blocks > MaxBlockScans) {
        throw GraphicsError(Host::Format("Cannot decode the JPEG image: it has {0} scans, and one of {1} x {2} "
                                         "pixels may have {3}.",
                                         scans, sides.Width, sides.Height, MaxBlockScans / blocks));
    }
    const auto scale = ScaleFor(sides, maxSide);
    const Sides scaled{TJSCALED(sides.Width, scale), TJSCALED(sides.Height, scale)};
    const bool isFourChannel = colorSpace == TJCS_CMYK || colorSpace == TJCS_YCCK;
    std::vector<std::uint8_t> pixels(BytesPerPixel * scaled.Width * scaled.Height);
    // A warning is how the library tells of data cut short or scans out of order, which it would otherwise fill in.
    constexpr int Flags = TJFLAG_LIMITSCANS | TJFLAG_STOPONWARNING;
    if (tjDecompress2(handle.get(), data, size, pixels.data(), scaled.Width, 0, scaled.Height,
                      isFourChannel ? TJPF_CMYK : TJPF_RGBA, Flags) != 0) {
        ThrowJpegError(handle);
    }
    if (isFourChannel) {
        FromInvertedCmyk(pixels);
    }
    RowShrinker shrinker(scaled, Fitted(scaled, maxSide));
    const std::size_t rowBytes = BytesPerPixel * scaled.Width;
    for (std::size_t row = 0; row < static_cast<std::size_t>(scaled.Height); ++row) {
        shrinker.Add(std::span(pixels).subspan(row * rowBytes, rowBytes));
    }
    return std::move(shrinker).Result();
}

} // namespace Backends
