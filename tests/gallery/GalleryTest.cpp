/*
 * Loads a page of widgets from a template, draws it with the SDL backend and checks the result by
 * looking for colours inside the widgets' boxes on the screen. The shared fixture fills the
 * in-memory assets and creates the page, and two derived fixtures show it. One draws a frame into
 * a bitmap, which must be drawn anew after the widgets change. The other opens a desktop window,
 * moves the mouse through xdotool and pumps events until the expected state appears. An error that
 * the game logs fails the test at its end.
 */
#include "tests/driver/UiDriver.h"
#include "tests/support/MemoryGame.h"

#include <backends/sdl/Bitmaps.h>
#include <backends/sdl/SdlPicture.h>
#include <backends/sdl/SdlWindow.h>
#include <host/core/Format.h>
#include <host/ui/ScrollView.h>
#include <host/ui/Template.h>

#include <gmock/gmock.h>

#include <cstdlib>
#include <fstream>
#include <sstream>

/// SDL opens the desktop's message bus along with a display, and the bus's library keeps some memory to the end.
// NOLINTNEXTLINE(bugprone-reserved-identifier,readability-identifier-naming)
extern "C" const char* __lsan_default_suppressions() {
    return "leak:libdbus-1";
}

namespace Host::Ui {
namespace {

using Testing::UiDriver;

constexpr Color Accent{0x0A, 0x6C, 0xDB};
// None of the colours sought below equals this one, so bare background cannot count as a widget.
constexpr Color Background{120, 160, 140};

class Triangle final : public CustomGraphic {
    void BuildGeometry(std::vector<Vertex>& triangles) override {
        const Vector2 size = Rect().Size();
        // The tip is in the middle of the edge where Y is 0 and the base fills the opposite edge:
        // a size of 100 by 60 gives (50, 0), (100, 60) and (0, 60).
        triangles = {{{size.X / 2, 0}, Color()}, {size, Color()}, {{0, size.Y}, Color()}};
    }
};

std::string Read(const std::filesystem::path& file) {
    return (std::ostringstream() << std::ifstream(file, std::ios::binary).rdbuf()).str();
}

/// Every widget of the kit, with real fonts and pictures.
class Gallery : public testing::Test {
protected:
    void SetUp() override {
        for (const char* file : {"Gallery.xml", "Gem.svg"}) {
            // The template is loaded from these in-memory assets, so they must be filled first.
            Game.System->Assets[file] = Read(std::filesystem::path(GALLERY_DIR) / file);
        }
        Template::Load("Gallery", {ComponentKind::Of<Triangle>("Triangle")}).Instantiate();
        // The violet of this circle, 0x8040C0, is the colour that the picture test expects in this
        // widget.
        Get<Image>("download")
            .SetTexture(DecodeTexture(R"(<svg viewBox="0 0 2 2"><circle cx="1" cy="1" r="1"
                                                           fill="#8040C0"/></svg>)")
                            .Texture);
    }
    void TearDown() override { EXPECT_THAT(Game.Errors(), testing::IsEmpty()); }

    template <class T>
    static T& Get(std::string_view field) {
        return *Ref(UiDriver::Find("Gallery", field).Get<T>());
    }
    static Box BoxOf(std::string_view field) { return Get<Rectangle>(field).ScreenBox(); }

    // Declared before the game, whose initializer copies this pointer: members are built in the
    // order of their declaration.
    std::shared_ptr<Backends::SdlGraphics> Graphics = std::make_shared<Backends::SdlGraphics>();
    Testing::MemoryGame Game{{.Graphics = Graphics}};
};

class GalleryPicture : public Gallery {
protected:
    /// Leaves the picture in the build folder, to be looked at.
    void Draw(const std::string& file) {
        Backends::SdlPicture picture(Graphics, Application::Screen());
        picture.Draw(Game.Engine().Frame(), Background);
        picture.SavePng(file);
        _pixels = picture.Pixels();
    }

    // One pixel of exactly this colour is enough, and a blended edge pixel does not match. The
    // bounds are cut to whole pixels and the far edge is left out: a box from 10.6 to 20.4 is
    // searched from 10 to 19.
    bool Shows(std::string_view field, Color color) const {
        const Box box = BoxOf(field);
        for (int y = static_cast<int>(box.Y); y < static_cast<int>(box.Bottom()); ++y) {
            for (int x = static_cast<int>(box.X); x < static_cast<int>(box.Right()); ++x) {
                if (const auto* pixel = Backends::PixelAt(_pixels, x, y);
                    Color{pixel[0], pixel[1], pixel[2]} == color) {
                    return true;
                }
            }
        }
        return false;
    }

private:
    Bitmap _pixels;
};

TEST_F(GalleryPicture, EveryWidgetIsDrawnInItsPlaceAndFollowsThePlayer) {
    constexpr Color Ink{0x22, 0x22, 0x22};
    constexpr Color Price{0xDE, 0x4A, 0x4A};
    Draw("gallery.png");
    const std::pair<const char*, Color> cases[] = {
        {"title", Ink},
        {"picture", {0x20, 0xB0, 0x80}},
        {"download", {0x80, 0x40, 0xC0}},
        {"message", Price},
        {"triangle", {0xF0, 0xA0, 0x20}},
        {"card.dot", Accent},
        {"language", Ink},
        {"list", Ink},
        {"buy", Accent},
        {"buy", White},
    };
    for (const auto& [field, color] : cases) {
        EXPECT_TRUE(Shows(field, color)) << field;
    }
    EXPECT_FALSE(Shows("points.dot", Accent));
    EXPECT_FALSE(Shows("last", Ink)) << "It is scrolled out of sight.";

    UiDriver player([this] { Game.RunFrames(); });
    for (const char* field : {"points", "last", "language"}) {
        player.Press("Gallery", field);
    }
    // Shows looks at the pixels that the last Draw kept, so the presses are invisible to it until
    // this call.
    Draw("gallery-pressed.png");
    EXPECT_TRUE(Shows("points.dot", Accent));
    EXPECT_FALSE(Shows("card.dot", Accent));
    EXPECT_TRUE(Shows("last", Ink));
}

/// Needs an X server of its own, since it moves the mouse.
class GalleryWindow : public Gallery {
protected:
    // A failed ASSERT leaves this function but not its caller, so Click goes on to its second
    // command after the first has failed.
    static void Xdotool(const std::string& arguments) {
        // NOLINTNEXTLINE(cert-env33-c,concurrency-mt-unsafe): the test makes the command, and has one thread.
        ASSERT_EQ(std::system(("xdotool " + arguments).c_str()), 0) << arguments;
    }

    static void Click(std::string_view field, int button) {
        const Vector2 middle = BoxOf(field).Center();
        // Here %1 is the first window that the search found, so the coordinates count from that
        // window's corner.
        Xdotool(Format("search --sync --onlyvisible --name Gallery mousemove --window %1 {0} {1}",
                       static_cast<int>(middle.X), static_cast<int>(middle.Y)));
        Xdotool(Format("click {0}", button));
    }

    bool ShowUntil(const std::function<bool()>& done) {
        return Game.WaitUntil([&] {
            _window.PumpEvents(Game.Engine());
            _window.Present(Game.Engine().Frame(), Background);
            return done();
        });
    }

private:
    Backends::SdlWindow _window{Graphics, "Gallery", {360, 640}};
};

TEST_F(GalleryWindow, AnswersTheMouseAlsoAfterAResize) {
    constexpr int LeftButton = 1;
    constexpr int WheelDown = 5;
    int clicks = 0;
    Get<Button>("buy").OnClick.Add([&] { ++clicks; });
    // Click takes its position from the widget's current box, so the engine must know the window's
    // size first.
    ASSERT_TRUE(ShowUntil([] { return Application::Screen().Width == 360; }));
    Click("buy", LeftButton);
    ASSERT_TRUE(ShowUntil([&] { return clicks == 1; }));

    Xdotool("search --name Gallery windowmove 0 0 windowsize 540 960");
    // The same wait after the resize: until the engine has the new width, the boxes still belong
    // to the old one.
    ASSERT_TRUE(ShowUntil([] { return Application::Screen().Width == 540; }));
    Click("list", WheelDown);
    ASSERT_TRUE(ShowUntil([] { return Get<ScrollView>("list").Offset() > 0; }));
    Click("points", LeftButton);
    ASSERT_TRUE(ShowUntil([] { return Get<Toggle>("points").IsOn(); }));
    EXPECT_EQ(clicks, 1);
}

} // namespace
} // namespace Host::Ui
