#pragma once

#include "sandbox/service/PaymentService.h"
#include "tests/shop/ShopGame.h"

namespace Bench {

/// Lets the player repeat `Shop::Buy` without end.
void AllowEndlessPurchases(Sandbox::PaymentService& service);

/// Replaces the items with that many, whose ids and texts are as long as a real shop's, and gives their definitions.
std::vector<Host::Purchasing::ProductDefinition> StockItems(Sandbox::PaymentService& service, int count);

/// Raises when the game has logged an error. Otherwise empties the log, which is the test device's memory.
void RequireCleanLog(Testing::MemoryGame& game);

/// A signed-in game with real fonts and image decoding, whose catalogue has been fetched from `web`.
class Shop {
public:
    explicit Shop(std::shared_ptr<Host::Net::HttpPort> web);

    /// Starts a purchase and waits for its order dialog.
    void Begin();
    /// A whole purchase of an item: order dialog, coupon list with its banners, payment, and the game's confirmation.
    /// The game keeps nothing of it.
    void Buy();

    /// Its `RunFrame` runs each frame of a purchase, and all of the library's work happens inside that.
    Testing::ShopGame Game;
};

} // namespace Bench
