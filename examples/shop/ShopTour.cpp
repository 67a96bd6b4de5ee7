/*
 * Plays the shop through its buttons and dialogs as a player would, and compares what the dialogs
 * show with the service's books. A running expected balance ties the steps together: the first
 * order dialog sets it, charges raise it, purchases lower it, and the service must agree after
 * each of them. The steps depend on the balance, the card and the purchases that earlier ones left
 * behind, so their order matters. A failed check throws and ends the tour.
 */
#include "examples/shop/ShopTour.h"

#include "tests/driver/DialogNames.h"
#include "tests/driver/ShownAmounts.h"

#include <host/core/Format.h>
#include <host/ui/Graphic.h>
#include <host/ui/Sprite.h>

#include <algorithm>
#include <array>
#include <cstdio>

namespace Shop {
namespace {

namespace Dialogs = Testing::Dialogs;
using Sandbox::PaymentService;
using Sandbox::Points;

constexpr auto Screen = "ShopScreen";
// Start tries the indexes 0 to 19, so a shop with more buttons than this needs a higher limit.
constexpr int MostProducts = 20;

void Require(bool holds, const std::string& what) {
    if (!holds) {
        throw std::runtime_error("The shop went wrong: " + what);
    }
}

/// The points in a text such as "5,000 pt利用可能" or "300pt/1か月"; raises when it names none.
Points AmountIn(const std::string& text) {
    const auto points = Testing::PointsIn(text);
    Require(points.has_value(), "no amount in \"" + text + "\"");
    return *points;
}

/// A player in front of the shop, with the sandbox's books at hand to check what the dialogs promised.
class Player {
public:
    Player(Examples::Tour& tour, SandboxWorld& world) : _tour(tour), _world(world) {}

    void OpenTheShop() {
        // ShopScreen::List shows this message last, so the buttons exist once it appears.
        _tour.WaitForText(Screen, "_message", "ご購入いただけます。");
        _tour.Step(Screen, "Signed in: the shop lists what the store sells");
    }

    void BuyWhatTheBalanceCovers() {
        Start("gems_100");
        See(Dialogs::Order, "", "The order: price, balance, terms, rank points and coupons");
        // The total is read while the order dialog is still up. Finish later takes it off the
        // expected balance.
        const auto total = TotalShown();
        // The loading dialog could pass too quickly for a picture. The delay starts after the
        // order has loaded, so it holds only the requests of the payment.
        SlowDown(Host::Seconds(1));
        _tour.Press(Dialogs::Order, "_positiveButton");
        See(Dialogs::Loading, "", "The payment is under way");
        // The delay lasts until it is changed. Left in place, it would hold every request of the
        // later steps too.
        SlowDown(Host::Seconds(0));
        Finish(total, "ジェム 100個");
        ExpectFinished("gems_100");
    }

    void BuyWithACoupon() {
        Start("starter_pack");
        _tour.Press(Dialogs::Order, "_couponSelectChangeButton");
        // Every cell of the page is in the picture, and each shows its banner.
        const std::array<std::string, 3> cells = {"_showCouponData[0]", "_showCouponData[1]", "_showCouponData[2]"};
        // A cell counts as ready when it is shown and its loading mark is gone. The picture has to
        // wait for all three.
        _tour.WaitFor("the coupons' banners", [&] {
            return std::ranges::all_of(cells, [this](const std::string& cell) {
                return _tour.IsShown(Dialogs::CouponList, cell) &&
                       !_tour.IsShown(Dialogs::CouponList, cell + "._loadingBanner");
            });
        });
        for (const auto& cell : cells) {
            // The end of loading does not mean success, as a failed download leaves the error
            // sprite in the banner's place. That sprite is therefore ruled out by comparison.
            const auto* banner = _tour.Find(Dialogs::CouponList, cell + "._bannerImage").Get<Host::Ui::RawImage>();
            Require(banner && banner->Sprite() != Host::Ui::LoadSprite("KORIN/Texture/banner_error"),
                    "the banner of " + cell + " did not download");
        }
        See(Dialogs::CouponList, "", "The coupons that the order may use");
        _tour.Press(Dialogs::CouponList, "_showCouponData[0]._couponToggle");
        See(Dialogs::CouponList, "selected", "The coupon that takes most off is chosen");
        _tour.Press(Dialogs::CouponList, "_decideButton");
        // The order dialog was already used in this purchase, so waiting for the dialog alone
        // could read the total without the coupon. The coupon's line marks the updated order.
        _tour.WaitFor("the order with the coupon",
                      [this] { return _tour.IsShown(Dialogs::Order, "_couponTotalInfo"); });
        See(Dialogs::Order, "coupon", "The total with the coupon's discount");
        const auto total = TotalShown();
        // Compared with the catalogue's price, not with an earlier dialog. An equal total fails
        // too.
        Require(total < PriceOf("starter_pack"), "the coupon took nothing off");
        _tour.Press(Dialogs::Order, "_positiveButton");
        Finish(total, "冒険者スターターパック");
    }

    void BuyAfterAPointCharge() {
        Start("gems_12000");
        // This step makes sense only if the item costs more than the player has left. A change of
        // prices or of the opening balance that breaks this stops here with a clear message.
        Require(TotalShown() > _expected, "the balance covers the item that was meant to need a charge");
        Require(_tour.TextOf(Dialogs::Order, "_positiveButtonText") == "ポイントチャージ",
                "no button to charge points");
        See(Dialogs::Order, "charge", "Too few points: the button goes to the point charge");
        _tour.Press(Dialogs::Order, "_positiveButton");
        _tour.WaitForDialog(Dialogs::ChargeContinue);
        // Comes after the wait for the continue dialog, when the charge page has been visited and
        // the service has added the points.
        TakeTheCharge();
        See(Dialogs::ChargeContinue, "", "The charge page was opened, and took effect");
        _tour.Press(Dialogs::ChargeContinue, "_continueButton");
        // The expected balance now includes the charge, so this read fails if the order dialog
        // still shows the old points.
        ReadOrder();
        See(Dialogs::Order, "charged", "Back at the order, with the charged points");
        const auto total = TotalShown();
        _tour.Press(Dialogs::Order, "_positiveButton");
        Finish(total, "ジェム 12,000個");
        ExpectFinished("gems_12000");
    }

    void Cancel() {
        Start("gems_550");
        _tour.Press(Dialogs::Order, "_cancelButton");
        _tour.WaitForText(Screen, "_message", "購入をやめました。");
        // The shop's message alone would not prove that the service withdrew the order, so its own
        // record is checked. The expected balance stays as it was.
        Require(LastOrderState() == Sandbox::OrderState::Cancelled, "the cancelled order is still open on the service");
        _tour.Step(Screen + std::string("-cancelled"),
                   "Cancelled: the order is withdrawn, and nothing is paid; the error 809 above is expected");
    }

    void SubscribeByPointsAfterACharge() {
        Start("pass_plain", Dialogs::SelectMethod);
        // The longer label, ending in 登録, is the one shown while no card is registered.
        Expect(Dialogs::SelectMethod, "_cardButtonText", "クレジットカード登録");
        See(Dialogs::SelectMethod, "", "Points or card; no card is registered yet");
        _tour.Press(Dialogs::SelectMethod, "_pointButton");
        _tour.WaitForText(Dialogs::OrderConfirm, "_bottomButtonText", "ポイントチャージ");
        Expect(Dialogs::OrderConfirm, "_infoViewText", "ポイント残高が不足しています");
        // Two checks in one: the dialog must show the balance that the tour expects, and that
        // balance must be below the price. With 400 points and a price of 500 both hold, while at
        // a price of 400 no charge would be needed.
        Require(AmountIn(_tour.TextOf(Dialogs::OrderConfirm, "_availablePoint")) == _expected &&
                    _expected < AmountIn(_tour.TextOf(Dialogs::OrderConfirm, "_productPoint")),
                "the confirmation asks for a charge that the balance does not need");
        See(Dialogs::OrderConfirm, "shortage", "Too few points: the button goes to the point charge");
        _tour.Press(Dialogs::OrderConfirm, "_bottomButton");
        // The card path uses this dialog too, so the wait is for the text that speaks of the point
        // charge.
        _tour.WaitForText(Dialogs::Continue, "_payTypeText", "ポイントチャージ完了後に");
        TakeTheCharge();
        See(Dialogs::Continue, "points", "The charge page was opened, and took effect");
        _tour.Press(Dialogs::Continue, "_continueButton");
        const auto price = ReadConfirmation(false, "KORINポイント");
        See(Dialogs::OrderConfirm, "plain", "A plain price, paid with points from today");
        Subscribe(price, "次回のお支払いは", "倉庫拡張パス");
    }

    void SubscribeByCardAfterRegistering() {
        Start("pass_intro", Dialogs::SelectMethod);
        _tour.Press(Dialogs::SelectMethod, "_cardButton");
        _tour.WaitForDialog(Dialogs::Continue);
        Expect(Dialogs::Continue, "_payTypeText", "クレジットカード登録完了後に");
        // Nobody fills in a form: the sandbox registers the card as soon as the game opens the
        // page.
        Require(_world.Service().With([](const PaymentService& service) { return service.Player.HasCard; }),
                "the card registration page did not register the card");
        See(Dialogs::Continue, "card", "The card registration page was opened, and took effect");
        _tour.Press(Dialogs::Continue, "_continueButton");
        ReadConfirmation(true, "クレジットカード");
        Expect(Dialogs::OrderConfirm, "_special", "初回割引価格");
        See(Dialogs::OrderConfirm, "intro", "A first-time price, paid by card");
        // The price is 0 because a card payment must leave the points alone. The amount that
        // ReadConfirmation returns is the first period's price on the card, and taking it off
        // would make the balance check fail.
        Subscribe(0, "次回のお支払いは", "プレミアムパス");
    }

    void SeeTheCardDeclined() {
        Start("pass_trial", Dialogs::SelectMethod);
        // Compared as a whole, because Expect looks for a part of the text: クレジットカード is also
        // contained in クレジットカード登録, the label without a card.
        Require(_tour.TextOf(Dialogs::SelectMethod, "_cardButtonText") == "クレジットカード",
                "the card is not offered");
        See(Dialogs::SelectMethod, "card", "Now the card is registered");
        _tour.Press(Dialogs::SelectMethod, "_cardButton");
        ReadConfirmation(true, "クレジットカード");
        Expect(Dialogs::OrderConfirm, "_special", "無料トライアル");
        See(Dialogs::OrderConfirm, "trial", "A free trial, by card");
        // Changed after the confirmation is up and before it is pressed, so that the refusal comes
        // at payment. Any earlier, and the confirmation would ask for another card instead. The
        // flag stays off for the next step.
        _world.Service().With([](PaymentService& service) { return service.Player.HasCard = false; });
        _tour.Note("The sandbox's card is declined from now on");
        _tour.Press(Dialogs::OrderConfirm, "_bottomButton");
        _tour.WaitForText(Dialogs::CreditError, "_errorCodeText", "E-041-422-010");
        See(Dialogs::CreditError, "", "The card was declined at payment");
        _tour.Press(Dialogs::CreditError, "_cancelButton");
        _tour.WaitForText(Screen, "_message", "冒険者パスを購入できませんでした。");
        Require(ServiceBalance() == _expected, "a declined card moved points");
        _tour.Note("Not bought, and no points moved; the error 807 above is expected");
    }

    void FallBackToPointsWithoutACard() {
        Start("pass_trial", Dialogs::SelectMethod);
        // Holds because the previous step left the player without a card.
        Expect(Dialogs::SelectMethod, "_cardButtonText", "クレジットカード登録");
        _tour.Press(Dialogs::SelectMethod, "_cardButton");
        _tour.WaitForDialog(Dialogs::Continue);
        // Opening the page has just registered a card, so it is taken away again here, before the
        // button makes the game ask the service about it.
        _world.Service().With([](PaymentService& service) { return service.Player.HasCard = false; });
        _tour.Note("The player leaves the card registration page without a card");
        _tour.Press(Dialogs::Continue, "_continueButton");
        _tour.WaitForText(Dialogs::OrderConfirm, "_bottomButtonText", "クレジットカード更新");
        Expect(Dialogs::OrderConfirm, "_infoViewText", "クレジットカードが未登録、または現在利用できません");
        See(Dialogs::OrderConfirm, "card-failed", "No usable card: the button goes to the card page again");
        _tour.Press(Dialogs::OrderConfirm, "_changeMethodTextButton");
        _tour.WaitForDialog(Dialogs::SelectMethod);
        _tour.Press(Dialogs::SelectMethod, "_pointButton");
        ReadConfirmation(false, "KORINポイント");
        See(Dialogs::OrderConfirm, "trial-points", "The free trial, with points");
        // Goes back a second time, now from a confirmation that could be paid, to see that
        // changing the method withdraws the order behind it.
        _tour.Press(Dialogs::OrderConfirm, "_changeMethodTextButton");
        _tour.WaitForDialog(Dialogs::SelectMethod);
        Require(LastOrderState() == Sandbox::OrderState::Cancelled, "the order of the first method is still open");
        _tour.Note(
            "Changed the method: the order is withdrawn, and the choice comes again; the loading dialog stayed up "
            "for the next request, so the error above, that it exists already, is expected");
        _tour.Press(Dialogs::SelectMethod, "_pointButton");
        // The order was withdrawn, so the confirmation is read afresh instead of reusing what the
        // first one showed.
        const auto price = ReadConfirmation(false, "KORINポイント");
        Require(price == 0, "a free trial costs something");
        // The variant gives the picture its own name, as the completion dialog was already saved
        // for an earlier subscription.
        Subscribe(price, "初回のお支払いは", "冒険者パス", "trial");
    }

    void Restore() {
        _tour.Press(Screen, "_restoreButton");
        _tour.WaitForText(Screen, "_message", "購入を復元しました。");
        // The starter pack and the three passes were bought in earlier steps. Gems are missing on
        // purpose: a consumable adds to the count and leaves no title.
        for (const auto* owned : {"冒険者スターターパック", "冒険者パス", "プレミアムパス", "倉庫拡張パス"}) {
            Expect(Screen, "_owned", owned);
        }
        _tour.Step(Screen + std::string("-restored"), "Restored: the store lists what the player owns");
    }

    /// Raises unless the service holds what the dialogs said that the player would have left.
    void CheckTheBalance() {
        const auto balance = ServiceBalance();
        Require(balance == _expected, Host::Format("the balance is {0}, and the dialogs said {1}", balance, _expected));
        std::printf("The player has %s points left, as the dialogs said.\n", Host::GroupThousands(balance).c_str());
    }

private:
    /// Presses the shop's button of that product, and waits for its first dialog: for an item the order, whose
    /// balance it checks.
    void Start(const std::string& productId, const std::string& firstDialog = Dialogs::Order) {
        // The buttons carry no id that the tour can read, so it finds them by title. The service's
        // catalogue gives that title, and the shop must show exactly the same one.
        const auto title = TitleOf(productId);
        for (int index = 0; index < MostProducts; ++index) {
            const auto button = Host::Format("Product[{0}]", index);
            if (_tour.TextOf(Screen, button + "._title") == title) {
                _tour.Press(Screen, button);
                // ReadOrder does its own waiting. For a subscription the first dialog is the
                // choice of method, which has no order balance to check.
                if (firstDialog == Dialogs::Order) {
                    ReadOrder();
                }
                _tour.WaitForDialog(firstDialog);
                return;
            }
        }
        throw std::runtime_error("The shop has no button for " + title);
    }

    /// The flow has opened the point-charge page, which has added its points.
    void TakeTheCharge() {
        // With 400 points expected and a ChargeAmount of 5,000, the service must now hold 5,400. A
        // page that was opened twice, or not at all, fails the check below.
        _expected += _world.Service().With([](const PaymentService& service) { return service.Player.ChargeAmount; });
        Require(ServiceBalance() == _expected, "the charge page did not add its points");
    }

    void Expect(const std::string& dialog, const std::string& field, const std::string& text) const {
        const auto shown = _tour.TextOf(dialog, field);
        // The text may stand anywhere in the field, so a longer text that contains it passes as
        // well.
        Require(shown.find(text) != std::string::npos,
                Host::Format("{0}.{1} shows \"{2}\", not \"{3}\"", dialog, field, shown, text));
    }

    /// Waits for the confirmation of a subscription, checks its method and balance, and gives what confirming it
    /// takes from the balance: the first period's price.
    Points ReadConfirmation(bool byCard, const std::string& method) {
        // This label appears only when the subscription can be confirmed. With too few points or
        // no usable card, the same button carries another text, and the wait would not end well.
        _tour.WaitForText(Dialogs::OrderConfirm, "_bottomButtonText", "定期購入の確定");
        Expect(Dialogs::OrderConfirm, "_payMethod", method);
        // The balance must be visible for points and hidden for a card. Being shown and being by
        // card therefore have to differ, and equal values fail.
        Require(_tour.IsShown(Dialogs::OrderConfirm, "_availablePoint") != byCard,
                "the balance is shown for a card, or hidden for points");
        if (!byCard) {
            const auto shown = AmountIn(_tour.TextOf(Dialogs::OrderConfirm, "_availablePoint"));
            Require(shown == _expected, Host::Format("the confirmation shows {0} points, not {1}", shown, _expected));
        }
        // Without a special first period, the plan starts today and costs its plain price.
        if (!_tour.IsShown(Dialogs::OrderConfirm, "_specialObject")) {
            Expect(Dialogs::OrderConfirm, "_nextTime", "本日より");
            return AmountIn(_tour.TextOf(Dialogs::OrderConfirm, "_productPoint"));
        }
        Expect(Dialogs::OrderConfirm, "_nextTime", "以降");
        const auto first = _tour.TextOf(Dialogs::OrderConfirm, "_special");
        // A free trial names no amount, and AmountIn would throw on it, so it is caught first and
        // counts as 0. A first price such as "300pt/1か月" gives 300.
        return first.find("無料トライアル") != std::string::npos ? 0 : AmountIn(first);
    }

    /// Confirms the subscription that costs `price` now, and returns to the game, which grants it.
    void Subscribe(Points price, const std::string& nextPayment, const std::string& title,
                   const std::string& variant = "") {
        _tour.Press(Dialogs::OrderConfirm, "_bottomButton");
        _tour.WaitForText(Dialogs::OrderComplete, "_nextPayDay", nextPayment);
        See(Dialogs::OrderComplete, variant, "Subscribed: \"" + nextPayment + "…\"");
        _tour.Press(Dialogs::OrderComplete, "_returnButton");
        // Lowered before the comparison below, since the service has already taken the points.
        // From 1,000 points, a price of 300 leaves 700 to be found there.
        _expected -= price;
        _tour.WaitForText(Screen, "_message", title + "を受け取りました。");
        Require(ServiceBalance() == _expected, Host::Format("{0} was not charged as the dialog showed", title));
    }

    /// Waits for the order dialog, and checks the balance that it shows. The first one tells the starting balance.
    void ReadOrder() {
        // The wait is for the unit in the field and not just for the dialog, so that no amount is
        // read before the balance is filled in.
        _tour.WaitForText(Dialogs::Order, "_availablePoint", "pt利用可能");
        const auto shown = AmountIn(_tour.TextOf(Dialogs::Order, "_availablePoint"));
        // On the first call -1 becomes the amount shown, 1,000 with the sandbox's opening balance,
        // and the check below holds by itself. From then on it compares with what earlier steps
        // worked out.
        if (_expected < 0) {
            _expected = shown;
        }
        Require(shown == _expected, Host::Format("the order dialog shows {0} points, not {1}", shown, _expected));
    }

    /// What the player pays on confirming the order dialog as it stands.
    static Points TotalShown() { return AmountIn(Testing::OrderTotalText()); }

    /// The payment was confirmed at `total`: the completion dialog is closed, and the game grants what was bought.
    void Finish(Points total, const std::string& title) {
        // The caller has to read the total before it presses the order's button, because that
        // dialog is gone by now.
        See(Dialogs::Complete, "", "Paid");
        _tour.Press(Dialogs::Complete, "_returnButton");
        _expected -= total;
        _tour.WaitForText(Screen, "_message", title + "を受け取りました。");
        Require(ServiceBalance() == _expected, Host::Format("{0} was not charged as the dialog showed", title));
    }

    /// The game has told the store that it granted the item, which deletes its receipt on the service.
    void ExpectFinished(const std::string& productId) {
        _tour.WaitFor(productId + " to be finished", [&] {
            return _world.Service().With([&](const PaymentService& service) {
                // Receipts of other products pass, and so does an empty list. Only an unconsumed
                // receipt of this product keeps the wait going.
                return std::ranges::all_of(service.Receipts, [&](const Sandbox::Receipt& receipt) {
                    return receipt.ProductId != productId || receipt.IsConsumed;
                });
            });
        });
    }

    /// Waits for the dialog, and saves a picture of it unless one of that name was saved before.
    void See(const std::string& dialog, const std::string& variant, std::string_view caption) {
        _tour.WaitForDialog(dialog);
        // The variant keeps several states of one dialog apart, so "coupon" and "charge" give the
        // order dialog two pictures.
        const auto name = variant.empty() ? dialog : dialog + "-" + variant;
        if (_tour.HasPicture(name)) {
            _tour.Note(Host::Format("{0}: {1}", dialog, caption));
        } else {
            _tour.Step(name, caption);
        }
    }

    /// Holds every request to the service for so long, from now on.
    void SlowDown(Host::Seconds delay) {
        // The delay is set for each host name of the service, and 0 lifts it.
        for (const auto& host : Sandbox::HostNames()) {
            _world.Service().Https().Delay(host, delay);
        }
    }

    Sandbox::OrderState LastOrderState() {
        // Reads the last order in the list, so at least one must have been made. The callers have
        // each started a purchase before.
        return _world.Service().With([](const PaymentService& service) { return service.Orders.back().State; });
    }

    Points ServiceBalance() {
        return _world.Service().With([](const PaymentService& service) { return service.Player.Balance; });
    }

    std::string TitleOf(const std::string& productId) {
        return _world.Service().With([&](PaymentService& service) {
            // An id may belong to an item or to a plan. Items are searched first, and an id that
            // is not among them is looked up as a plan.
            const auto* item = Sandbox::FindById(service.Catalogue.Items, productId);
            return item ? item->Title : service.Catalogue.PlanById(productId).Title;
        });
    }

    // Looks only among the items, so it is not for the passes.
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
    player.SubscribeByPointsAfterACharge();
    // Leaves a registered card behind, which the next step needs in order to be offered it and
    // then see it declined.
    player.SubscribeByCardAfterRegistering();
    player.SeeTheCardDeclined();
    player.FallBackToPointsWithoutACard();
    player.Restore();
    // Runs last, when the cancelled, declined and withdrawn orders have also had their chance to
    // move points by mistake.
    player.CheckTheBalance();
}

} // namespace Shop
