// Banners of the largest side that a download may claim: what the main thread spends on the first draw of one, and
// what a kept one holds.

#include "bench/HeapMeter.h"
#include "bench/Subjects.h"
#include "bench/Timing.h"

#include <backends/sdl/Bitmaps.h>
#include <backends/sdl/SdlPainter.h>
#include <host/core/Format.h>

#include <SDL_image.h>
#include <turbojpeg.h>

#include <condition_variable>
#include <cstdio>
#include <fstream>
#include <mutex>
#include <optional>

namespace Bench {
namespace {

namespace Ui = Host::Ui;

constexpr int Side = 4096;
constexpr int KeptBanners = 15;
constexpr int Rounds = 5;
constexpr double Mebibyte = 1 << 20;

/// A picture with detail everywhere, as a photo has: each pixel differs from its neighbours.
std::vector<std::uint8_t> Pixels() {
    // Four bytes a pixel: 4096 x 4096 x 4 is 64 MiB.
    std::vector<std::uint8_t> pixels(std::size_t{4} * Side * Side);
    std::uint32_t noise = 12345;
    for (std::size_t at = 0; at < pixels.size(); at += 4) {
        // A linear congruential generator that relies on unsigned wrap-around. The seed is fixed,
        // so each run compresses the same picture. Its high bits are used below, as the low ones
        // repeat after a short period.
        noise = noise * 1103515245U + 12345U;
        const auto x = static_cast<std::uint32_t>(at / 4 % Side);
        const auto y = static_cast<std::uint32_t>(at / 4 / Side);
        // The sum may pass 255 and wraps in the cast: at the right edge 255 + 15 becomes 14, which
        // only adds detail.
        pixels[at] = static_cast<std::uint8_t>(x / 16 + (noise >> 28));
        pixels[at + 1] = static_cast<std::uint8_t>(y / 16 + (noise >> 29));
        // Stays between 128 and 159, above the 100 by which FirstDraw recognises a picture that
        // shows.
        pixels[at + 2] = static_cast<std::uint8_t>(128 + (noise >> 27));
        pixels[at + 3] = 255;
    }
    return pixels;
}

/// A PNG of one colour, small on the wire as the was.
std::string Png() {
    const auto surface =
        Backends::Own(SDL_CreateRGBSurfaceWithFormat(0, Side, Side, 24, SDL_PIXELFORMAT_RGB24), "Cannot make a banner");
    SDL_FillRect(surface.get(), nullptr, SDL_MapRGB(surface->format, 40, 90, 200));
    // The stream writes straight into the string, which cannot grow meanwhile, so this 1 MiB has
    // to hold the whole file.
    std::string png(std::size_t{1} << 20, '\0');
    const auto stream = Backends::Own(SDL_RWFromMem(png.data(), static_cast<int>(png.size())), "Cannot write a banner");
    // The 0 leaves the stream open: its position is still needed as the file's length, and
    // `stream` closes it.
    if (IMG_SavePNG_RW(surface.get(), stream.get(), 0) != 0) {
        Backends::ThrowSdlError("Cannot encode a banner");
    }
    png.resize(static_cast<std::size_t>(SDL_RWtell(stream.get())));
    return png;
}

std::string Jpeg() {
    const auto pixels = Pixels();
    const std::unique_ptr<void, decltype(&tjDestroy)> handle(tjInitCompress(), tjDestroy);
    unsigned char* bytes = nullptr;
    unsigned long size = 0;
    // The first 0 means rows without padding, and RGBX ignores the fourth byte. With `bytes` null,
    // the library allocates the output itself, hence the copy and tjFree below.
    if (tjCompress2(handle.get(), pixels.data(), Side, 0, Side, TJPF_RGBX, &bytes, &size, TJSAMP_420, 85, 0) != 0) {
        throw std::runtime_error(tjGetErrorStr2(handle.get()));
    }
    std::string jpeg(reinterpret_cast<const char*>(bytes), size);
    tjFree(bytes);
    return jpeg;
}

/// Decoded as a download is, on the port's own thread.
Ui::TexturePtr Decoded(Backends::SdlGraphics& graphics, const std::string& bytes) {
    std::mutex mutex;
    std::condition_variable done;
    std::optional<Ui::TextureResult> result;
    // The callback refers to locals of this function, which therefore must not return before the
    // result has arrived.
    graphics.DecodeInBackground(bytes, [&](Ui::TextureResult decoded) {
        const std::scoped_lock lock(mutex);
        result = std::move(decoded);
        // Notified under the lock, so that the waiting thread cannot wake, return and destroy
        // `done` while this call still uses it.
        done.notify_all();
    });
    std::unique_lock lock(mutex);
    done.wait(lock, [&] { return result.has_value(); });
    if (!result->Texture) {
        throw std::runtime_error("A banner did not decode: " + result->Error);
    }
    return result->Texture;
}

std::int64_t ResidentBytes() {
    std::ifstream statm("/proc/self/statm");
    std::int64_t size = 0;
    std::int64_t resident = 0;
    statm >> size >> resident;
    // The second number in statm counts resident pages, taken here as 4096 bytes each.
    return resident * 4096;
}

struct Painting {
    Painting()
        : Surface(Backends::Own(SDL_CreateRGBSurfaceWithFormat(0, 900, 500, 32, SDL_PIXELFORMAT_RGB888), "No surface")),
          Renderer(Backends::Own(SDL_CreateSoftwareRenderer(Surface.get()), "No renderer")) {}

    /// The main thread's time for the first draw, and for all the frames until the picture shows.
    std::pair<double, double> FirstDraw(const std::shared_ptr<Backends::SdlGraphics>& graphics,
                                        const Ui::TexturePtr& texture, int width, int height) {
        // A new painter for each call, so that nothing an earlier painter kept can shorten the
        // first draw.
        Backends::SdlPainter painter(*Renderer, graphics);
        const Ui::DrawList list{{{{0, 0, 900, 500}, Ui::DrawImage{{0, 0, float(width), float(height)}, texture}}}, {}};
        const auto paint = [&] {
            // Clearing stays outside the timed part. It also wipes the last picture, so that
            // isShown cannot mistake it for the new one.
            painter.Clear(Ui::Black);
            return TimeOf([&] { painter.Paint(list); });
        };
        const double first = paint();
        double untilShown = first;
        const auto isShown = [&] {
            const auto pixels = Backends::ToBitmap(*Surface);
            // Tests the blue of a pixel inside the picture: 0 after clearing, 200 for the PNG and
            // about 128 to 159 for the JPEG.
            return Backends::PixelAt(pixels, 10, 10)[2] > 100;
        };
        while (!isShown()) {
            // Gives other threads time to get the picture ready. The pause is not added to
            // `untilShown`, which sums up painting alone.
            SDL_Delay(1);
            untilShown += paint();
        }
        return {first, untilShown};
    }

    // The renderer draws into the surface, so it is declared after it: made second and destroyed
    // first.
    Backends::SdlHandle<SDL_Surface> Surface;
    Backends::SdlHandle<SDL_Renderer> Renderer;
};

} // namespace

Figures MeasurePictures() {
    auto graphics = std::make_shared<Backends::SdlGraphics>();
    Painting painting;
    Figures figures;
    for (const auto& [format, bytes] : {std::pair("png", Png()), std::pair("jpeg", Jpeg())}) {
        for (const auto& [width, height] : {std::pair(288, 162), std::pair(864, 486)}) {
            Samples firsts;
            Samples frames;
            for (int round = 0; round < Rounds; ++round) {
                // Each round decodes a new texture, since one that was drawn before would have no
                // first draw left. Decoding ends before FirstDraw begins and is not in its times.
                const auto [first, all] = painting.FirstDraw(graphics, Decoded(*graphics, bytes), width, height);
                firsts.push_back(first);
                frames.push_back(all);
            }
            std::printf("A %s of %d x %d, %zu bytes, drawn at %d x %d: %.3f ms on the main thread in its first draw, "
                        "%.3f ms in all its draws until it showed\n",
                        format, Side, Side, bytes.size(), width, height, Median(firsts), Median(frames));
            figures.push_back({Host::Format("picture_{0}_first_draw_{1}_ms", format, width), Median(firsts)});
        }
        // Starts before the decoding and is read while `kept` is alive, so buffers that were freed
        // on the way cancel out and what the texture holds remains.
        const HeapMeter heap;
        const auto kept = Decoded(*graphics, bytes);
        const auto held = heap.HeldBytes.load();
        std::printf("A kept %s banner holds %lld bytes\n", format, static_cast<long long>(held));
        figures.push_back({Host::Format("picture_{0}_kept_bytes", format), static_cast<double>(held)});
    }
    // Drawn once each at a banner's size, as a page of the coupon list does.
    const auto png = Png();
    // Read after the PNG is made, so that the file's own bytes are not part of the growth.
    const auto before = ResidentBytes();
    std::vector<Ui::TexturePtr> banners;
    for (int banner = 0; banner < KeptBanners; ++banner) {
        // The vector keeps every banner alive until memory is read again. Held as full RGBA
        // pixels, 15 of them would take 15 x 64 = 960 MiB, a measure for the figure below.
        banners.push_back(Decoded(*graphics, png));
        painting.FirstDraw(graphics, banners.back(), 288, 162);
    }
    const double grown = static_cast<double>(ResidentBytes() - before) / Mebibyte;
    std::printf("%d kept banners of %d x %d grew resident memory by %.1f MiB\n", KeptBanners, Side, Side, grown);
    figures.push_back({"pictures_15_banners_resident_mib", grown});
    return figures;
}

} // namespace Bench
