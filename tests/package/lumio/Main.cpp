// A Lumio game with its own renderer, built against the library as any game is: it measures text itself, and finds
// its title in the engine's draw list as its renderer would.
#include <backends/posix/PosixSystem.h>
#include <host/core/Engine.h>
#include <host/core/Scene.h>
#include <host/ui/Canvas.h>
#include <host/ui/DrawList.h>
#include <host/ui/Label.h>
#include <lumio/LumioSDK.h>

#include <cstdio>
#include <cstdlib>
#include <exception>
#include <variant>

namespace {

/// Every glyph is half as wide as the font is high, and pictures are not drawn.
class OwnGraphics final : public Host::Ui::GraphicsPort {
public:
    Host::Ui::FontMetrics Metrics(Host::Ui::Font font) override { return {.Ascent = font.Size, .Descent = 0}; }
    float Measure(std::string_view text, Host::Ui::Font font) override {
        return static_cast<float>(text.size()) * font.Size / 2;
    }
    Host::Ui::TextureResult Decode(std::string_view) override { return {.Error = "This game draws no pictures."}; }
};

} // namespace

int main(int argc, char** argv) {
    using Lumio::Sdk::Engine::LumioSDK;
    try {
        Host::Engine engine({
            .System = std::make_shared<Backends::PosixSystem>(
                Backends::PosixSystem::Settings{.AssetFolders = {STORE_SDK_ASSET_DIR},
                                                .Facts = {.ApplicationId = "test.lumio",
                                                          .ApplicationVersion = "1.0.0",
                                                          .CommandLine = {argv, argv + argc}}}),
            .Graphics = std::make_shared<OwnGraphics>(),
        });
        // No Lumio platform runs here: start-up reads the library's settings, and then has to refuse.
        try {
            LumioSDK::Initialize();
            std::fputs("Lumio started where no platform runs.\n", stderr);
            return EXIT_FAILURE;
        } catch (const std::exception& error) {
            std::printf("Lumio refused to start: %s\n", error.what());
        }
        engine.SetScreenSize({360, 640});
        auto& screen = Host::Scene::Create("Screen");
        screen.Add<Host::Ui::Canvas>();
        Host::Scene::Create("Title", &screen).Add<Host::Ui::Label>().SetText("Lumio");
        for (int frame = 0; frame < 3; ++frame) {
            for (const auto& command : engine.Frame().Commands) {
                if (const auto* text = std::get_if<Host::Ui::DrawText>(&command.Shape); text && text->Text == "Lumio") {
                    std::puts("The Lumio game ran, and drew its title with its own renderer.");
                    return EXIT_SUCCESS;
                }
            }
        }
        std::fputs("The engine never asked to draw the title.\n", stderr);
        return EXIT_FAILURE;
    } catch (const std::exception& error) {
        std::fprintf(stderr, "The Lumio game stopped: %s\n", error.what());
        return EXIT_FAILURE;
    }
}
