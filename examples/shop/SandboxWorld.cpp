/*
 * Puts a payment service held by the world object behind the engine's ports, so that the shop's
 * calls end there. The constructor gives the service its clock and opening balance, OpenPorts
 * points the system, HTTP and Java ports at the sandbox, and a small component reads the player's
 * state back for display. All of them share one server and reach its state through With.
 */
#include "examples/shop/SandboxWorld.h"

#include "sandbox/java/JavaSandbox.h"

#include <backends/curl/CurlHttp.h>
#include <host/core/Format.h>
#include <host/ui/Fields.h>

namespace Shop {
namespace {

namespace Ui = Host::Ui;

/// The device's system, but for the link table, which names the service's signing key, and the service's pages.
class SandboxSystem final : public Host::SystemPort {
public:
    SandboxSystem(std::shared_ptr<Host::SystemPort> device, Sandbox::ServiceServer& server)
        : _device(std::move(device)), _server(server) {}

    const Host::SystemFacts& Facts() const override { return _device->Facts(); }
    Host::Instant Now() override { return _device->Now(); }
    std::chrono::seconds UtcOffsetAt(Host::Instant instant) override { return _device->UtcOffsetAt(instant); }
    Host::Seconds Uptime() override { return _device->Uptime(); }
    Host::Text ReadPreferences() override { return _device->ReadPreferences(); }
    void WritePreferences(std::string_view bytes) override { _device->WritePreferences(bytes); }
    void Log(Host::LogLevel level, std::string_view line) override { _device->Log(level, line); }

    Host::Text ReadAsset(std::string_view file) override {
        // Only this file name is answered by the service, from its state at the time of the read.
        // Any other asset comes from the device.
        if (file == Sandbox::LinkTableAsset) {
            return _server.With([](const Sandbox::PaymentService& service) { return service.LinkTable(); });
        }
        return _device->ReadAsset(file);
    }

    void OpenUrl(const std::string& url) override {
        // A URL that begins with the root of the service's pages is handled here. Any other one
        // goes to the device unchanged.
        if (!url.starts_with(Sandbox::PageUrl("/"))) {
            _device->OpenUrl(url);
            return;
        }
        _server.With([&](Sandbox::PaymentService& service) {
            service.Visit(url);
            return 0;
        });
        _device->Log(Host::LogLevel::Info, "[sandbox] The player has been to " + url);
    }

private:
    std::shared_ptr<Host::SystemPort> _device;
    // Not owned: the server is a member of SandboxWorld, so the world has to outlive the ports
    // that it opened.
    Sandbox::ServiceServer& _server;
};

/// The strip at the foot of the screen.
class SandboxPlayer : public Host::Component {
public:
    void Bind(Ui::Fields& fields) { fields.Required("_player", _player); }

    // ShowPlayer sets this right after it creates the component. OnUpdate uses it without a check,
    // so it must be set before the first update.
    SandboxWorld* World = nullptr;

private:
    void OnUpdate() override {
        const auto text = World->Service().With([](const Sandbox::PaymentService& service) {
            const auto& player = service.Player;
            return Host::Format("サンドボックスの残高 {0}pt ・ クレジットカード{1}",
                                Host::GroupThousands(player.Balance), player.HasCard ? "登録済み" : "未登録");
        });
        // The text is built on each update, but the label is touched only when the balance or the
        // card has changed.
        if (text != _player->Text()) {
            _player->SetText(text);
        }
    }

    Host::Ref<Ui::Label> _player;
};

} // namespace

SandboxWorld::SandboxWorld() {
    _server.With([](Sandbox::PaymentService& service) {
        service.Now = [] { return std::chrono::floor<std::chrono::milliseconds>(std::chrono::system_clock::now()); };
        // Enough for a few small purchases: the larger ones need a point charge.
        service.Player.Balance = 1000;
        return true;
    });
}

StoreKeys SandboxWorld::Keys() {
    // The token is read from the service's own credentials, so the two cannot drift apart.
    return {.ConsumerKey = "sandbox-consumer-key",
            .ConsumerSecret = "sandbox-consumer-secret",
            .ApiToken =
                _server.With([](const Sandbox::PaymentService& service) { return service.Credentials.ApiKey; })};
}

Host::Ports SandboxWorld::OpenPorts(Host::Ports ports) {
    ports.System = std::make_shared<SandboxSystem>(std::move(ports.System), _server);
    ports.Http = std::make_shared<Backends::CurlHttp>(_server.Https().ClientSettings());
    ports.Java = Sandbox::LaunchJava();
    return ports;
}

void SandboxWorld::ShowPlayer(SandboxWorld& world) {
    const auto layout =
        Ui::Template::Load("Shop/SandboxPlayer", {Ui::ComponentKind::Of<SandboxPlayer>("SandboxPlayer")});
    layout.Instantiate<SandboxPlayer>().World = &world;
}

} // namespace Shop
