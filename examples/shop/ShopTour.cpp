#include "examples/shop/ShopTour.h"

#include <host/core/Format.h>

#include <algorithm>
#include <cctype>
#include <cstdio>

namespace Shop {
namespace {

using Sandbox::PaymentService;
using Sandbox::Points;

constexpr auto Screen = "ShopScreen";
constexpr auto Loading = "ShowLoadingDialog";
constexpr auto OrderDialog = "ShowOrderDialog";
constexpr auto CouponList = "ShowCouponListDialog";
constexpr auto ChargeContinue = "ShowChargeContinueDialog";
constexpr auto Complete = "ShowCompleteDialog";
constexpr int MostProducts = 20;

/// The number in a text such as "5,000 pt利用可能"; raises when it has none.
Points PointsIn(const std::string& text) {
    std::string digits;
    std::ranges::copy_if(text, std::back_inserter(digits), [](char c) { return std::isdigit(c) != 0; });
    if (digits.empty()) {
        throw std::runtime_error("No amount in \"" + text + "\"");
    }
    return std::stoll(digits);
}

void Require(bool holds, const std::string& what) {
    if (!holds) {
        throw std::runtime_error("The shop went wrong: " + what);
    }
}

/// A player in front of the shop, with the sandbox's books at hand to check what the dialogs promised.
class Player {
public:
    Player(Examples::Tour& tour, SandboxWorld& world) : _tour(tour), _world(world) {}

    void OpenTheShop() {
        _tour.WaitForText(Screen, "_message", "ご購入いただけます。");
        _tour.Step(Screen, "Signed in: the shop lists what the store sells");
    }

    void BuyWhatTheBalanceCovers() {
        Start("gems_100");
        See(OrderDialog, "", "The order: price, balance, terms, rank points and coupons");
        const auto total = TotalShown();
        SlowDown(Host::Seconds(1));
        _tour.Press(OrderDialog, "_positiveButton");
        See(Loading, "", "The payment is under way");
        SlowDown(Host::Seconds(0));
        Finish(total, "ジェム 100個");
        ExpectFinished("gems_100");
    }

    void BuyWithACoupon() {
        Start("starter_pack");
        _tour.Press(OrderDialog, "_couponSelectChangeButton");
        See(CouponList, "", "The coupons that the order may use");
        _tour.Press(CouponList, "_showCouponData[0]._couponToggle");
        See(CouponList, "selected", "The coupon that takes most off is chosen");
        _tour.Press(CouponList, "_decideButton");
        _tour.WaitFor("the order with the coupon", [] { return IsShown(OrderDialog, "_couponTotalInfo"); });
        See(OrderDialog, "coupon", "The total with the coupon's discount");
        const auto total = TotalShown();
        Require(total < PriceOf("starter_pack"), "the coupon took nothing off");
        _tour.Press(OrderDialog, "_positiveButton");
        Finish(total, "冒険者スターターパック");
    }

    void BuyAfterAPointCharge() {
        Start("gems_12000");
        Require(TotalShown() > _expected, "the balance covers the item that was meant to need a charge");
        Require(_tour.TextOf(OrderDialog, "_positiveButtonText") == "ポイントチャージ", "no button to charge points");
        See(OrderDialog, "charge", "Too few points: the button goes to the point charge");
        _tour.Press(OrderDialog, "_positiveButton");
        See(ChargeContinue, "", "The charge page was opened, and took effect");
        _expected += _world.Service().With([](const PaymentService& service) { return service.Player.ChargeAmount; });
        Require(ServiceBalance() == _expected, "the charge page did not add its points");
        _tour.Press(ChargeContinue, "_continueButton");
        ReadOrder();
        See(OrderDialog, "charged", "Back at the order, with the charged points");
        const auto total = TotalShown();
        _tour.Press(OrderDialog, "_positiveButton");
        Finish(total, "ジェム 12,000個");
        ExpectFinished("gems_12000");
    }

    void Cancel() {
        Start("gems_550");
        _tour.Press(OrderDialog, "_cancelButton");
        _tour.WaitForText(Screen, "_message", "購入をやめました。");
        const auto state =
            _world.Service().With([](const PaymentService& service) { return service.Orders.back().State; });
        Require(state == Sandbox::OrderState::Cancelled, "the cancelled order is still open on the service");
        _tour.Step(Screen + std::string("-cancelled"), "Cancelled: the order is withdrawn, and nothing is paid");
    }

    void Restore() {
        _tour.Press(Screen, "_restoreButton");
        _tour.WaitForText(Screen, "_message", "購入を復元しました。");
        Require(_tour.TextOf(Screen, "_owned").find("冒険者スターターパック") != std::string::npos,
                "the restored purchases lack the starter pack");
        _tour.Step(Screen + std::string("-restored"), "Restored: the store lists what the player owns");
    }

    /// Raises unless the service holds what the dialogs said that the player would have left.
    void CheckTheBalance() {
        const auto balance = ServiceBalance();
        Require(balance == _expected, Host::Format("the balance is {0}, and the dialogs said {1}", balance, _expected));
        std::printf("The player has %s points left, as the dialogs said.\n", Host::GroupThousands(balance).c_str());
    }

private:
    static bool IsShown(std::string_view dialog, std::string_view field) {
        return Examples::Tour::IsShown(dialog, field);
    }

    /// Presses the shop's button of that product, and waits for its order.
    void Start(const std::string& productId) {
        const auto title = TitleOf(productId);
        for (int index = 0; index < MostProducts; ++index) {
            const auto button = Host::Format("Product[{0}]", index);
            if (_tour.TextOf(Screen, button + "._title") == title) {
                _tour.Press(Screen, button);
                ReadOrder();
                return;
            }
        }
        throw std::runtime_error("The shop has no button for " + title);
    }

    /// Waits for the order dialog, and checks the balance that it shows. The first one tells the starting balance.
    void ReadOrder() {
        _tour.WaitForText(OrderDialog, "_availablePoint", "pt利用可能");
        const auto shown = PointsIn(_tour.TextOf(OrderDialog, "_availablePoint"));
        if (_expected < 0) {
            _expected = shown;
        }
        Require(shown == _expected, Host::Format("the order dialog shows {0} points, not {1}", shown, _expected));
    }

    /// What the player pays on confirming the order dialog as it stands.
    Points TotalShown() const {
        const bool hasCoupon = IsShown(OrderDialog, "_couponTotalInfo");
        return PointsIn(_tour.TextOf(OrderDialog, hasCoupon ? "_couponTotalText[2]" : "_productPoint"));
    }

    /// The payment was confirmed at `total`: the completion dialog is closed, and the game grants what was bought.
    void Finish(Points total, const std::string& title) {
        See(Complete, "", "Paid");
        _tour.Press(Complete, "_returnButton");
        _expected -= total;
        _tour.WaitForText(Screen, "_message", title + "を受け取りました。");
        Require(ServiceBalance() == _expected, Host::Format("{0} was not charged as the dialog showed", title));
    }

    /// The game has told the store that it granted the item, which deletes its receipt on the service.
    void ExpectFinished(const std::string& productId) {
        _tour.WaitFor(productId + " to be finished", [&] {
            return _world.Service().With([&](const PaymentService& service) {
                return std::ranges::all_of(service.Receipts, [&](const Sandbox::Receipt& receipt) {
                    return receipt.ProductId != productId || receipt.IsConsumed;
                });
            });
        });
    }

    /// Waits for the dialog, and saves a picture of it unless one of that name was saved before.
    void See(const std::string& dialog, const std::string& variant, std::string_view caption) {
        _tour.WaitForDialog(dialog);
        const auto name = variant.empty() ? dialog : dialog + "-" + variant;
        if (_tour.HasPicture(name)) {
            _tour.Note(Host::Format("{0}: {1}", dialog, caption));
        } else {
            _tour.Step(name, caption);
        }
    }

    /// Holds every request to the service for so long, from now on.
    void SlowDown(Host::Seconds delay) {
        for (const auto& host : Sandbox::HostNames()) {
            _world.Service().Https().Delay(host, delay);
        }
    }

    Points ServiceBalance() {
        return _world.Service().With([](const PaymentService& service) { return service.Player.Balance; });
    }

    std::string TitleOf(const std::string& productId) {
        return _world.Service().With([&](PaymentService& service) {
            const auto* item = Sandbox::FindById(service.Catalogue.Items, productId);
            return item ? item->Title : service.Catalogue.PlanById(productId).Title;
        });
    }

    Points PriceOf(const std::string& productId) {
        return _world.Service().With(
            [&](PaymentService& service) { return service.Catalogue.ItemById(productId).Price; });
    }

    Examples::Tour& _tour;
    SandboxWorld& _world;
    /// The points that the player should have, by what the dialogs showed; negative until the first order.
    Points _expected = -1;
};

} // namespace

void PlayTour(Examples::Tour& tour, SandboxWorld& world) {
    Player player(tour, world);
    player.OpenTheShop();
    player.BuyWhatTheBalanceCovers();
    player.BuyWithACoupon();
    player.BuyAfterAPointCharge();
    player.Cancel();
    player.Restore();
    player.CheckTheBalance();
}

} // namespace Shop
