#pragma once

#include "sandbox/service/PaymentService.h"
#include "tests/support/MemoryGame.h"

namespace Testing {

/// The sandbox service as a game's whole web: it answers the game's requests at once, keeps the game's time, and acts
/// on the pages that the game opens. In a fixture, `MountedService Service{*this};`. Link `SandboxService`.
class MountedService : public Sandbox::PaymentService {
public:
    explicit MountedService(MemoryGame& game) : _http(game.Http), _system(game.System) {
        Now = [system = _system] { return system->Now(); };
        _http->Server = [this](const Host::Net::WebRequest& request) { return Handle(request); };
        _system->Browser = [this](const std::string& url) { Visit(url); };
        _system->Assets[Sandbox::LinkTableAsset] = LinkTable();
    }

    ~MountedService() {
        _http->Server = nullptr;
        _system->Browser = nullptr;
    }

    MountedService(const MountedService&) = delete;
    MountedService& operator=(const MountedService&) = delete;

private:
    std::shared_ptr<MemoryHttp> _http;
    std::shared_ptr<MemorySystem> _system;
};

} // namespace Testing
