/*
 * Plays purchases of "gems_550" through the game's own dialogs, so that they can be repeated and
 * measured. The constructor leaves a signed-in game with a connected store and fetched products,
 * which `Begin` and `Buy` rely on. `Buy` goes on from `Begin` through coupon, payment and
 * confirmation, then clears the game's records for the next round.
 */
#include "bench/Shop.h"

#include "tests/driver/DialogNames.h"

#include <backends/sdl/SdlGraphics.h>
#include <host/core/Format.h>
#include <host/core/MainThread.h>

#include <thread>

namespace Bench {
namespace {

namespace Dialogs = Testing::Dialogs;

using Testing::ShopGame;
using Testing::UiDriver;

bool AreBannersShown() {
    constexpr int CellsPerPage = 3;
    for (int cell = 0; cell < CellsPerPage; ++cell) {
        // A closed list counts as not ready. With the list open, cells 0 to 2 must each have lost
        // their loading banner.
        if (!UiDriver::IsShown(Dialogs::CouponList) ||
            UiDriver::IsShown(Dialogs::CouponList, Host::Format("_showCouponData[{0}]._loadingBanner", cell))) {
            return false;
        }
    }
    return true;
}

} // namespace

void AllowEndlessPurchases(Sandbox::PaymentService& service) {
    service.Player.Balance = 9'000'000;
    service.Catalogue.CouponById("welcome").UseLimitPerUser = 0;
    service.Catalogue.CouponById("rate_20").UseLimit = 0;
}

std::vector<Host::Purchasing::ProductDefinition> StockItems(Sandbox::PaymentService& service, int count) {
    std::vector<Host::Purchasing::ProductDefinition> products;
    // A count of 0 leaves the catalogue empty. A count of 2 gives the ids ending in 100000 and
    // 100001, at prices of 1120 and 1121, since 100000 % 9000 is 1000.
    service.Catalogue.Items.clear();
    for (int number = 100'000; number < 100'000 + count; ++number) {
        const auto id = Host::Format("test.game.gem_pack_{0}", number);
        service.Catalogue.Items.push_back({id, Host::Format("ジェムの詰め合わせ {0}", number), 120 + number % 9000,
                                           "冒険に役立つジェムに、おまけが付いたお得なセットです。"});
        products.emplace_back(id, Host::Purchasing::ProductType::Consumable);
    }
    return products;
}

void RequireCleanLog(Testing::MemoryGame& game) {
    if (const auto errors = game.Errors(); !errors.empty()) {
        // Only the first error is quoted. Raising here skips `ClearLog`, so the whole log is still
        // there to read.
        throw std::runtime_error("The game logged an error: " + errors.front());
    }
    game.System->ClearLog();
}

Shop::Shop(std::shared_ptr<Host::Net::HttpPort> web)
    : Game({.Http = std::move(web), .Graphics = std::make_shared<Backends::SdlGraphics>()}) {
    Game.SignIn();
    const auto connecting = ShopGame::Store().Connect();
    Game.WaitUntil([&] { return connecting.IsCompleted(); });
    ShopGame::Store().FetchProducts(Game.Products);
    // The product can be looked up only once the fetch has delivered it, so this marks the end of
    // the fetch.
    Game.WaitUntil([] { return ShopGame::Store().GetProductById("gems_550") != nullptr; });
}

void Shop::Begin() {
    // Posted, not called, so that the purchase starts inside a frame and its work counts as part
    // of that frame.
    Host::MainThread::Current().Post([] { ShopGame::Store().Purchase("gems_550"); });
    Game.Await(Dialogs::Order);
}

void Shop::Buy() {
    Begin();
    Game.Press(Dialogs::Order, "_couponSelectChangeButton");
    // They are decoded on another thread, in real time.
    Game.Until(
        [] {
            if (AreBannersShown()) {
                return true;
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
            return false;
        },
        "the coupons' banners");
    Game.Press(Dialogs::CouponList, "_showCouponData[0]._couponToggle");
    Game.Press(Dialogs::CouponList, "_decideButton");
    Game.Press(Dialogs::Order, "_positiveButton");
    Game.Press(Dialogs::Complete, "_returnButton");
    Game.Until([this] { return !Game.Pending.empty(); }, "the order");
    // The order is looked up when the posted work runs, so `Pending` must stay as it is until the
    // confirmation is heard.
    Host::MainThread::Current().Post([this] { ShopGame::Store().ConfirmPurchase(Game.Pending.back()); });
    Game.Until([this] { return Game.Heard.back() == "confirmed gems_550"; }, "the confirmation");

    // An order left here would end the next `Buy`'s wait for "the order" at once, with the old
    // order.
    Game.Pending.clear();
    Game.Heard.clear();
    RequireCleanLog(Game);
}

} // namespace Bench
