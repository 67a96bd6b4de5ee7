/*
 * Runs an example game in one of two ways, chosen by the command line: in a window until it is
 * closed, or as a scripted tour that saves pictures. `Main` settles the request before it opens
 * anything, then builds the graphics and the engine and hands both to `PlayInWindow` or
 * `PlayTour`. The engine's ports and the drawing side share one graphics object. Each way sets the
 * screen size before `Start` builds the first scene.
 */
#include "examples/common/Example.h"

#include <backends/posix/PosixSystem.h>
#include <backends/sdl/SdlGraphics.h>
#include <backends/sdl/SdlWindow.h>
#include <host/core/Format.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <optional>
#include <sstream>
#include <stdexcept>

namespace Examples {
namespace {

using CommandLine = std::vector<std::string>;
using Graphics = std::shared_ptr<Backends::SdlGraphics>;

// This is what the window is asked for. The engine is told the window's `PixelSize` instead, which
// can differ on a dense display.
constexpr Host::ScreenSize WindowSize{540, 960};
/// Beyond the largest screen that the dialogs are drawn for, a tour would take minutes to draw and show nothing new.
constexpr int LargestSide = 8192;
// Kept apart from `EXIT_FAILURE`, so that a script can tell a wrong command line from a game that
// stopped.
constexpr int UsageStatus = 2;

/// What the command line asks for. Without a tour folder, the game opens in a window.
struct Request {
    // Being empty is what selects the window in `Main`.
    std::optional<std::filesystem::path> TourFolder;
    Host::ScreenSize TourScreen{1080, 1920};
};

/// A command line that the program cannot follow; the text says what is wrong with it.
struct UsageError : std::runtime_error {
    using std::runtime_error::runtime_error;
};

/// Reads "WxH", such as "1000x2400", with each side from 1 to `LargestSide`.
Host::ScreenSize ReadSize(const std::string& text) {
    int width = 0;
    int height = 0;
    char separator = 0;
    std::istringstream stream(text);
    // The whole text has to be used up. "1080x1920" ends exactly at the second number, while
    // "1080x1920px" and "1080x1920 " leave something over and are refused, as is "1080*1920" for
    // its separator.
    if (!(stream >> width >> separator >> height) || !stream.eof() || separator != 'x') {
        throw UsageError(Host::Format("--size {0} is not WxH, such as 1080x1920", text));
    }
    // Signed numbers are read without complaint, so "-5x100" passes the check above and is refused
    // here, with the message about the range.
    if (width < 1 || height < 1 || width > LargestSide || height > LargestSide) {
        throw UsageError(Host::Format("--size {0}: each side is 1 to {1}", text, LargestSide));
    }
    return {width, height};
}

/// Raises a `UsageError` for a command line that asks for nothing that the program does.
Request ReadRequest(const CommandLine& commandLine) {
    Request request;
    bool sizeGiven = false;
    // Starts after the program's name and moves by two, as each option takes one value: "--tour
    // out --size 1000x2400" is read at 1 and 3. When an option is repeated, the last one counts.
    for (std::size_t at = 1; at < commandLine.size(); at += 2) {
        const auto& option = commandLine[at];
        if (option != "--tour" && option != "--size") {
            throw UsageError("unknown option " + option);
        }
        // A value that is an option is one that was left out. A side may be written with a sign.
        if (at + 1 == commandLine.size() || commandLine[at + 1].starts_with("--")) {
            throw UsageError(option == "--tour" ? "--tour needs a folder" : "--size needs WxH, such as 1080x1920");
        }
        if (option == "--tour") {
            request.TourFolder = commandLine[at + 1];
        } else {
            request.TourScreen = ReadSize(commandLine[at + 1]);
            sizeGiven = true;
        }
    }
    // Checked after the loop, so that the two options may come in either order. `TourScreen` has a
    // default and can't show whether a size was given, hence the flag.
    if (sizeGiven && !request.TourFolder) {
        throw UsageError("--size goes with --tour DIR");
    }
    return request;
}

Host::Ports OpenPorts(const Example& example, const CommandLine& commandLine, const Graphics& graphics) {
    // The example receives ports with only the system and graphics filled in, and the ports it
    // returns are the ones the engine gets.
    return example.OpenPorts(
        {.System = std::make_shared<Backends::PosixSystem>(Backends::PosixSystem::Settings{
             .AssetFolders = {example.AssetFolder, STORE_SDK_ASSET_DIR},
             .Facts = {.ApplicationId = "test.example", .ApplicationVersion = "1.0.0", .CommandLine = commandLine}}),
         .Graphics = graphics});
}

Backends::SdlWindow OpenWindow(const Example& example, const Graphics& graphics) {
    try {
        return {graphics, example.Title, WindowSize};
    } catch (const Backends::GraphicsError& error) {
        // Ends the sentence before adding the hint: "No display" and "No display." both continue
        // as "No display. With --tour DIR".
        std::string message = error.what();
        throw Backends::GraphicsError(message + (message.ends_with('.') ? "" : ".") +
                                      " With --tour DIR it plays without a display.");
    }
}

void PlayInWindow(const Example& example, Host::Engine& engine, const Graphics& graphics) {
    auto window = OpenWindow(example, graphics);
    engine.SetScreenSize(window.PixelSize());
    example.Start(engine);
    // Each turn handles the window's events, advances the game by one frame and shows it. The loop
    // ends when `PumpEvents` gives false.
    while (window.PumpEvents(engine)) {
        window.Present(engine.Frame(), example.Background);
    }
}

void PlayTour(const Example& example, Host::Engine& engine, const Graphics& graphics, const Request& request) {
    // `Main` comes here only with a folder set; `value` would raise without one.
    const auto& folder = request.TourFolder.value();
    // Must precede `Start`: the constructor sets the engine's screen size, and the first scene
    // should be built for it.
    Tour tour(engine, graphics, example.Background, folder, request.TourScreen);
    example.Start(engine);
    example.PlayTour(tour);
    std::printf("The pictures are in %s\n", std::filesystem::absolute(folder).c_str());
}

} // namespace

int Main(const Example& example, int argc, char** argv) {
    const CommandLine commandLine(argv, argv + argc);
    const auto usage = [&](std::FILE* stream) {
        std::fprintf(
            stream,
            "Usage: %s [--tour DIR [--size WxH]]\n"
            "Opens the game in a window. With --tour it plays itself with no display, on a screen of 1080x1920\n"
            "pixels or of the size given (each side at most %d), and saves a picture of each step in DIR.\n",
            commandLine[0].c_str(), LargestSide);
    };
    // Help is recognised only as the sole argument. In "--tour out --help" it is an unknown
    // option.
    if (commandLine.size() == 2 && (commandLine[1] == "--help" || commandLine[1] == "-h")) {
        usage(stdout);
        return EXIT_SUCCESS;
    }
    Request request;
    try {
        request = ReadRequest(commandLine);
    } catch (const UsageError& error) {
        std::fprintf(stderr, "%s: %s\n", std::filesystem::path(commandLine[0]).filename().c_str(), error.what());
        usage(stderr);
        return UsageStatus;
    }
    // From here on the command line is known to be good, so an error is reported without the usage
    // text and gives `EXIT_FAILURE`.
    try {
        const auto graphics = std::make_shared<Backends::SdlGraphics>();
        Host::Engine engine(OpenPorts(example, commandLine, graphics));
        if (request.TourFolder) {
            PlayTour(example, engine, graphics, request);
        } else {
            PlayInWindow(example, engine, graphics);
        }
        return EXIT_SUCCESS;
    } catch (const std::exception& error) {
        std::fprintf(stderr, "%s stopped: %s\n", example.Title.c_str(), error.what());
        return EXIT_FAILURE;
    }
}

} // namespace Examples
