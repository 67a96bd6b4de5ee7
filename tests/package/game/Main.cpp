// A game on both platforms, built against the library as any game is: it starts the engine on the library's assets
// and Java classes, touches both platforms, and draws a few frames with SDL, off screen. Its loop is the one that
// docs/integration.md shows.

// docs: begin engine-headers
#include <backends/curl/CurlHttp.h>
#include <backends/posix/PosixSystem.h>
#include <backends/sdl/SdlGraphics.h>
#include <host/core/Engine.h>
// docs: end engine-headers

#include <backends/jni/DesktopJava.h>
#include <backends/sdl/SdlPicture.h>
#include <host/core/Resources.h>
#include <host/java/JavaPort.h>
#include <korin/DozurOvozaSdk.h>
#include <korin/iap/dialogs/toolkit/DialogProcessor.h>
#include <lumio/LumioSDK.h>

#include <cstdio>
#include <cstdlib>
#include <exception>
#include <functional>
#include <stdexcept>
#include <variant>

namespace {

// docs: begin engine-loop
/// Runs the engine until the game stops. `start` begins the game's use of the libraries, `running` tells whether it
/// goes on, and `draw` draws the list of a frame over the game's own picture.
void Play(const std::shared_ptr<Host::Java::JavaPort>& javaPort, const std::shared_ptr<Backends::SdlGraphics>& graphics,
          const Host::Action<>& start, const std::function<bool()>& running,
          const Host::Action<const Host::Ui::DrawList&>& draw) {
    // The game's own assets first, so that they may replace some of the library's (StoreSdk_ASSET_DIR, shipped).
    const Backends::PosixSystem::Settings system{.AssetFolders = {"assets/game", STORE_SDK_ASSET_DIR}};
    Host::Engine engine({.System = std::make_shared<Backends::PosixSystem>(system),
                         .Http = std::make_shared<Backends::CurlHttp>(),
                         .Java = javaPort,
                         .Graphics = graphics});
    engine.SetScreenSize({1080, 1920});
    start();
    while (running()) {
        // As things happen: engine.QueuePointer(event), engine.SetPaused(true or false), engine.ActivateDeepLink(url)
        draw(engine.Frame());
    }
}
// docs: end engine-loop

void Require(bool holds, const char* what) {
    if (!holds) {
        throw std::runtime_error(what);
    }
}

/// Finds the assets and classes of both platforms, and the Korin client at rest.
void TouchBothPlatforms() {
    using Korin::Games::Sdk::DozurOvozaSdk;
    using Lumio::Sdk::Engine::LumioSDK;
    Require(Host::Resources::Read("KORIN/Deployment.json").has_value(), "The Korin assets are missing.");
    const auto player = Host::Engine::Ports().Java->FindClass("storesdk.host.Player");
    Require(std::holds_alternative<std::monostate>(player->Get("currentActivity")), "The Java classes are wrong.");
    Require(!DozurOvozaSdk::IsInitialized(), "Korin is signed in before it was asked to.");
    namespace Dialogs = Korin::Games::Sdk::Tessera::Ui;
    Dialogs::DialogProcessor::Unsubscribe(Dialogs::DialogProcessor::Subscribe([](Host::SceneObject&) {}));
    Require(Host::Resources::Read("lumio_conf.json").has_value(), "The Lumio settings are missing.");
    // The Lumio platform's own classes are not on this class path, so its start-up has to refuse.
    try {
        LumioSDK::Initialize();
        Require(false, "Lumio started with no platform.");
    } catch (const Host::Java::JavaError& error) {
        std::printf("Lumio refused to start: %s\n", error.what());
    }
}

/// The records that a game fills in, each naming only the member that it needs; under every warning, the others keep
/// their defaults.
void FillRecords() {
    namespace Store = Korin::Games::Sdk::Store;
    namespace Purchasing = Korin::Games::Sdk::Engine::Purchasing;
    const Store::PeopleParameter people{.Filter = Store::Filter{.Field = "hasApp"}};
    const Store::ThumbnailParameter thumbnail{.Size = Store::Thumbnail::Size::Small};
    const Store::MessageParameter message{.Urls = {{.Value = "https://game.test/invite"}}};
    const Store::InspectionParameter inspection{.Text = "こんにちは"};
    const Store::IgnoreListParameter ignoreList{.Count = 10};
    const Store::PaymentParameter payment{.Items = {{.ItemId = "gems_100"}}};
    const Store::MakeRequestParameter request{.Parameters = {{.Key = "score"}}};
    const Purchasing::DeveloperPayload payload{
        .DozurOvozaTerms = Purchasing::DozurOvozaTerms{.TermOfPayment = "https://game.test/payment"}};
    const Korin::Games::Sdk::MarketingEventIds eventIds{.Login = {1}};
    const Host::Net::WebRequest banner{.Url = "https://game.test/banner.png"};
    const Host::Net::WebResponse answer{.Status = 200};
}

} // namespace

int main() {
    try {
        FillRecords();
        const auto graphics = std::make_shared<Backends::SdlGraphics>();
        Backends::SdlPicture picture(graphics, {360, 640});
        int frames = 0;
        Play(
            Backends::StartDesktopJava({.ClassPath = {STORE_SDK_PLAYER_JAR}}), graphics, TouchBothPlatforms,
            [&] { return frames++ < 3; }, [&](const auto& list) { picture.Draw(list, Host::Ui::Black); });
        std::puts("The game ran on both platforms.");
        return EXIT_SUCCESS;
    } catch (const std::exception& error) {
        std::fprintf(stderr, "The game stopped: %s\n", error.what());
        return EXIT_FAILURE;
    }
}
