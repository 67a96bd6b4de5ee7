/*
 * Draws commands into a 400 x 100 picture through the SDL backend, reads the pixels back and
 * checks them against geometry worked out by hand. Image tests feed encoded bytes, some damaged on
 * purpose, to the graphics port and check the texture or the reason for the error; one compares
 * the sizes that the port reads from vector pictures with those that SDL_image draws. The fixture
 * shares one graphics port between the test and its picture, so the tests about destroying the
 * port must first replace that picture. Their callbacks come on a decoder thread, hence the mutex
 * and the atomic.
 */
#include "tests/support/MemoryGame.h"

#include <backends/sdl/Bitmaps.h>
#include <backends/sdl/SdlHandle.h>
#include <backends/sdl/SdlPicture.h>
#include <host/ui/TextureDownload.h>

#include <SDL_image.h>
#include <gmock/gmock.h>

#include <algorithm>
#include <atomic>
#include <condition_variable>
#include <fstream>
#include <sstream>
#include <thread>

#ifdef __SANITIZE_ADDRESS__
#include <sanitizer/lsan_interface.h>
#endif

namespace {

namespace Ui = Host::Ui;
using Backends::PixelAt;
using testing::HasSubstr;

class SdlTest : public testing::Test {
protected:
    // As large as `Picture`, so a command that is clipped to it can draw anywhere in the picture.
    static constexpr Ui::Box Screen{0, 0, 400, 100};

    /// The commands, drawn on white.
    Ui::Bitmap Draw(std::vector<Ui::DrawCommand> commands) {
        Picture.Draw({std::move(commands), {}}, Ui::White);
        return Picture.Pixels();
    }

    // The y of 70 is the line that the text stands on: its ink reaches about 0.8 of the font size
    // above it. The width comes from the same `Measure` that the tests use to work out where the
    // ink must end.
    Ui::DrawCommand TextAt(std::string_view text, float x, Ui::Font font) {
        return {Screen, Ui::DrawText{text, {x, 70}, font, Ui::Black, Graphics->Measure(text, font)}};
    }

    /// A blue picture, 40 x 20 unless told otherwise, as the file that `save` writes.
    template <class Save>
    static std::string Encoded(Save save, int width = 40, int height = 20) {
        const auto surface =
            Backends::Own(SDL_CreateRGBSurfaceWithFormat(0, width, height, 24, SDL_PIXELFORMAT_RGB24), "");
        // Blue has a red of 0, so `InkOf` counts this picture as ink although it is not black.
        SDL_FillRect(surface.get(), nullptr, SDL_MapRGB(surface->format, 0, 0, 255));
        // The stream over this buffer cannot grow, so the buffer must be large enough beforehand.
        // One flat colour compresses well: 40 x 20 gets 4096 + 8 bytes, and 2000 x 2000 gets 4096
        // + 40000.
        std::string bytes(std::size_t{4096} + static_cast<std::size_t>(width) * height / 100, '\0');
        SDL_RWops* stream = SDL_RWFromMem(bytes.data(), static_cast<int>(bytes.size()));
        save(surface.get(), stream);
        // The position after saving is the number of bytes written, so it must be read before the
        // stream is closed. It cuts off the unused zeros at the end.
        bytes.resize(SDL_RWtell(stream));
        SDL_RWclose(stream);
        return bytes;
    }

    // The 0 tells the saver to leave the stream open, since `Encoded` still asks it for its
    // position and then closes it.
    const std::string Png = Encoded([](SDL_Surface* surface, SDL_RWops* to) { IMG_SavePNG_RW(surface, to, 0); });
    const std::string Jpeg = Encoded([](SDL_Surface* surface, SDL_RWops* to) { IMG_SaveJPG_RW(surface, to, 0, 95); });
    // It has no width or height, so its 40 x 20 come from the viewBox. Only the left half is
    // painted, which lets a test see which way the picture was turned.
    const std::string LeftHalfSvg = R"(<svg viewBox="0 0 40 20"><rect width="20" height="20" fill="#00f"/></svg>)";
    // Must stay above `Picture`, which is made from it: members are initialised in the order in
    // which they are declared.
    std::shared_ptr<Backends::SdlGraphics> Graphics = std::make_shared<Backends::SdlGraphics>();
    Backends::SdlPicture Picture{Graphics, {400, 100}};
};

// Red alone tells ink from paper here, since black and blue both have 0 and white has 255.
int RedAt(const Ui::Bitmap& bitmap, int x, int y) {
    return PixelAt(bitmap, x, y)[0];
}

/// The smallest box around all that is not white.
Ui::Box InkOf(const Ui::Bitmap& bitmap) {
    // `SDL_UnionRect` ignores an empty rectangle, so the first dark pixel replaces this one and
    // the corner at 0, 0 is not drawn in. A picture without ink gives a box of 0 x 0.
    SDL_Rect ink{};
    for (int y = 0; y < bitmap.Height; ++y) {
        for (int x = 0; x < bitmap.Width; ++x) {
            // The limit of 200 counts half-transparent black on white, about 127, as ink, but
            // leaves out the faintest pixels of a smoothed edge.
            if (const SDL_Rect pixel{x, y, 1, 1}; RedAt(bitmap, x, y) < 200) {
                SDL_UnionRect(&ink, &pixel, &ink);
            }
        }
    }
    return {float(ink.x), float(ink.y), float(ink.w), float(ink.h)};
}

// The list given to the constructor replaces the places to search, and the message must name both
// the font and the directory.
TEST_F(SdlTest, AMissingFontIsNamedWithWhereItWasLookedFor) {
    EXPECT_THAT([] { Backends::SdlGraphics({"/no/fonts"}); }, testing::ThrowsMessage<Backends::GraphicsError>(AllOf(
                                                                  HasSubstr("NotoSansCJK"), HasSubstr("/no/fonts"))));
}

TEST_F(SdlTest, TextIsDrawnWhereItWasMeasuredAtEverySize) {
    // Sizes that are not whole numbers show rounding errors that would not appear at whole ones.
    for (const Ui::Font font : {Ui::Font{11.3F}, Ui::Font{23.7F, true}, Ui::Font{47.1F}}) {
        SCOPED_TRACE(font.Size);
        const auto whole = Draw({TextAt("国1,2jA国国", 8, font)});
        const auto ink = InkOf(whole);
        // The factors are the blank margin of the character at either end and its height over the
        // line. At size 47.1 the ink should start at 8 + 3.8 = 11.8 and reach up to 70 - 37.7 =
        // 32.3, give or take 1.5 pixels.
        EXPECT_NEAR(ink.X, 8 + 0.08 * font.Size, 1.5);
        EXPECT_NEAR(ink.Right(), 8 + Graphics->Measure("国1,2jA国国", font) - 0.08 * font.Size, 1.5);
        EXPECT_NEAR(ink.Y, 70 - 0.8 * font.Size, 1.5);
        // The second run starts where the measured width of the first one ends, usually between
        // two pixels. The pixels are identical only if measuring and drawing advance by the same
        // amounts.
        const auto inRuns =
            Draw({TextAt("国1,", 8, font), TextAt("2jA国国", 8 + Graphics->Measure("国1,", font), font)});
        EXPECT_TRUE(inRuns.Pixels == whole.Pixels);
    }
    // A character that the font cannot show is drawn as 〓, and the variation selector after it
    // adds nothing, not even a second 〓.
    EXPECT_TRUE(Draw({TextAt("😀\uFE0F", 8, {30})}).Pixels == Draw({TextAt("〓", 8, {30})}).Pixels);
}

TEST_F(SdlTest, ARoundedPanelIsSmoothEvenAndClipped) {
    // The panel reaches from x = 10 to 210, but the command is clipped at 150, so 140 of its 200
    // pixels remain.
    const auto bitmap =
        Draw({{{0, 0, 150, 100}, Ui::DrawRectangle{{10, 10, 200, 80}, {0, 0, 0, 128}, 30, Ui::Black, 2}}});
    EXPECT_EQ(InkOf(bitmap), (Ui::Box{10, 10, 140, 80}));
    // The corner's circle has its centre at 40, 40 and a radius of 30. This pixel is about 39 away
    // from the centre, so it stays white, while the one below lies in the 2 pixels of black
    // border.
    EXPECT_EQ(RedAt(bitmap, 12, 12), 255);
    EXPECT_EQ(RedAt(bitmap, 100, 11), 0);
    // The diagonal runs from inside the rounded corner into the middle of the panel. Black at 128
    // of 255 over white gives 127; where two parts of the panel overlapped it would be about 63,
    // and in a gap between them 255.
    for (int step = 22; step < 78; ++step) {
        EXPECT_NEAR(RedAt(bitmap, step, step), 127, 2) << "a seam at " << step;
    }
    // This pixel's centre is about 30.2 from the centre of the corner, so the edge of the circle
    // passes through it and it must be partly covered, neither black nor white.
    EXPECT_THAT(RedAt(bitmap, 33, 10), testing::AllOf(testing::Gt(20), testing::Lt(235)));
}

TEST_F(SdlTest, ImagesAreStretchedAndTurnedClockwise) {
    for (const auto& bytes : {Png, Jpeg, LeftHalfSvg}) {
        const auto [texture, error] = Graphics->Decode(bytes);
        ASSERT_TRUE(texture) << error;
        EXPECT_EQ(std::pair(texture->Width(), texture->Height()), std::pair(40, 20));
        // Stretched to 80 wide, the vector picture has ink only in its left 40.
        const float width = bytes == LeftHalfSvg ? 40 : 80;
        EXPECT_EQ(InkOf(Draw({{Screen, Ui::DrawImage{{10, 30, 80, 40}, texture}}})), (Ui::Box{10, 30, width, 40}));
        // The turn is about the centre of the box, 50, 50, so 80 x 40 at 10, 30 becomes 40 x 80 at
        // 30, 10. Clockwise, the left half ends up on top, from y = 10 to 50; the other way round
        // its ink would begin at 50.
        EXPECT_EQ(InkOf(Draw({{Screen, Ui::DrawImage{{10, 30, 80, 40}, texture, Ui::White, 90}}})),
                  (Ui::Box{30, 10, 40, width}));
    }
}

TEST_F(SdlTest, BrokenAndHugeImagesAreErrors) {
    // Overwrites two bytes with 0x7F7F, which is 32639. Offset 18 is the lower half of the width
    // in a PNG header; in a JPEG, 5 bytes after the start of the frame marker comes the height.
    const auto patched = [](std::string bytes, std::size_t offset) { return bytes.replace(offset, 2, "\x7F\x7F"); };
    // The cuts in the PNG fall at different stages: 18 bytes end in the middle of the width, while
    // 50 hold the whole size, so the failure comes only from decoding the rest.
    const std::pair<std::string, const char*> cases[] = {
        {"", "not a PNG"},
        {"<html>404</html>", "not a PNG"},
        {Png.substr(0, 18), "cut short"},
        {Png.substr(0, 50), "Cannot decode"},
        {patched(Png, 18), "32639"},
        {Jpeg.substr(0, Jpeg.size() - 8), "cut short"},
        {patched(Jpeg, Jpeg.find("\xFF\xC0") + 5), "32639"},
        {R"(<svg width="90000" height="90000"/>)", "90000"},
        {R"(<svg width="9" height="9"><path d="M0 0L1e9 1e9" stroke="red" stroke-dasharray=".001"/></svg>)", "dashed"},
        // Style sheets, which bring the rasteriser down, also where an XML reader sees none.
        {R"(<svg width="9" height="9"><style>.a{class:a}</style><rect class="a" width="9" height="9"/></svg>)",
         "style"},
        {R"(<svg width="9" height="9"><style>.a{fill:red</style><rect class="a" width="9" height="9"/></svg>)",
         "style"},
        {R"(<svg width="9" height="9"><style>.a,.b,{}</style><rect class="b" width="9" height="9"/></svg>)", "style"},
        {R"(<svg width="9" height="9"><!-- > < style>.a{class:a}</style><rect class="a"/> --></svg>)", "style"},
        {R"(<svg width="9" height="9"><rect class="a" width="9" height="9"/></svg>)", "class attribute"},
        {"<svg/>", "a side must be"},
        // Sides that the rasteriser would not read, since they are only read and not drawn on the main thread.
        {R"(<svg width="0x10" height="0x10"/>)", "0 x 0 pixels"},
        {R"(<svg width=" 9" height="9"/>)", "0 x 9 pixels"},
        {R"(<svg width="-0.5" height="9"/>)", "The image is 0 x 9 pixels"},
    };
    for (const auto& [bytes, reason] : cases) {
        const auto result = Graphics->Decode(bytes);
        EXPECT_FALSE(result.Texture);
        EXPECT_THAT(result.Error, HasSubstr(reason));
    }
}

/// The size at which the rasteriser draws a vector picture on its own, as "40 x 20", or "refused".
std::string DrawnSize(const std::string& svg) {
    const Backends::SdlHandle<SDL_RWops> stream(SDL_RWFromConstMem(svg.data(), static_cast<int>(svg.size())));
    // The lambda keeps the leak checker's exemption to this one call, so that leaks elsewhere in
    // the test are still reported.
    const Backends::SdlHandle<SDL_Surface> surface([&] {
#ifdef __SANITIZE_ADDRESS__
        // The rasteriser loses a little memory each time that it refuses a picture.
        const __lsan::ScopedDisabler notCounted;
#endif
        return IMG_LoadSVG_RW(stream.get());
    }());
    constexpr int MaxSide = Ui::GraphicsPort::MaxTextureSide;
    // A surface that is drawn but too large for a texture counts as refused too, because `Decode`
    // has to turn it down.
    return surface && surface->w <= MaxSide && surface->h <= MaxSide
               ? std::to_string(surface->w) + " x " + std::to_string(surface->h)
               : "refused";
}

// A texture must have the size at which its picture is drawn, and a picture is refused only where the rasteriser
// refuses to draw it, or where it is too large for a texture.
TEST_F(SdlTest, AVectorPictureHasTheSizeAtWhichTheRasteriserDrawsIt) {
    // Numbers of pixels and units that are not known; blanks before, bad text, nothing and zero, which take the side of
    // the viewBox if there is one; sides that are refused; units, with an em of 0 where no font size is given.
    const std::string lengths[] = {
        "40",    "+40",    "40.5", ".5e2",  "1e",  "40 ",  "40 px",  "40pxx", "40PX",   "0.4", "1e-40", "5000", "1e400",
        " 40",   "  40px", "\t40", "",      "abc", "0x28", "-",      ".",     "0",      "-0",  "1e-60", "50%",  "-40",
        "0e400", "1e400%", "1in",  "1e+in", "1cm", "10mm", "2.54cm", "30pt",  "3.75pt", "2pc", "2em",   "2ex"};
    // Each is put into the tag as it stands, hence the blank at its start. With the empty one, a
    // side that cannot be read has no viewBox to fall back on.
    const std::string viewBoxes[] = {
        "",
        R"( viewBox="0 0 30 20")",
        R"( viewBox="0,0,30.5,20.5")",
        R"( viewBox="5 5 30% 20%")",
        R"( viewBox=" 0 0 30 20")",
        R"( viewBox="0 0 1e 2e1")",
        R"( viewBox="0 0 0x10 20")",
        R"( viewBox="0 0 -30 20")",
        R"( viewBox="0 0 inf 20")",
    };
    // Numbers longer than the rasteriser keeps; a font size in a style, or a part of the viewBox; every svg element but
    // those among the definitions gives its sides, the last one holding.
    const std::string zeros(70, '0');
    // The first width has 62 zeros and two digits, 64 characters, and the second has 72, so they
    // lie closely around the length in question. The 4 with 70 zeros and e-70 is simply 4 when
    // read in full, and the 1 with 350 zeros is beyond what a double can hold.
    std::vector<std::string> pictures = {
        R"(<svg width=")" + zeros.substr(8) + R"(40" height="20"/>)",
        R"(<svg width=")" + zeros + R"(40" height="20" viewBox="0 0 30 20"/>)",
        R"(<svg width="40.1)" + zeros + R"(" height="20"/>)",
        R"(<svg width="1)" + zeros + zeros + zeros + zeros + zeros + R"(" height="20" viewBox="0 0 30 20"/>)",
        R"(<svg width="1e)" + std::string(400, '9') + R"(" height="20"/>)",
        R"(<svg width="4)" + zeros + R"(e-70" height="20"/>)",
        R"(<svg style="font-size:10px" width="2em" height="20"/>)",
        R"(<svg viewBox="0 0 30 20" style=" font-size : 10px ; x:y" width="2em" height="20"/>)",
        R"(<svg viewBox="0 0 30 20" font-size="50%" width="2em" height="20"/>)",
        R"(<svg width="40" height="20"><svg width="100" height="50"/></svg>)",
        R"(<svg width="40" height="20"><g><svg height="50"/></g></svg>)",
        R"(<svg width="40" height="20"/><svg width="100"/>)",
        R"(<svg width="40" height="20"><defs><svg width="100" height="50"/></defs></svg>)",
        R"(<svg width="40" height="20"><defs><defs/><svg width="100"/></defs></svg>)",
        R"(<svg width="40" height="20"><defs/><svg width="100"/><svg/></svg>)",
        R"(<svg viewBox="0 0 30 25"><g font-size="10"><svg width="2em"/></g><svg height="2em"/></svg>)",
        R"(<html><svg width="40" height="20"/></html>)",
        R"(<svg font-size="10" height="20"><defs><linearGradient font-size="40"/></defs><svg width="1em"/></svg>)",
        R"(<svg font-size="10" height="20"><radialGradient><stop style="font-size:30"/></radialGradient><svg width="1em"/></svg>)",
        R"(<svg viewBox="0 0 30 20" font-size="3.4028235e38" width="0em"/>)",
        R"(<svg viewBox="- 0 30 20"/>)",
        R"(<svg viewBox="0 . 30 20"/>)",
        R"(<svg viewBox="e 0 30 20"/>)",
        R"(<svg viewBox="0 0 30" height="20" width="40"/>)",
        R"(<svg viewBox="0 0 30 20 " height="10"/>)",
    };
    // In UTF-16, which the rasteriser does not read.
    std::string wide = "\xFF\xFE";
    // After the mark for little-endian order, each ASCII character is followed by a zero byte. The
    // braces append both as characters; a C string would end at the zero.
    for (const char character : std::string_view(R"(<svg width="40" height="20"/>)")) {
        wide += {character, '\0'};
    }
    pictures.push_back(wide);
    for (const auto& viewBox : viewBoxes) {
        pictures.push_back("<svg" + viewBox + "/>");
        // The font size stands before the sides here and after the width in the next picture,
        // because the size of an em may depend on which attribute is read first.
        pictures.push_back(R"(<svg font-size="10" width="2em" height="3ex")" + viewBox + "/>");
        pictures.push_back(R"(<svg width="2em" font-size="10" height="20")" + viewBox + "/>");
        // Each of the 38 lengths is tried once as the width and once as the height. With the three
        // pictures above that makes 79 for each of the nine viewBoxes, 711 in all.
        for (const auto& length : lengths) {
            pictures.push_back(R"(<svg width=")" + length + R"(" height="20")" + viewBox + "/>");
            pictures.push_back(R"(<svg width="20")" + viewBox + R"( height=")" + length + R"("/>)");
        }
    }
    // Differences are gathered rather than checked one by one, so that a single failure lists
    // every picture that is read wrongly.
    int differing = 0;
    std::ostringstream differences;
    for (const auto& picture : pictures) {
        const auto [texture, error] = Graphics->Decode(picture);
        const auto read =
            texture ? std::to_string(texture->Width()) + " x " + std::to_string(texture->Height()) : "refused";
        if (const auto drawn = DrawnSize(picture); read != drawn) {
            ++differing;
            differences << picture << " is read as " << read << " and drawn as " << drawn << "\n";
        }
    }
    EXPECT_EQ(differing, 0) << "of " << pictures.size() << ":\n" << differences.str();
}

TEST_F(SdlTest, PicturesAreDecodedInTurnOnAThreadThatStopsAtOnceWithThePort) {
    // The callbacks share ownership of this, so that one which comes late still finds the mutex
    // and the list.
    struct Decoded {
        std::mutex Mutex;
        std::condition_variable Changed;
        std::vector<std::pair<std::string, bool>> Results; // The error, and whether it came on the main thread.
    };
    const auto decoded = std::make_shared<Decoded>();
    const auto mainThread = std::this_thread::get_id();
    const auto decode = [&](std::string bytes) {
        Graphics->DecodeInBackground(std::move(bytes), [decoded, mainThread](Ui::TextureResult result) {
            const std::scoped_lock lock(decoded->Mutex);
            decoded->Results.emplace_back(result.Texture ? "" : result.Error, std::this_thread::get_id() == mainThread);
            decoded->Changed.notify_all();
        });
    };
    decode(Png);
    decode("<html>404</html>");
    {
        std::unique_lock lock(decoded->Mutex);
        // The condition is checked under the lock, so an answer that came before the wait began is
        // not missed. The order of the results shows that pictures are decoded in the order in
        // which they were asked for.
        decoded->Changed.wait(lock, [&] { return decoded->Results.size() == 2; });
        EXPECT_THAT(decoded->Results,
                    testing::ElementsAre(testing::Pair("", false), testing::Pair(HasSubstr("not a PNG"), false)));
    }

    // Far more than it decodes while the port is destroyed: those that wait are dropped, and nobody hears of them.
    constexpr int Many = 50;
    const auto large = Encoded([](SDL_Surface* surface, SDL_RWops* to) { IMG_SavePNG_RW(surface, to, 0); }, 2000, 2000);
    // Made before the pictures are queued, so that the time it takes to set up a second port does
    // not go to the decoder.
    Backends::SdlPicture other(std::make_shared<Backends::SdlGraphics>(), {1, 1});
    for (int picture = 0; picture < Many; ++picture) {
        decode(large);
    }
    // `Picture` shares ownership of the port. Unless it lets go first, resetting `Graphics` below
    // would not destroy the port.
    Picture = std::move(other);
    // The lambda releases the lock before the port is destroyed, since a callback on the decoder's
    // thread needs the same lock to finish.
    const std::size_t heardBefore = [&] {
        const std::scoped_lock lock(decoded->Mutex);
        return decoded->Results.size();
    }();
    Graphics.reset();
    // Only the one that was being decoded may have been heard of since, and one more if this thread was held up for as
    // long as a decode takes.
    const std::scoped_lock lock(decoded->Mutex);
    EXPECT_LE(decoded->Results.size(), heardBefore + 2);
    // The bound above is not enough by itself: had 50 results been heard before, it would let all
    // 52 pass. This one demands that at least one picture was dropped.
    EXPECT_LT(decoded->Results.size(), std::size_t{2 + Many});
}

TEST_F(SdlTest, AnEngineDestroyedWhileItsBannerIsDecodedHearsNothingOfIt) {
    const auto large = Encoded([](SDL_Surface* surface, SDL_RWops* to) { IMG_SavePNG_RW(surface, to, 0); }, 2000, 2000);
    // The game uses the fixture's port, so the decoder outlives the engine that asked for the
    // banner.
    auto game = std::make_unique<Testing::MemoryGame>(Host::Ports{.Graphics = Graphics});
    game->Http->Server = [&](const Host::Net::WebRequest&) { return Host::Net::WebResponse::Answered(200, large); };
    bool isCalledBack = false;
    Ui::DownloadTexture({.Url = "https://cdn.test/banner"}).OnCompleted([&] { isCalledBack = true; });
    game->RunFrames(2); // The answer is taken, and its picture is on the decoder's thread.

    game.reset();
    // Atomic because the callback would set it on the decoder's thread while the test runs on its
    // own.
    std::atomic<bool> isWaitingOneDecoded = false;
    // It waits behind the large picture, and is dropped with the port.
    Graphics->DecodeInBackground(Png, [&](const Ui::TextureResult&) { isWaitingOneDecoded = true; });
    Picture = Backends::SdlPicture(std::make_shared<Backends::SdlGraphics>(), {1, 1});
    // Must happen before the test returns, since the waiting callback refers to a local variable.
    Graphics.reset();
    EXPECT_FALSE(isCalledBack);
    EXPECT_FALSE(isWaitingOneDecoded);
}

TEST_F(SdlTest, EveryShippedPictureDecodes) {
    for (const auto& entry : std::filesystem::recursive_directory_iterator(STORE_SDK_ASSET_DIR)) {
        if (entry.path().extension() == ".svg") {
            std::ostringstream bytes;
            bytes << std::ifstream(entry.path()).rdbuf();
            const auto [texture, error] = Graphics->Decode(bytes.str());
            ASSERT_TRUE(texture) << entry.path() << ": " << error;
            // A picture whose size can be read may still draw as nothing, so it is rasterised as
            // well. Pixels that nothing has touched are zero in every byte.
            const auto bitmap = texture->Rasterize(texture->Width(), texture->Height());
            EXPECT_TRUE(std::ranges::any_of(bitmap.Pixels, [](std::uint8_t byte) { return byte != 0; }))
                << entry.path() << " draws as nothing";
        }
    }
}

TEST(BoundedCacheTest, ForgetsWhatWasUsedLongestAgo) {
    struct Value {
        std::size_t Bytes() const { return 10; }
    };
    // With 10 bytes to a value, the limit of 20 leaves room for two.
    Backends::BoundedCache<char, Value> cache(20);
    std::string made;
    for (const char key : std::string("abacab")) {
        cache.Get(key, [&] {
            made += key;
            return Value();
        });
    }
    // The second a is a hit and makes b the oldest, so c pushes out b, and the last b has to be
    // made again and pushes out c. If the cache dropped what was made first, a would be made twice
    // and this would be "abcab".
    EXPECT_EQ(made, "abcb");
}

} // namespace
