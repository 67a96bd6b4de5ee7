#pragma once

#include "tests/driver/UiDriver.h"
#include "tests/support/MountedService.h"

#include <korin/DozurOvozaSdk.h>

namespace Testing {

/// A game that sells the sandbox's catalogue through the facade, all in memory. What goes wrong in it raises.
class ShopGame : public MemoryGame {
public:
    using Iap = Korin::Games::Sdk::DozurOvozaSdk::Iap;

    /// Without a Java port, it gets a plug-in that signs the sandbox's player in.
    explicit ShopGame(Host::Ports ports = {});

    /// All that a game does at start: `SignIn`, `Connect`, `Fetch`. Call it again after `Restart`.
    void Open();
    /// Also makes the controller with `SetUpStore`.
    void SignIn();
    /// Makes the controller, listens to it, and sets a payload with all the terms of sale. It needs no sign-in.
    void SetUpStore();
    void Connect();
    /// Fetches `Products`, and lets the replay of unconsumed purchases run out.
    void Fetch();

    static Host::Purchasing::StoreController& Store();
    /// What the game signs in with: standalone sign-in is on, so that the player can log out.
    static std::shared_ptr<Korin::Games::Sdk::DozurOvozaSdkAndroidSettings> Settings();

    /// The game's own secrets, which it gives the settings at sign-in.
    static constexpr std::string_view ConsumerKey = "consumer-key";
    static constexpr std::string_view ConsumerSecret = "consumer-secret";

    /// Runs frames with `RunFrame` until `done` holds. Raises, naming `what`, when 200 frames are not enough.
    void Until(const std::function<bool()>& done, std::string_view what);
    /// Runs frames until the dialog is up.
    void Await(std::string_view dialog);
    /// Waits for the dialog, and presses one of its controls.
    void Press(std::string_view dialog, std::string_view field);
    /// Waits for the dialog, and gives the first text that one of its fields shows.
    std::string Shown(std::string_view dialog, std::string_view field);
    /// Waits for the order dialog, and gives the total that it asks for: with a coupon, the amount after the discount.
    std::string TotalShown();
    /// Starts a purchase, and waits for the first dialog that asks something of the player.
    void Begin(const std::string& productId);
    /// Buys an item that the player can afford, with no coupon. The order is left pending.
    Host::Purchasing::PendingOrder BuyItem(const std::string& productId);
    /// Lets everything run out that needs no player, and gives what the game has heard since the last call.
    std::vector<std::string> Outcomes();

    /// The names of the dialogs and the touch block that are up.
    static std::vector<std::string> OnScreen();

    /// Runs each frame that the player waits or presses through. A benchmark puts its own here, to time them.
    std::function<void()> RunFrame = [this] { RunFrames(); };
    MountedService Service{*this};
    UiDriver Player{[this] { RunFrame(); }};
    /// The demo catalogue: starter_pack is a non-consumable, the other items are consumables.
    std::vector<Host::Purchasing::ProductDefinition> Products;

    /// The orders that were delivered as pending, oldest first.
    std::vector<Host::Purchasing::PendingOrder> Pending;
    /// "paid gems_100", "failed gems_100 UserCancelled 809", "confirmed gems_100", "unconfirmed gems_100 400". The
    /// number is the code of the store's last error.
    std::vector<std::string> Heard;
};

} // namespace Testing
