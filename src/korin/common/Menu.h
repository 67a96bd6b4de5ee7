#pragma once

#include <host/core/Text.h>

#include <cstdint>
#include <string_view>

namespace Korin::Games::Sdk {

/// The store's screens that a game can open.
enum class Menu : std::int32_t {
    DozurOvozaStore,
    PointCharge,
    MyGame,
    Community,
    Terms,
    Inquiry,
    Announcement,
    KorinAccountPage,
    ApplicationUpdate,
    SubscriptionContractPage,
    LaurelRankPage,
};

class MenuExtension {
public:
    /// The name by which the plug-in knows the screen. Raises for a value outside the enumeration.
    static std::string_view GetName(Menu menu);
};

/// The result of opening a screen.
struct MenuEventData {
    bool IsSuccess = false;
    Host::Text Error{};
    Sdk::Menu Menu{};
};

} // namespace Korin::Games::Sdk
