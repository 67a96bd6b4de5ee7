// A game on both platforms, built against the library as any game is: it starts the engine on the library's assets
// and Java classes, touches both platforms, and draws a few frames with SDL, off screen.
#include <backends/curl/CurlHttp.h>
#include <backends/jni/DesktopJava.h>
#include <backends/posix/PosixSystem.h>
#include <backends/sdl/SdlPicture.h>
#include <host/core/Engine.h>
#include <host/core/Resources.h>
#include <host/java/JavaPort.h>
#include <korin/DozurOvozaSdk.h>
#include <lumio/LumioSDK.h>

#include <cstdio>
#include <cstdlib>
#include <exception>
#include <stdexcept>
#include <variant>

namespace {

void Require(bool holds, const char* what) {
    if (!holds) {
        throw std::runtime_error(what);
    }
}

} // namespace

int main(int argc, char** argv) {
    using Korin::Games::Sdk::DozurOvozaSdk;
    using Lumio::Sdk::Engine::LumioSDK;
    try {
        const auto graphics = std::make_shared<Backends::SdlGraphics>();
        Host::Engine engine({
            .System = std::make_shared<Backends::PosixSystem>(
                Backends::PosixSystem::Settings{.AssetFolders = {STORE_SDK_ASSET_DIR},
                                                .Facts = {.ApplicationId = "test.package",
                                                          .ApplicationVersion = "1.0.0",
                                                          .CommandLine = {argv, argv + argc}}}),
            .Http = std::make_shared<Backends::CurlHttp>(),
            .Java = Backends::StartDesktopJava({.ClassPath = {STORE_SDK_PLAYER_JAR}}),
            .Graphics = graphics,
        });

        Require(Host::Resources::Read("KORIN/Deployment.json").has_value(), "The Korin assets are missing.");
        const auto player = Host::Engine::Ports().Java->FindClass("storesdk.host.Player");
        Require(std::holds_alternative<std::monostate>(player->Get("currentActivity")), "The Java classes are wrong.");
        Require(!DozurOvozaSdk::IsInitialized(), "Korin is signed in before it was asked to.");
        Require(Host::Resources::Read("lumio_conf.json").has_value(), "The Lumio settings are missing.");
        // The Lumio platform's own classes are not on this class path, so its start-up has to refuse.
        try {
            LumioSDK::Initialize();
            Require(false, "Lumio started with no platform.");
        } catch (const Host::Java::JavaError& error) {
            std::printf("Lumio refused to start: %s\n", error.what());
        }

        Backends::SdlPicture picture(graphics, {360, 640});
        for (int frame = 0; frame < 3; ++frame) {
            picture.Draw(engine.Frame(), Host::Ui::Black);
        }
        std::puts("The game ran on both platforms.");
        return EXIT_SUCCESS;
    } catch (const std::exception& error) {
        std::fprintf(stderr, "The game stopped: %s\n", error.what());
        return EXIT_FAILURE;
    }
}
