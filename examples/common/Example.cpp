#include "examples/common/Example.h"

#include <backends/posix/PosixSystem.h>
#include <backends/sdl/SdlGraphics.h>
#include <backends/sdl/SdlWindow.h>

#include <cstdio>
#include <cstdlib>

namespace Examples {
namespace {

using CommandLine = std::vector<std::string>;
using Graphics = std::shared_ptr<Backends::SdlGraphics>;

constexpr Host::ScreenSize WindowSize{540, 960};
constexpr int UsageStatus = 2;

Host::Ports OpenPorts(const Example& example, const CommandLine& commandLine, const Graphics& graphics) {
    auto ports = example.OpenPorts();
    ports.Graphics = graphics;
    ports.System = std::make_shared<Backends::PosixSystem>(Backends::PosixSystem::Settings{
        .AssetFolders = {example.AssetFolder, STORE_SDK_ASSET_DIR},
        .Facts = {.ApplicationId = "test.example", .ApplicationVersion = "1.0.0", .CommandLine = commandLine}});
    return ports;
}

void PlayInWindow(const Example& example, Host::Engine& engine, const Graphics& graphics) {
    Backends::SdlWindow window(graphics, example.Title, WindowSize);
    engine.SetScreenSize(window.PixelSize());
    example.Start(engine);
    while (window.PumpEvents(engine)) {
        window.Present(engine.Frame(), example.Background);
    }
}

void PlayTour(const Example& example, Host::Engine& engine, const Graphics& graphics,
              const std::filesystem::path& folder) {
    Tour tour(engine, graphics, example.Background, folder);
    example.Start(engine);
    example.PlayTour(tour);
    std::printf("The pictures are in %s\n", std::filesystem::absolute(folder).c_str());
}

} // namespace

int Main(const Example& example, int argc, char** argv) {
    const CommandLine commandLine(argv, argv + argc);
    const bool isTour = commandLine.size() == 3 && commandLine[1] == "--tour";
    if (commandLine.size() > 1 && !isTour) {
        std::fprintf(stderr, "Usage: %s [--tour DIR]\n", commandLine[0].c_str());
        return UsageStatus;
    }
    try {
        const auto graphics = std::make_shared<Backends::SdlGraphics>();
        Host::Engine engine(OpenPorts(example, commandLine, graphics));
        if (isTour) {
            PlayTour(example, engine, graphics, commandLine[2]);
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
