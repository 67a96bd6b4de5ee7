// Pictures from the web, tried as a hostile or broken server would send them.
#include "tests/support/MemoryGame.h"
#include "tests/support/PngFile.h"

#include <backends/sdl/Bitmaps.h>
#include <backends/sdl/SdlGraphics.h>
#include <backends/sdl/SdlPainter.h>
#include <backends/sdl/SdlPicture.h>
#include <host/ui/TextureDownload.h>

#include <SDL.h>
#include <gmock/gmock.h>
#include <turbojpeg.h>

#include <array>
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <mutex>
#include <optional>
#include <thread>

namespace {

namespace Ui = Host::Ui;
using Clock = std::chrono::steady_clock;
using testing::HasSubstr;
using Testing::PngFile;
using namespace std::chrono_literals;

using Pixel = std::array<std::uint8_t, 4>;

Pixel PixelOf(const Ui::Bitmap& bitmap, int x, int y) {
    const auto* pixel = Backends::PixelAt(bitmap, x, y);
    return {pixel[0], pixel[1], pixel[2], pixel[3]};
}

/// A JPEG of those pixels, four bytes each, as the library writes it.
std::string JpegOf(const std::vector<std::uint8_t>& pixels, int width, int height, int format, int flags,
                   int subsampling = TJSAMP_420) {
    const std::unique_ptr<void, decltype(&tjDestroy)> handle(tjInitCompress(), tjDestroy);
    unsigned char* bytes = nullptr;
    unsigned long size = 0;
    if (tjCompress2(handle.get(), pixels.data(), width, 0, height, format, &bytes, &size, subsampling, 90, flags) !=
        0) {
        throw std::runtime_error(tjGetErrorStr2(handle.get()));
    }
    std::string file(reinterpret_cast<const char*>(bytes), size);
    tjFree(bytes);
    return file;
}

/// A JPEG of one colour, as the library writes it from pixels of that format.
std::string Jpeg(int width, int height, Pixel color, int format = TJPF_RGBX, int flags = 0) {
    std::vector<std::uint8_t> pixels(std::size_t{4} * width * height);
    for (std::size_t at = 0; at < pixels.size(); at += 4) {
        std::ranges::copy(color, pixels.begin() + static_cast<std::ptrdiff_t>(at));
    }
    return JpegOf(pixels, width, height, format, flags);
}

/// The same picture with the scan header before the end given `count` more times, with no data after any of them.
std::string WithEmptyScans(const std::string& jpeg, int count) {
    const auto scan = jpeg.rfind("\xFF\xDA");
    const auto length = static_cast<std::size_t>(static_cast<std::uint8_t>(jpeg[scan + 2]) << 8 |
                                                 static_cast<std::uint8_t>(jpeg[scan + 3]));
    std::string scans;
    for (int copy = 0; copy < count; ++copy) {
        scans += jpeg.substr(scan, 2 + length);
    }
    return jpeg.substr(0, jpeg.size() - 2) + scans + "\xFF\xD9";
}

/// A grey picture of 40 x 20 as an image tool writes one: gamma, chromaticities, background, pixels, text.
std::string ToolPng() {
    return PngFile{
        .Width = 40,
        .Height = 20,
        .Color = PngFile::Rgb,
        .Samples = [](int x, int y) { return std::vector<std::uint16_t>{std::uint16_t(x), 90, std::uint16_t(y)}; },
        .BeforePixels = PngFile::Chunk("gAMA", PngFile::BigEndian(45455)) +
                        PngFile::Chunk("cHRM", std::string(32, '\x01')) +
                        PngFile::Chunk("bKGD", std::string(6, '\xFF')),
        .AfterPixels = PngFile::Chunk("tEXt", std::string("Software\0tool", 13))}
        .Bytes();
}

class PictureTest : public testing::Test {
protected:
    /// Decodes on the port's own thread, as a download is. None when it did not end within `limit`.
    std::optional<Ui::TextureResult> DecodeWithin(std::string bytes, Clock::duration limit = 1s) {
        struct Outcome {
            std::mutex Mutex;
            std::condition_variable Done;
            std::optional<Ui::TextureResult> Result;
        };
        const auto outcome = std::make_shared<Outcome>();
        Graphics->DecodeInBackground(std::move(bytes), [outcome](Ui::TextureResult result) {
            const std::scoped_lock lock(outcome->Mutex);
            outcome->Result = std::move(result);
            outcome->Done.notify_all();
        });
        std::unique_lock lock(outcome->Mutex);
        outcome->Done.wait_for(lock, limit, [&] { return outcome->Result.has_value(); });
        return outcome->Result;
    }

    std::shared_ptr<Backends::SdlGraphics> Graphics = std::make_shared<Backends::SdlGraphics>();
};

// The samples of a 9 x 9 picture, so that every pass of an interlaced one has pixels, and each row of a small depth
// ends inside a byte.
std::uint16_t Level(int x, int y, int depth) {
    return depth == 16 ? static_cast<std::uint16_t>(x * 7001 + y * 3583 + 128)
                       : static_cast<std::uint16_t>((x * 3 + y * 5) % (1 << depth));
}

std::uint8_t To8(std::uint16_t sample, int depth) {
    return static_cast<std::uint8_t>(depth == 16 ? (sample * 255 + 32767) / 65535 : sample * 255 / ((1 << depth) - 1));
}

struct PngCase {
    const char* Name;
    PngFile::ColorType Color;
    int Depth;
    /// The tRNS chunk's data, from the depth.
    std::function<std::string(int depth)> Transparency;
    std::function<std::vector<std::uint16_t>(int x, int y, int depth)> Samples;
    std::function<Pixel(int x, int y, int depth)> Expected;
};

std::vector<std::uint16_t> RgbSamples(int x, int y, int depth) {
    return {Level(x, y, depth), Level(y, x, depth), Level(x + y, 2, depth)};
}

Pixel PaletteColor(int index) {
    return {std::uint8_t(index * 37), std::uint8_t(index * 91), std::uint8_t(255 - index), 255};
}

std::string PaletteOf(int depth) {
    std::string palette;
    for (int index = 0; index < 1 << depth; ++index) {
        const auto color = PaletteColor(index);
        palette += {char(color[0]), char(color[1]), char(color[2])};
    }
    return palette;
}

/// The alpha of the first three palette entries; the others are opaque.
std::uint8_t PaletteAlpha(int index) {
    return index < 3 ? static_cast<std::uint8_t>(index * 100) : 255;
}

// Every colour type and depth that the standard allows, with and without tRNS, comes out as straight RGBA; the gamma,
// chromaticity and background chunks change no pixel.
TEST_F(PictureTest, EveryKindOfPngComesOutAsItSays) {
    const auto none = [](int) { return std::string(); };
    const auto grey = [](int x, int y, int depth) { return std::vector{Level(x, y, depth)}; };
    const auto greyPixel = [](int x, int y, int depth) {
        const auto value = To8(Level(x, y, depth), depth);
        return Pixel{value, value, value, 255};
    };
    const auto rgbPixel = [](int x, int y, int depth) {
        const auto samples = RgbSamples(x, y, depth);
        return Pixel{To8(samples[0], depth), To8(samples[1], depth), To8(samples[2], depth), 255};
    };
    // The transparent grey or colour is that of the pixel at 1, 1.
    const auto greyKey = [](int depth) { return PngFile::BigEndian(Level(1, 1, depth), 2); };
    const auto rgbKey = [](int depth) {
        std::string key;
        for (const auto sample : RgbSamples(1, 1, depth)) {
            key += PngFile::BigEndian(sample, 2);
        }
        return key;
    };
    const auto keyed = [](auto pixel, auto samples) {
        return [=](int x, int y, int depth) {
            auto expected = pixel(x, y, depth);
            expected[3] = samples(x, y, depth) == samples(1, 1, depth) ? 0 : 255;
            return expected;
        };
    };
    const auto index = [](int x, int y, int depth) { return std::vector{Level(x, y, depth == 8 ? 5 : depth)}; };
    const auto paletteAlphas = [](int depth) {
        std::string alphas;
        for (int entry = 0; entry < std::min(3, 1 << depth); ++entry) {
            alphas += static_cast<char>(PaletteAlpha(entry));
        }
        return alphas;
    };
    const auto withAlpha = [](auto samples) {
        return [=](int x, int y, int depth) {
            auto values = samples(x, y, depth);
            values.push_back(Level(y + 3, x, depth));
            return values;
        };
    };
    const auto alphaPixel = [](auto pixel) {
        return [=](int x, int y, int depth) {
            auto expected = pixel(x, y, depth);
            expected[3] = To8(Level(y + 3, x, depth), depth);
            return expected;
        };
    };
    std::vector<PngCase> cases;
    for (const int depth : {1, 2, 4, 8, 16}) {
        cases.push_back({"grey", PngFile::Grey, depth, none, grey, greyPixel});
        cases.push_back({"grey, tRNS", PngFile::Grey, depth, greyKey, grey, keyed(greyPixel, grey)});
    }
    for (const int depth : {1, 2, 4, 8}) {
        const auto paletteIndex = index;
        cases.push_back({"palette", PngFile::Palette, depth, none, paletteIndex,
                         [=](int x, int y, int d) { return PaletteColor(paletteIndex(x, y, d)[0]); }});
        cases.push_back(
            {"palette, tRNS", PngFile::Palette, depth, paletteAlphas, paletteIndex, [=](int x, int y, int d) {
                 const int entry = paletteIndex(x, y, d)[0];
                 auto color = PaletteColor(entry);
                 color[3] = PaletteAlpha(entry);
                 return color;
             }});
    }
    for (const int depth : {8, 16}) {
        cases.push_back({"RGB", PngFile::Rgb, depth, none, RgbSamples, rgbPixel});
        cases.push_back({"RGB, tRNS", PngFile::Rgb, depth, rgbKey, RgbSamples, keyed(rgbPixel, RgbSamples)});
        cases.push_back({"grey and alpha", PngFile::GreyAlpha, depth, none, withAlpha(grey), alphaPixel(greyPixel)});
        cases.push_back({"RGBA", PngFile::Rgba, depth, none, withAlpha(RgbSamples), alphaPixel(rgbPixel)});
    }
    for (const auto& kind : cases) {
        for (const bool isInterlaced : {false, true}) {
            SCOPED_TRACE(testing::Message()
                         << kind.Name << ", " << kind.Depth << " bits" << (isInterlaced ? ", interlaced" : ""));
            const int depth = kind.Depth;
            const bool isGrey = kind.Color == PngFile::Grey || kind.Color == PngFile::GreyAlpha;
            const std::string background = kind.Color == PngFile::Palette ? std::string(1, '\x01')
                                           : isGrey                       ? PngFile::BigEndian(1, 2)
                                                                          : std::string(6, '\0');
            std::string chunks =
                PngFile::Chunk("gAMA", PngFile::BigEndian(45455)) + PngFile::Chunk("cHRM", std::string(32, '\x02'));
            if (kind.Color == PngFile::Palette) {
                chunks += PngFile::Chunk("PLTE", PaletteOf(depth));
            }
            chunks += PngFile::Chunk("bKGD", background);
            if (const auto transparency = kind.Transparency(depth); !transparency.empty()) {
                chunks += PngFile::Chunk("tRNS", transparency);
            }
            const PngFile file{.Width = 9,
                               .Height = 9,
                               .Color = kind.Color,
                               .Depth = depth,
                               .IsInterlaced = isInterlaced,
                               .Samples = [&](int x, int y) { return kind.Samples(x, y, depth); },
                               .BeforePixels = chunks};
            const auto [texture, error] = Graphics->Decode(file.Bytes());
            ASSERT_TRUE(texture) << error;
            const auto bitmap = texture->Rasterize(9, 9);
            int wrong = 0;
            for (int y = 0; y < 9; ++y) {
                for (int x = 0; x < 9; ++x) {
                    if (PixelOf(bitmap, x, y) != kind.Expected(x, y, depth) && wrong++ == 0) {
                        ADD_FAILURE() << "at " << x << ", " << y << ": "
                                      << testing::PrintToString(PixelOf(bitmap, x, y)) << " where "
                                      << testing::PrintToString(kind.Expected(x, y, depth)) << " is due";
                    }
                }
            }
            EXPECT_EQ(wrong, 0);
        }
    }
}

TEST_F(PictureTest, AFourChannelJpegIsDrawnInItsColours) {
    // Blue, stored inverted as Adobe writes it: no cyan and magenta left, all of yellow and black.
    const auto [texture, error] = Graphics->Decode(Jpeg(16, 16, {0, 0, 255, 255}, TJPF_CMYK));
    ASSERT_TRUE(texture) << error;
    const auto pixel = PixelOf(texture->Rasterize(16, 16), 8, 8);
    EXPECT_LE(pixel[0], 8);
    EXPECT_LE(pixel[1], 8);
    EXPECT_GE(pixel[2], 247);
    EXPECT_EQ(pixel[3], 255);
}

std::string WithCrcBroken(std::string png, std::string_view type) {
    const auto chunk = png.find(type) - 4;
    const auto length = static_cast<std::size_t>(static_cast<std::uint8_t>(png[chunk + 2]) << 8 |
                                                 static_cast<std::uint8_t>(png[chunk + 3]));
    png[chunk + 8 + length] ^= 1;
    return png;
}

// Each ends within a second as an error that says what is wrong, and the next picture then decodes.
TEST_F(PictureTest, HostilePicturesEndAtOnceAsErrors) {
    const std::string header = PngFile{.Width = 40, .Height = 20}.Bytes().substr(0, 33);
    // A header of 4096 x 4096 before the pixels of 40 x 20.
    const std::string liar =
        ToolPng().substr(0, 8) +
        PngFile::Chunk("IHDR", PngFile::BigEndian(4096) + PngFile::BigEndian(4096) + std::string("\x08\x02\0\0\0", 5)) +
        ToolPng().substr(33);
    std::string jpegLiar = Jpeg(16, 16, {0, 0, 255, 0});
    jpegLiar.replace(jpegLiar.find("\xFF\xC0") + 5, 4, std::string("\x10\0\x10\0", 4));
    const std::string jpeg = Jpeg(64, 64, {200, 30, 30, 0});
    const std::pair<std::string, const char*> cases[] = {
        // A text chunk whose length runs two gigabytes past the end of 44 bytes.
        {header + "\x7F\xFF\xFF\xFFtEXtabc", "cut short"},
        {ToolPng().substr(0, 60), "cut short"},
        {WithCrcBroken(ToolPng(), "IDAT"), "checksum"},
        {WithCrcBroken(ToolPng(), "gAMA"), "checksum"},
        {WithCrcBroken(ToolPng(), "tEXt"), "checksum"},
        {WithCrcBroken(ToolPng(), "IEND"), "checksum"},
        {ToolPng() + "more", "4 bytes follow its end"},
        {liar, "Cannot decode"},
        {jpeg.substr(0, jpeg.size() / 2) + "\xFF\xD9", "Cannot decode the JPEG image"},
        {jpegLiar, "Cannot decode the JPEG image"},
        {WithEmptyScans(Jpeg(64, 64, {200, 30, 30, 0}, TJPF_RGBX, TJFLAG_PROGRESSIVE), 100'000),
         "Cannot decode the JPEG image"},
        // More scans than the bound lets a picture of this size have: refused before any is read. (The library itself
        // would stop these at the first repeated scan, as out of order; a right order of as many takes it seconds.)
        {WithEmptyScans(Jpeg(4096, 4096, {200, 30, 30, 0}, TJPF_RGBX, TJFLAG_PROGRESSIVE), 200), "may have 128"},
    };
    for (const auto& [bytes, reason] : cases) {
        SCOPED_TRACE(reason);
        const auto started = Clock::now();
        const auto result = DecodeWithin(bytes);
        ASSERT_TRUE(result) << "no end within a second";
        EXPECT_FALSE(result->Texture);
        EXPECT_THAT(result->Error, HasSubstr(reason));
        EXPECT_LT(Clock::now() - started, 1s);
    }
    const auto next = DecodeWithin(ToolPng());
    ASSERT_TRUE(next);
    EXPECT_TRUE(next->Texture) << next->Error;
}

TEST_F(PictureTest, APngCutShortAnywhereIsAnError) {
    const auto whole = ToolPng();
    struct Outcomes {
        std::mutex Mutex;
        std::condition_variable Changed;
        std::vector<std::string> Errors;
    };
    const auto outcomes = std::make_shared<Outcomes>();
    for (std::size_t length = 0; length < whole.size(); ++length) {
        Graphics->DecodeInBackground(whole.substr(0, length), [outcomes](Ui::TextureResult result) {
            const std::scoped_lock lock(outcomes->Mutex);
            outcomes->Errors.push_back(result.Texture ? "a picture" : result.Error);
            outcomes->Changed.notify_all();
        });
    }
    std::unique_lock lock(outcomes->Mutex);
    outcomes->Changed.wait_for(lock, 5s, [&] { return outcomes->Errors.size() == whole.size(); });
    EXPECT_EQ(outcomes->Errors.size(), whole.size()) << "of the lengths below " << whole.size() << " ended";
    EXPECT_THAT(outcomes->Errors, testing::Each(testing::Not(testing::AnyOf("a picture", ""))));
}

// A picture of the largest allowed side keeps a few MiB, and a slow decode does not hold the port's destruction.
TEST_F(PictureTest, ALargeDownloadIsReducedOnTheDecodersThread) {
    const std::string png = PngFile{
        .Width = 4096, .Height = 2304, .Color = PngFile::Grey, .Samples = [](int x, int) {
            return std::vector<std::uint16_t>{std::uint16_t(x / 16)};
        }}.Bytes();
    for (const auto& bytes : {png, Jpeg(4096, 2304, {0, 0, 255, 0})}) {
        const auto result = DecodeWithin(bytes, 5s);
        ASSERT_TRUE(result);
        ASSERT_TRUE(result->Texture) << result->Error;
        EXPECT_EQ(std::pair(result->Texture->Width(), result->Texture->Height()), std::pair(1024, 576));
    }
    const auto bitmap = DecodeWithin(png, 5s)->Texture->Rasterize(1024, 576);
    EXPECT_EQ(PixelOf(bitmap, 512, 300)[0], 128); // The mean of the four columns at 2048 to 2051, all of 128.
}

// A decode that takes long, as a large progressive photo does, does not hold the port's destruction, and what its
// `done` holds is let go with the port.
TEST_F(PictureTest, ThePortIsDestroyedAtOnceDuringALongDecode) {
    // Noise in full colour, which takes the library half a second at this size, and far longer under a sanitizer.
    constexpr int Side = 3072;
    std::vector<std::uint8_t> pixels(std::size_t{4} * Side * Side);
    std::uint32_t noise = 1;
    for (auto& byte : pixels) {
        noise = noise * 1103515245U + 12345U;
        byte = static_cast<std::uint8_t>(noise >> 24);
    }
    auto slow = JpegOf(pixels, Side, Side, TJPF_RGBX, TJFLAG_PROGRESSIVE, TJSAMP_444);
    auto held = std::make_shared<int>();
    const std::weak_ptr<int> heldByDone = held;
    Graphics->DecodeInBackground(std::move(slow), [held = std::move(held)](const Ui::TextureResult&) {});
    std::this_thread::sleep_for(50ms);
    const auto started = Clock::now();
    Graphics.reset();
    // The destructor waits 100 ms; the rest is the port's own teardown, on a loaded machine.
    EXPECT_LT(Clock::now() - started, 250ms);
    EXPECT_TRUE(heldByDone.expired()) << "the decoder's thread still holds what a dropped `done` captured";
}

// Only a decode is cut loose: a `done` that has begun may touch what it captured until it returns.
TEST_F(PictureTest, ThePortsDestructionWaitsForADoneThatHasBegun) {
    struct Call {
        std::atomic<bool> HasBegun = false;
        std::atomic<bool> HasEnded = false;
    };
    const auto call = std::make_shared<Call>();
    Graphics->DecodeInBackground(ToolPng(), [call](const Ui::TextureResult&) {
        call->HasBegun = true;
        std::this_thread::sleep_for(300ms);
        call->HasEnded = true;
    });
    const auto deadline = Clock::now() + 10s;
    while (!call->HasBegun && Clock::now() < deadline) {
        std::this_thread::sleep_for(1ms);
    }
    ASSERT_TRUE(call->HasBegun);
    Graphics.reset();
    EXPECT_TRUE(call->HasEnded) << "the port was gone while its `done` ran";
}

// A `done` that lets go of the port's last owner destroys it on the decoder's own thread, which cannot wait for itself.
TEST_F(PictureTest, ADoneMayDestroyThePort) {
    struct Call {
        std::atomic<bool> IsQueued = false;
        std::atomic<bool> HasReturned = false;
    };
    const auto call = std::make_shared<Call>();
    auto& port = *Graphics;
    port.DecodeInBackground(ToolPng(), [owner = std::move(Graphics), call](const Ui::TextureResult&) mutable {
        while (!call->IsQueued) { // Not while the test is still in the port's call.
            std::this_thread::sleep_for(1ms);
        }
        owner.reset();
        call->HasReturned = true;
    });
    call->IsQueued = true;
    const auto deadline = Clock::now() + 5s;
    while (!call->HasReturned && Clock::now() < deadline) {
        std::this_thread::sleep_for(1ms);
    }
    EXPECT_TRUE(call->HasReturned) << "the port's destruction waits for the call that destroys it";
}

// The first draw of a large downloaded picture takes no frame's time; the painter draws it once it is ready.
TEST_F(PictureTest, TheFirstDrawOfALargePictureHoldsNoFrame) {
    const Backends::SdlHandle<SDL_Surface> surface(
        SDL_CreateRGBSurfaceWithFormat(0, 900, 500, 32, SDL_PIXELFORMAT_RGB888));
    const Backends::SdlHandle<SDL_Renderer> renderer(SDL_CreateSoftwareRenderer(surface.get()));
    Backends::SdlPainter painter(*renderer, Graphics);
    const auto red = [&] {
        const auto pixels = Backends::ToBitmap(*surface);
        return PixelOf(pixels, 100, 50)[0];
    };
    const auto png = PngFile{.Width = 4096,
                             .Height = 4096,
                             .Color = PngFile::Palette,
                             .Depth = 1,
                             .Samples = [](int, int) { return std::vector<std::uint16_t>{0}; },
                             .BeforePixels = PngFile::Chunk("PLTE", std::string("\xFF\0\0", 3))}
                         .Bytes();
    auto shortest = Clock::duration::max();
    for (const auto& bytes : {png, Jpeg(4096, 4096, {255, 0, 0, 0})}) {
        for (const Ui::Box area : {Ui::Box{0, 0, 288, 162}, Ui::Box{0, 0, 864, 486}}) {
            const auto [texture, error] = DecodeWithin(bytes, 5s).value();
            ASSERT_TRUE(texture) << error;
            const Ui::DrawList list{{{{0, 0, 900, 500}, Ui::DrawImage{area, texture}}}, {}};
            painter.Clear(Ui::Black);
            const auto started = Clock::now();
            painter.Paint(list);
            shortest = std::min(shortest, Clock::now() - started);
            // The shortest of the four tells the cost on a loaded machine; each one must leave the resize to later.
            EXPECT_TRUE(painter.HasLeftPicturesOut()) << "the first draw resized the picture on this thread";
            // Frames go on, as a game's do, until the picture shows: a few milliseconds, far longer under a sanitizer.
            const auto deadline = Clock::now() + 60s;
            while (red() < 200 && Clock::now() < deadline) {
                std::this_thread::sleep_for(1ms);
                painter.Clear(Ui::Black);
                painter.Paint(list);
            }
            EXPECT_GE(red(), 200) << "the picture was never drawn";
        }
    }
    EXPECT_LT(shortest, 2ms);
}

// A picture in memory is no frame: it shows every downloaded picture, however many there are.
TEST_F(PictureTest, APictureInMemoryShowsEveryDownloadedPicture) {
    constexpr int Count = 12;
    std::vector<Ui::DrawCommand> commands;
    for (int banner = 0; banner < Count; ++banner) {
        const auto [texture, error] = DecodeWithin(Jpeg(64, 32, {255, 0, 0, 0}), 5s).value();
        ASSERT_TRUE(texture) << error;
        commands.push_back({{0, 0, 400, 100}, Ui::DrawImage{{float(banner) * 30, 10, 20, 20}, texture}});
    }
    Backends::SdlPicture picture(Graphics, {400, 100});
    picture.Draw({std::move(commands), {}}, Ui::Black);
    const auto pixels = picture.Pixels();
    for (int banner = 0; banner < Count; ++banner) {
        EXPECT_GE(PixelOf(pixels, banner * 30 + 10, 20)[0], 200) << "banner " << banner << " is missing";
    }
}

TEST_F(PictureTest, ADownloadThatNeverEndsIsRefusedAndTheNextOneDecodes) {
    Testing::MemoryGame game(Host::Ports{.Graphics = Graphics});
    const std::string endless = PngFile{.Width = 40, .Height = 20}.Bytes().substr(0, 33) + "\x7F\xFF\xFF\xFFtEXtabc";
    game.Http->Server = [&](const Host::Net::WebRequest& request) {
        return Host::Net::WebResponse::Answered(200, request.Url.ends_with("endless") ? endless
                                                     : request.Url.ends_with("empty") ? ""
                                                                                      : ToolPng());
    };
    std::vector<Ui::TextureOperation> downloads;
    for (const char* name : {"endless", "empty", "fine"}) {
        Host::Net::WebRequest request;
        request.Url = std::string("https://cdn.test/") + name;
        downloads.push_back(Ui::DownloadTexture(std::move(request)));
    }
    const auto allEnded = [&] { return std::ranges::all_of(downloads, &Ui::TextureOperation::IsCompleted); };
    const auto deadline = Clock::now() + 2s;
    while (!allEnded() && Clock::now() < deadline) {
        game.RunFrames();
        std::this_thread::sleep_for(1ms);
    }
    ASSERT_TRUE(allEnded());
    const auto& endlessOne = downloads[0].GetResult();
    EXPECT_EQ(endlessOne.Response.Result, Host::Net::WebResult::DataProcessingError);
    EXPECT_THAT(endlessOne.Response.Error, HasSubstr("cut short"));
    EXPECT_EQ(downloads[1].GetResult().Response.Result, Host::Net::WebResult::DataProcessingError);
    EXPECT_TRUE(downloads[2].GetResult().Texture) << downloads[2].GetResult().Response.Error;
}

} // namespace
