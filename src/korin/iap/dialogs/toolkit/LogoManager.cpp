#include <host/core/Engine.h>
#include <host/core/Static.h>
#include <korin/iap/dialogs/toolkit/LogoManager.h>

namespace Korin::Games::Sdk::Tessera::Ui {

struct LogoManager::State {
    Host::Ui::Sprite Logo;
    bool IsAdult = false;
};

void LogoManager::Init(bool isAdult) {
    auto& state = Host::Static<State>();
    state = {.IsAdult = isAdult};
    state.Logo = Load(isAdult);
}

Host::Ui::Sprite LogoManager::Load(bool isAdult) {
    // The store also connects in programs that draw nothing.
    if (!Host::Engine::Ports().Graphics) {
        return {};
    }
    return Host::Ui::LoadSprite(std::string(isAdult ? SubscriptionVelmoGamesLogo : SubscriptionDozurOvozaLogo));
}

Host::Ui::Sprite LogoManager::Get() {
    auto& state = Host::Static<State>();
    if (!state.Logo) {
        state.Logo = Load(state.IsAdult);
    }
    return state.Logo;
}

void LogoManager::Release() {
    Host::Static<State>().Logo = {};
}

} // namespace Korin::Games::Sdk::Tessera::Ui
