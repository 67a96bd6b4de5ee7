#include <host/core/Engine.h>
#include <host/core/Static.h>
#include <korin/iap/dialogs/toolkit/LogoManager.h>

namespace Korin::Games::Sdk::Tessera::Ui {

struct LogoManager::State {
    Host::Ui::Sprite _logo{};
    bool _isAdult = false;
};

void LogoManager::Init(bool isAdult) {
    auto& state = Host::Static<State>();
    state = {._isAdult = isAdult};
    state._logo = Load(isAdult);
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
    if (!state._logo) {
        state._logo = Load(state._isAdult);
    }
    return state._logo;
}

void LogoManager::Release() {
    Host::Static<State>()._logo = {};
}

} // namespace Korin::Games::Sdk::Tessera::Ui
