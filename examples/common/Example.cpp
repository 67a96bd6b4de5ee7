#include "examples/common/Example.h"

#include <backends/posix/PosixSystem.h>
#include <backends/sdl/SdlGraphics.h>
#include <backends/sdl/SdlWindow.h>

#include <cstdio>
#include <cstdlib>
#include <optional>
#include <sstream>

namespace Examples {
namespace {

using CommandLine = std::vector<std::string>;
using Graphics = std::shared_ptr<Backends::SdlGraphics>;

constexpr Host::ScreenSize WindowSize{540, 960};
constexpr int UsageStatus = 2;

/// What the command line asks for. Without a tour folder, the game opens in a window.
struct Request {
    std::optional<std::filesystem::path> TourFolder;
    Host::ScreenSize TourScreen{1080, 1920};
};

/// Reads "WxH", such as "1000x2400".
std::optional<Host::ScreenSize> ReadSize(const std::string& text) {
    int width = 0;
    int height = 0;
    char separator = 0;
    std::istringstream stream(text);
    if (stream >> width >> separator >> height && stream.eof() && separator == 'x' && width > 0 && height > 0) {
        return Host::ScreenSize{width, height};
    }
    return std::nullopt;
}

std::optional<Request> ReadRequest(const CommandLine& commandLine) {
    Request request;
    for (std::size_t at = 1; at < commandLine.size(); at += 2) {
        if (at + 1 == commandLine.size()) {
            return std::nullopt;
        }
        const auto& value = commandLine[at + 1];
        if (commandLine[at] == "--tour") {
            request.TourFolder = value;
        } else if (const auto size = ReadSize(value); commandLine[at] == "--size" && size) {
            request.TourScreen = *size;
        } else {
            return std::nullopt;
        }
    }
    return request;
}

Host::Ports OpenPorts(const Example& example, const CommandLine& commandLine, const Graphics& graphics) {
    return example.OpenPorts(
        {.System = std::make_shared<Backends::PosixSystem>(Backends::PosixSystem::Settings{
             .AssetFolders = {example.AssetFolder, STORE_SDK_ASSET_DIR},
             .Facts = {.ApplicationId = "test.example", .ApplicationVersion = "1.0.0", .CommandLine = commandLine}}),
         .Graphics = graphics});
}

void PlayInWindow(const Example& example, Host::Engine& engine, const Graphics& graphics) {
    Backends::SdlWindow window(graphics, example.Title, WindowSize);
    engine.SetScreenSize(window.PixelSize());
    example.Start(engine);
    while (window.PumpEvents(engine)) {
        window.Present(engine.Frame(), example.Background);
    }
}

void PlayTour(const Example& example, Host::Engine& engine, const Graphics& graphics, const Request& request) {
    const auto& folder = request.TourFolder.value();
    Tour tour(engine, graphics, example.Background, folder, request.TourScreen);
    example.Start(engine);
    example.PlayTour(tour);
    std::printf("The pictures are in %s\n", std::filesystem::absolute(folder).c_str());
}

} // namespace

int Main(const Example& example, int argc, char** argv) {
    const CommandLine commandLine(argv, argv + argc);
    const auto request = ReadRequest(commandLine);
    if (!request || (!request->TourFolder && commandLine.size() > 1)) {
        std::fprintf(stderr, "Usage: %s [--tour DIR [--size WxH]]\n", commandLine[0].c_str());
        return UsageStatus;
    }
    try {
        const auto graphics = std::make_shared<Backends::SdlGraphics>();
        Host::Engine engine(OpenPorts(example, commandLine, graphics));
        if (request->TourFolder) {
            PlayTour(example, engine, graphics, *request);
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
