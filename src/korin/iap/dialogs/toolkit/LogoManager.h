#pragma once

#include <host/ui/Sprite.h>

#include <string_view>

namespace Korin::Games::Sdk::Tessera::Ui {

/// The brand logo in the dialogs' header, which depends on the audience. It is empty when its asset is missing.
class LogoManager {
public:
    static constexpr std::string_view SubscriptionDozurOvozaLogo = "KORIN/Texture/gamesLogo";
    static constexpr std::string_view SubscriptionVelmoGamesLogo = "KORIN/Texture/logo_velmo";

    static void Init(bool isAdult);
    static Host::Ui::Sprite Load(bool isAdult);
    /// The logo for the audience of the last `Init`.
    static Host::Ui::Sprite Get();
    static void Release();

private:
    struct State;
};

} // namespace Korin::Games::Sdk::Tessera::Ui
