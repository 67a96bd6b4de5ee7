// One item's purchase, from the game's request to its answer, with a player at the dialogs.

#include "sandbox/service/Deployment.h"
#include "tests/driver/DialogNames.h"
#include "tests/shop/ShopTest.h"

#include <host/core/Format.h>
#include <korin/iap/dialogs/toolkit/LogoManager.h>

#include <gmock/gmock.h>

#include <ranges>

namespace Testing {
namespace {

using Host::Purchasing::ProductType;
using Sdk = Korin::Games::Sdk::DozurOvozaSdk;
using Sandbox::Fault;
using Sandbox::OrderState;
using testing::Contains;
using testing::ElementsAre;
using testing::HasSubstr;
using testing::IsEmpty;
using testing::Not;
using testing::UnorderedElementsAre;

/// One of the requests that a purchase cannot do without.
struct Call {
    std::string Method;
    // The path as the service's faults are matched against it. A star stands for the order's id,
    // as in /v1/orders/order-1/available-coupons.
    std::string Path;
    /// The button of the order dialog that leads to it, if it comes after that dialog.
    std::string Button;
};

// The order and the balance are asked for before the order dialog appears, so no button leads to
// them. The coupons and the payment wait for a press.
const Call Ordering{"POST", "/v1/orders", ""};
const Call Balance{"GET", "/v1/users/point-balance", ""};
const Call Coupons{"POST", "/v1/orders/*/available-coupons", "_couponSelectChangeButton"};
const Call Payment{"POST", "/v1/receipts", "_positiveButton"};

struct PurchaseTest : ShopTest {
    PurchaseTest() { Open(); }

    // Needs a balance that covers the amount shown. Otherwise the positive button leads to the
    // charge and the completion never comes.
    void Pay() {
        Press(Dialogs::Order, "_positiveButton");
        Press(Dialogs::Complete, "_returnButton");
    }

    // Takes the first coupon of the list, which is rate_20 with the default catalogue: 600 becomes
    // 480. The order dialog must be up.
    void ChooseBestCoupon() {
        Press(Dialogs::Order, "_couponSelectChangeButton");
        Press(Dialogs::CouponList, "_showCouponData[0]._couponToggle");
        Press(Dialogs::CouponList, "_decideButton");
    }

    /// Takes a purchase of gems_100 as far as `call`, which meets `fault`.
    void RunInto(const Call& call, const Fault& fault, int times = 1) {
        // The fault has to be in place before the purchase starts, since the order is requested
        // without waiting for the player. It is met `times` times, after which the service answers
        // normally.
        Service.Faults.Add(call.Method, call.Path, fault, times);
        Store().Purchase("gems_100");
        if (!call.Button.empty()) {
            Press(Dialogs::Order, call.Button);
        }
    }

    /// Leaves a player without points in front of the dialog that waits for the charge, with 20% off 600.
    void ChargeWithCoupon() {
        Service.Player.Balance = 0;
        Begin("gems_550");
        ChooseBestCoupon();
        // 600 less 20% is 480. A failed assertion returns from this helper alone, so the calling
        // test would go on from here.
        ASSERT_EQ(TotalShown(), "480 pt");
        Press(Dialogs::Order, "_positiveButton");
        Await(Dialogs::ChargeContinue);
    }

    // The SDK's usage logs go out beside the purchase. Leaving them out keeps the exact lists of
    // calls independent of what is logged.
    static bool IsUsageLog(const Host::Net::WebRequest& request) {
        return request.Url.ends_with(Sandbox::UsageLogPath());
    }

    /// The requests to the payment service since the last call, as "POST /v1/receipts {body}".
    std::vector<std::string> ServiceCalls() {
        std::vector<std::string> calls;
        // The position is a member, so each request is looked at once over the whole test,
        // including those that are skipped below. The request list must not be shortened in
        // between, or later requests would be missed.
        for (; _seenRequests < Http->Requests.size(); ++_seenRequests) {
            const auto& request = Http->Requests[_seenRequests];
            // Cutting the address at "/v1/" drops the host, and an address without it does not
            // belong to the payment service.
            if (const auto path = request.Url.find("/v1/"); path != std::string::npos && !IsUsageLog(request)) {
                // A request without a body ends after its path, as in "GET
                // /v1/users/point-balance".
                const auto body = request.Body ? " " + *request.Body : "";
                calls.push_back(request.Method + " " + request.Url.substr(path) + body);
            }
        }
        return calls;
    }

    /// Leaves each dialog of the flow by its way out, and gives the names of those it met.
    std::vector<std::string> LeaveFlow() {
        // The retry and error dialogs are left by cancelling. Retrying here would ask the service
        // again and change what the test is looking at.
        const std::vector<std::pair<std::string, std::string>> exits = {
            {Dialogs::Complete, "_returnButton"}, {Dialogs::Error, "_cancelButton"}, {Dialogs::Retry, "_cancelButton"}};
        std::vector<std::string> met;
        // Gives the flow time to put up its next dialog. Looking at once could find an empty
        // screen and end the walk too early.
        RunFrames(40);
        // The limit ends the walk when a flow keeps coming back with a dialog. The list returned
        // then shows the repetition instead of the test hanging.
        for (int presses = 0; presses < 5; ++presses) {
            const auto exit =
                std::ranges::find_if(exits, [](const auto& exit) { return UiDriver::IsShown(exit.first); });
            if (exit == exits.end()) {
                break;
            }
            met.push_back(exit->first);
            Player.Press(exit->first, exit->second);
            RunFrames(40);
        }
        return met;
    }

    // The service's ledger in its own order, as "480 for gems_550 with rate_20", or "600 for
    // gems_550" when no coupon was used.
    std::vector<std::string> Debits() const {
        std::vector<std::string> debits;
        for (const auto& debit : Service.Ledger) {
            const auto coupon = debit.CouponId.empty() ? "" : " with " + debit.CouponId;
            debits.push_back(Host::Format("{0} for {1}{2}", debit.Amount, debit.ProductId, coupon));
        }
        return debits;
    }

private:
    // How many entries of the request list ServiceCalls has passed already.
    std::size_t _seenRequests = 0;
};

TEST_F(PurchaseTest, ThePlayerPaysTheAmountShownAndOnlyAfterConfirming) {
    // Exactly the price, so the purchase must go through without a charge and with nothing to
    // spare.
    Service.Player.Balance = 600;
    Iap::SetPayload(R"({"obfuscatedAccountId":"account-7"})");
    Begin("gems_550");
    EXPECT_EQ(Shown(Dialogs::Order, "_productTitle"), "ジェム 550個");
    EXPECT_EQ(TotalShown(), "600 pt");
    EXPECT_EQ(Shown(Dialogs::Order, "_userRankPointText"), "+<b>6</b> LRポイント");
    // With the order dialog up, the game has no answer yet and the ledger is empty. Both change
    // only through the presses in Pay.
    EXPECT_THAT(Outcomes(), IsEmpty());
    EXPECT_THAT(OnScreen(), UnorderedElementsAre(Dialogs::TouchBlock, Dialogs::Order));
    EXPECT_THAT(Debits(), IsEmpty());

    Pay();

    ExpectEnd("paid gems_550");
    EXPECT_THAT(Debits(), ElementsAre("600 for gems_550"));
    // The game's transaction id is the id of the service's receipt, which lets the two be matched
    // later.
    EXPECT_EQ(Pending.at(0).TransactionId(), Service.Receipts.at(0).Id);
    // The payload reaches the order exactly as the game set it, including fields that the dialogs
    // do not show.
    EXPECT_EQ(Service.Orders.at(0).DeveloperPayload, R"({"obfuscatedAccountId":"account-7"})");
    EXPECT_THAT(Errors(), IsEmpty());
}

TEST_F(PurchaseTest, EachAmountIsAskedForInTurnAndTheCouponGoesWithThePayment) {
    // One point less than the price of 600.
    Service.Player.Balance = 599;
    // Drops the requests made while the shop opened, so that the next call lists those of this
    // purchase.
    ServiceCalls();
    Begin("gems_550");
    EXPECT_THAT(ServiceCalls(), ElementsAre(HasSubstr("POST /v1/orders {"), "GET /v1/users/point-balance"))
        << "The rank points of an amount that the player cannot pay are not asked for.";
    EXPECT_EQ(Service.Orders.at(0).Locale, "ja-JP");
    EXPECT_EQ(Service.Orders.at(0).Quantity, 1);

    // The coupon brings the amount to 480, which 599 covers. That is why the rank points are now
    // asked for, after a second look at the balance.
    ChooseBestCoupon();
    Pay();
    // The payment names the coupon and the order but no amount, so it is the coupon sent here that
    // makes the service debit 480.
    EXPECT_THAT(ServiceCalls(),
                ElementsAre("POST /v1/orders/order-1/available-coupons", "GET /v1/users/point-balance",
                            R"(POST /v1/orders/confirm {"amount":480})",
                            R"(POST /v1/receipts {"couponId":"rate_20","orderId":"order-1","userDevice":""})"));
    ExpectEnd("paid gems_550");
}

TEST_F(PurchaseTest, ACouponCountsForThePriceTheBalanceAndTheRankPointsOfOnePurchase) {
    Service.Player.Balance = 599;
    Begin("gems_550");
    EXPECT_EQ(Shown(Dialogs::Order, "_positiveButtonText"), "ポイントチャージ");
    ChooseBestCoupon();
    EXPECT_EQ(TotalShown(), "480 pt");
    // 480 points earn 4 where the full 600 earn 6, so the rank points follow the reduced amount.
    EXPECT_EQ(Shown(Dialogs::Order, "_userRankPointText"), "+<b>4</b> LRポイント");
    Pay();
    ExpectEnd("paid gems_550");

    // Exactly the price of gems_100. The debit of 120 shows that the coupon chosen for the first
    // purchase is not carried over to the second.
    Service.Player.Balance = 120;
    BuyItem("gems_100");
    EXPECT_THAT(Debits(), ElementsAre("480 for gems_550 with rate_20", "120 for gems_100"));
}

TEST_F(PurchaseTest, APurchaseGoesOnWithoutTheRankPoints) {
    // For the order or the payment these faults would bring up the maintenance or retry dialog.
    // For the rank points the order dialog opens regardless and says that they are missing.
    for (const auto& fault : {Fault::Maintenance(), Fault::LostBeforeEffect()}) {
        Service.Faults.Add("POST", "/v1/orders/confirm", fault);
        Begin("gems_100");
        EXPECT_EQ(Shown(Dialogs::Order, "_userRankMainText"), "LAURELランクの取得に失敗しました。");
        Press(Dialogs::Order, "_cancelButton");
        ExpectEnd("failed gems_100 UserCancelled 809");
    }
}

TEST_F(PurchaseTest, CancellingWithdrawsTheOrderAndEndsEvenIfThatFails) {
    Begin("gems_100");
    Press(Dialogs::Order, "_cancelButton");
    ExpectEnd("failed gems_100 UserCancelled 809");
    EXPECT_EQ(Iap::Error()->GetErrorMessage(), "User canceled.");
    EXPECT_EQ(Service.Orders.at(0).State, OrderState::Cancelled);

    // The withdrawal is refused once and lost once. The game hears the same cancellation either
    // way, since it does not depend on the service's answer.
    for (const auto& fault : {Fault::Status(500), Fault::LostBeforeEffect()}) {
        Service.Faults.Add("DELETE", "/v1/orders/*", fault);
        Begin("gems_100");
        Press(Dialogs::Order, "_cancelButton");
        ExpectEnd("failed gems_100 UserCancelled 809");
    }
    EXPECT_THAT(Debits(), IsEmpty());
}

TEST_F(PurchaseTest, PointsAreChargedUntilTheyCoverTheItem) {
    // The balance goes from 5,000 to 8,000 to 11,000, so it takes two charges to cover 10,000, and
    // the order dialog has to come back in between.
    Service.Player.ChargeAmount = 3000;
    Begin("gems_12000");
    for (const auto* balance : {"5,000 pt利用可能", "8,000 pt利用可能"}) {
        EXPECT_EQ(Shown(Dialogs::Order, "_availablePoint"), balance);
        Press(Dialogs::Order, "_positiveButton");
        Press(Dialogs::ChargeContinue, "_continueButton");
    }
    Pay();

    ExpectEnd("paid gems_12000");
    EXPECT_THAT(System->OpenedUrls, ElementsAre(Iap::PointChargeUrl(), Iap::PointChargeUrl()));
    EXPECT_THAT(Debits(), ElementsAre("10000 for gems_12000"));
    // The flow places a new order after each charge. The first two served the dialogs before the
    // charges, and the third is the one paid.
    EXPECT_EQ(Service.Orders.at(2).State, OrderState::Paid);
}

TEST_F(PurchaseTest, CancellingAfterTheChargeWithdrawsTheOrder) {
    // The default balance of 5,000 is below the price of 10,000, so the positive button starts a
    // charge.
    Begin("gems_12000");
    Press(Dialogs::Order, "_positiveButton");
    Press(Dialogs::ChargeContinue, "_cancelButton");

    ExpectEnd("failed gems_12000 UserCancelled 809");
    // Leaving the charge dialog withdraws the order just as leaving the order dialog does.
    EXPECT_EQ(Service.Orders.at(0).State, OrderState::Cancelled);
}

TEST_F(PurchaseTest, AChargePageThatDoesNotOpenCanBeGivenUpOrTriedAgain) {
    // The working browser is kept, to be put back in the middle of the second purchase.
    const auto browser = std::exchange(System->Browser, [](const auto&) { throw std::runtime_error("No browser."); });
    Begin("gems_12000");
    Press(Dialogs::Order, "_positiveButton");
    EXPECT_THAT(Errors(), ElementsAre("DozurOvozaSdk.OpenPointChargeWithCallbacks:exception | No browser."));
    Press(Dialogs::Retry, "_cancelButton");
    ExpectEnd("failed gems_12000 UserCancelled 809");
    // Giving up at the retry dialog ends the purchase as a cancellation but leaves the order open,
    // unlike cancelling at the charge dialog.
    EXPECT_EQ(Service.Orders.at(0).State, OrderState::Open);

    Begin("gems_12000");
    Press(Dialogs::Order, "_positiveButton");
    // This retry still meets the failing browser and brings the same dialog back. The next one
    // comes after the browser was restored and reaches the charge dialog.
    Press(Dialogs::Retry, "_retryButton");
    System->Browser = browser;
    Press(Dialogs::Retry, "_retryButton");
    Press(Dialogs::ChargeContinue, "_continueButton");
    Pay();
    ExpectEnd("paid gems_12000");
}

TEST_F(PurchaseTest, TheChosenCouponOutlastsACharge) {
    ChargeWithCoupon();
    Press(Dialogs::ChargeContinue, "_continueButton");

    // The order dialog after the charge is a fresh one, yet it starts with the coupon already
    // applied: 480 and not 600.
    EXPECT_EQ(TotalShown(), "480 pt");
    Pay();
    EXPECT_THAT(Debits(), ElementsAre("480 for gems_550 with rate_20"));
}

TEST_F(PurchaseTest, APriceThatChangesDuringAChargeDropsTheCoupon) {
    ChargeWithCoupon();
    // The price moves while the player is away charging. The new total is the full 800 and not
    // 640, so the coupon has to be chosen again for a new price.
    Service.Catalogue.ItemById("gems_550").Price = 800;
    Press(Dialogs::ChargeContinue, "_continueButton");

    EXPECT_EQ(TotalShown(), "800 pt");
    Pay();
    EXPECT_THAT(Debits(), ElementsAre("800 for gems_550"));
}

TEST_F(PurchaseTest, ACouponThatTheAmountShownLeftOutIsNotSent) {
    ChargeWithCoupon();
    // Taking the coupons away during the charge makes the order dialog come back with the full
    // 600. They return before the payment to show that the remembered choice is not sent after
    // all, because the player agreed to 600.
    const auto coupons = std::exchange(Service.Catalogue.Coupons, {});
    Press(Dialogs::ChargeContinue, "_continueButton");
    EXPECT_EQ(TotalShown(), "600 pt");

    Service.Catalogue.Coupons = coupons;
    Pay();
    EXPECT_THAT(Debits(), ElementsAre("600 for gems_550"));
}

TEST_F(PurchaseTest, ALostRequestIsRetriedAsOftenAsThePlayerLikesAndReportedOnGivingUp) {
    const std::vector<std::tuple<Call, int, std::string>> cases = {
        {Ordering, 804, "Order creation API communication (network error)."},
        {Balance, 806, "Point balance acquisition API (network error)."},
        {Coupons, 901, "Available Coupons API communication (network error)."},
        {Payment, 808, "Purchase API communication (network error)."},
    };
    for (const auto& [call, code, message] : cases) {
        SCOPED_TRACE(call.Path);
        // Six losses use up the first attempt and the five retries, so the dialog is still there
        // for the final cancel.
        RunInto(call, Fault::LostBeforeEffect(), 6);
        for (int retry = 0; retry < 5; ++retry) {
            Press(Dialogs::Retry, "_retryButton");
        }
        Press(Dialogs::Retry, "_cancelButton");
        ExpectEnd(Host::Format("failed gems_100 Unknown {0}", code));
        EXPECT_EQ(Iap::Error()->GetErrorMessage(), message);
    }
    // The six lost order requests had no effect and placed nothing. The balance, coupon and
    // payment cases placed one order each, and their retries repeated just the failed request.
    EXPECT_EQ(Service.Orders.size(), 3) << "Only a retry of the order may place one.";
    EXPECT_THAT(Debits(), IsEmpty());
}

/// The service took the payment, and then its answer went astray.
Fault AfterEffect(Fault fault) {
    // The service then carries out the request and this answer takes the place of the real one.
    // The fault is a copy, so the caller's own is unchanged.
    fault.TakesEffect = true;
    return fault;
}

TEST_F(PurchaseTest, APaymentWhoseAnswerWentAstrayIsFoundAmongTheReceiptsAndPaidOnce) {
    // No answer, an unreadable one, a gateway's page and the service's own 500 all leave open
    // whether the payment went through, so each must lead to a look at the receipts.
    for (const auto& fault : {Fault::LostAfterEffect(), Fault::Garbage(), AfterEffect(Fault::Status(502, "<html>")),
                              AfterEffect(Fault::V1Error(500, "500000"))}) {
        SCOPED_TRACE(fault.Answer.Body);
        Service.Ledger.clear();
        RunInto(Payment, fault);
        // The completion comes without a retry dialog, because the flow finds the payment in the
        // receipts by itself.
        Press(Dialogs::Complete, "_cancelButton");
        ExpectEnd("paid gems_100");
        EXPECT_THAT(Debits(), ElementsAre("120 for gems_100"));
        EXPECT_EQ(Pending.back().TransactionId(), Service.Ledger.back().PurchaseToken);
        // Consuming the item lets the next round buy gems_100 again. An unconsumed one would be
        // refused with 802.
        Store().ConfirmPurchase(Pending.back());
        ExpectEnd("confirmed gems_100");
    }
}

/// While the flow asks whether the payment went through, a fetch brings it to the game, which may also consume it, so
/// that the list no longer names it.
TEST_F(PurchaseTest, APaymentThatAFetchDeliveredWhileTheFlowAskedIsNeitherFailedNorGivenAgain) {
    // The last column: the service would refuse to list the receipts again, as it does after a logout.
    const std::vector<std::tuple<Fault, std::string, bool, bool>> cases = {
        {AfterEffect(Fault::Status(502, "<html>")), "_retryButton", true, false},
        {Fault::LostAfterEffect(), "_retryButton", true, false},
        {AfterEffect(Fault::Status(502, "<html>")), "_cancelButton", true, false},
        {Fault::LostAfterEffect(), "_retryButton", false, false},
        {AfterEffect(Fault::Status(502, "<html>")), "_cancelButton", false, false},
        {Fault::LostAfterEffect(), "_retryButton", true, true},
        {AfterEffect(Fault::Status(502, "<html>")), "_retryButton", false, true},
    };
    for (const auto& [payment, button, isConsumed, isRefusedAgain] : cases) {
        SCOPED_TRACE(button + (isConsumed ? ", consumed" : ", not consumed") +
                     (isRefusedAgain ? ", refused again: " : ": ") + payment.Answer.Body);
        Service.Ledger.clear();
        // The payment's answer is useless and the first question for the receipts fails too, so
        // the flow has to ask the player. This uses up the fault, and the fetch below gets its
        // list.
        Service.Faults.Add("GET", "/v1/receipts", Fault::Status(500));
        RunInto(Payment, payment);
        Await(Dialogs::Retry);
        Fetch();
        ASSERT_THAT(Outcomes(), ElementsAre("paid gems_100"));
        if (isConsumed) {
            Store().ConfirmPurchase(Pending.back());
            ASSERT_THAT(Outcomes(), ElementsAre("confirmed gems_100"));
        }
        if (isRefusedAgain) {
            // This refusal is meant for the question that a retry would ask. The result must be
            // the same, because the store already knows that the payment was delivered.
            Service.Faults.Add("GET", "/v1/receipts", Fault::Status(500));
        }

        Press(Dialogs::Retry, button);
        const auto met = LeaveFlow();
        // A flow that settles without asking again leaves the refusal above unused. It would
        // otherwise hit the fetch at the end of the round.
        Service.Faults.Clear();
        EXPECT_THAT(Outcomes(), IsEmpty()) << "The fetch has told the game already.";
        // Even pressing cancel ends in the completion and not in a failure, as the game already
        // holds the payment.
        EXPECT_THAT(met, ElementsAre(Dialogs::Complete));
        EXPECT_THAT(OnScreen(), IsEmpty());
        EXPECT_THAT(Debits(), ElementsAre("120 for gems_100"));
        // The order that the fetch delivered is still good after the flow has ended, and consuming
        // it frees the item for the next round.
        if (!isConsumed) {
            Store().ConfirmPurchase(Pending.back());
            EXPECT_THAT(Outcomes(), ElementsAre("confirmed gems_100"));
        }
        Fetch();
        EXPECT_THAT(Outcomes(), IsEmpty());
    }
}

/// Once the game has consumed the payment, the store alone knows it: neither a new sign-in nor other purchases that
/// come again and again make it forget. A payment that the game had from its own restore is not a purchase's answer, so
/// the flow's success is.
TEST_F(PurchaseTest, APaymentThatTheGameConsumedWhileTheFlowAskedIsPaidWhateverComesBetween) {
    std::vector<Host::Purchasing::PendingOrder> restored;
    // Collects what the game's own restore returns. Those orders are not reported as outcomes, so
    // they have to be caught here to be consumed.
    Store().PurchasesFetched.Add(
        [&](const auto& orders) { std::ranges::copy(orders.Pending, back_inserter(restored)); });
    const auto consume = [this](const std::vector<Host::Purchasing::PendingOrder>& orders) {
        // Searches from the newest order backwards, because the lists may still hold gems_100
        // orders of earlier rounds that were consumed long ago.
        const auto latest = orders | std::views::reverse;
        const auto paid = std::ranges::find(latest, "gems_100", [](const auto& order) { return order.ProductId(); });
        ASSERT_NE(paid, latest.end());
        Store().ConfirmPurchase(*paid);
        ASSERT_THAT(Outcomes(), ElementsAre("confirmed gems_100"));
    };
    struct Case {
        std::string Name;
        // Runs before the payment, for what the round needs beforehand.
        std::function<void()> Before;
        // Runs while the retry dialog is up, between the lost answer and the player's retry.
        std::function<void()> WhileAsking;
        // What the game should hear when the flow ends. Empty means that a fetch has told it
        // already.
        std::vector<std::string> Heard;
    };
    const std::vector<Case> cases = {
        {"a new sign-in",
         [] {},
         [&] {
             Fetch();
             ASSERT_THAT(Outcomes(), ElementsAre("paid gems_100"));
             consume(Pending);
             // The logout and the new sign-in happen beneath the open dialog. The retry afterwards
             // must still find that the payment was delivered and consumed.
             ASSERT_TRUE(Sdk::Store::LogoutForStandaloneAuth(nullptr));
             Sdk::Initialize(Settings(), nullptr);
             ASSERT_TRUE(WaitUntil(Sdk::IsInitialized));
             Connect();
             Fetch();
         },
         {}},
        {"its own restore",
         [] {},
         [&] {
             // The orders go to the game as restored ones and no outcome is heard. The purchase
             // itself is therefore unanswered, and this case expects "paid gems_100" from the
             // flow.
             Store().FetchPurchases();
             ASSERT_THAT(Outcomes(), IsEmpty());
             consume(restored);
         },
         {"paid gems_100"}},
        {"others that come again",
         [this] {
             // Enough for both items and for gems_100 afterwards. The two are left unconsumed, so
             // the service keeps listing them.
             Service.Player.Balance = 100000;
             BuyItem("gems_550");
             BuyItem("gems_12000");
         },
         [&] {
             Fetch();
             ASSERT_THAT(Outcomes(), Contains("paid gems_100"));
             consume(Pending);
             // Each fetch brings the two unconsumed purchases again, while gems_100 is no longer
             // listed. The store must not lose it among these repeats.
             for (int fetch = 0; fetch < 70; ++fetch) {
                 Fetch();
             }
         },
         {}},
    };
    for (const auto& [name, before, whileAsking, heard] : cases) {
        SCOPED_TRACE(name);
        before();
        Outcomes();
        // Comes after the preparation, so the purchases made there do not count among this round's
        // debits.
        Service.Ledger.clear();
        Service.Faults.Add("GET", "/v1/receipts", Fault::Status(500));
        RunInto(Payment, AfterEffect(Fault::Status(502, "<html>")));
        Await(Dialogs::Retry);
        whileAsking();
        // Clears what was heard during the wait, so the comparison below covers the end of the
        // flow alone.
        Outcomes();

        Press(Dialogs::Retry, "_retryButton");
        EXPECT_THAT(LeaveFlow(), ElementsAre(Dialogs::Complete));
        EXPECT_EQ(Outcomes(), heard);
        EXPECT_THAT(Debits(), ElementsAre("120 for gems_100"));
        if (!heard.empty()) {
            // The restored order was consumed before, but the flow has handed the payment out as
            // its answer, and that order must be confirmable as well.
            Store().ConfirmPurchase(Pending.back());
            EXPECT_THAT(Outcomes(), ElementsAre("confirmed gems_100"));
        }
        Fetch();
        // In the last case the other two purchases are still reported, so the check is limited to
        // gems_100 and does not ask for silence.
        EXPECT_THAT(Outcomes(), Not(Contains("paid gems_100")));
    }
}

TEST_F(PurchaseTest, WhileTheServiceCannotSayWhetherItWasPaidThePlayerMayAskAgainOrLeaveItToTheNextFetch) {
    // An answer that lists nothing does not say that nothing was paid.
    for (const auto& [question, code] :
         {std::pair{Fault::LostBeforeEffect(), 801}, {Fault::Status(500), 800}, {Fault::Garbage("{}"), 801}}) {
        SCOPED_TRACE(code);
        Service.Ledger.clear();
        // One failure meets the flow's own question and the other the player's retry. The fetch
        // further down is the third request and gets the real list.
        Service.Faults.Add("GET", "/v1/receipts", question, 2);
        RunInto(Payment, Fault::LostAfterEffect());
        Press(Dialogs::Retry, "_retryButton");
        Press(Dialogs::Retry, "_cancelButton");
        // The code reported belongs to the question about the receipts and not to the payment,
        // which would be 808. A failure here means that the result is unknown, and the debit below
        // shows that the item was paid.
        ExpectEnd(Host::Format("failed gems_100 Unknown {0}", code));
        EXPECT_THAT(Debits(), ElementsAre("120 for gems_100"));
        EXPECT_EQ(Service.Orders.back().State, OrderState::Paid);

        // What the flow could not settle arrives with the next fetch as an ordinary paid purchase.
        Fetch();
        ExpectEnd("paid gems_100");
        EXPECT_EQ(Pending.back().TransactionId(), Service.Ledger.back().PurchaseToken);
        Store().ConfirmPurchase(Pending.back());
        ExpectEnd("confirmed gems_100");
    }
}

TEST_F(PurchaseTest, AReceiptThatCannotBeReadLeavesThePaymentInDoubtUntilTheListCanBeRead) {
    // The receipt belongs to another order and product, but its data is no JSON, so the flow
    // cannot rule out that it is the one it looks for.
    Service.Receipts.push_back({"broken", "other-order", "gems_550", "{not JSON"});
    RunInto(Payment, Fault::LostBeforeEffect());
    Press(Dialogs::Retry, "_retryButton");
    // The unreadable receipt may be this order's, so the question comes again.
    EXPECT_THAT(Outcomes(), IsEmpty());
    EXPECT_THAT(OnScreen(), UnorderedElementsAre(Dialogs::TouchBlock, Dialogs::Retry));
    std::erase_if(Service.Receipts, [](const auto& receipt) { return receipt.Id == "broken"; });
    // The list is readable now and does not hold this order, so the payment is known not to have
    // happened. The next retry dialog is about the lost payment itself, and cancelling it gives
    // 808.
    Press(Dialogs::Retry, "_retryButton");
    Press(Dialogs::Retry, "_cancelButton");
    ExpectEnd("failed gems_100 Unknown 808");
    EXPECT_THAT(Debits(), IsEmpty());
}

TEST_F(PurchaseTest, MaintenanceLinksToTheNoticeOrElseTheStatusPage) {
    // Doubled braces stand for single ones in the format, so "Back soon." becomes
    // {"error":{"errors":[{"message":"Back soon."}]}}.
    const auto notice = [](std::string_view message) {
        return Fault::Status(503, Host::Format(R"({{"error":{{"errors":[{{"message":"{0}"}}]}}}})", message));
    };
    // A notice that names no web page opens nothing.
    const std::vector<std::tuple<Call, Fault, std::vector<std::string>>> cases = {
        {Ordering, Fault::Maintenance(), {"https://status.general.test/"}},
        {Balance, notice("https://news.test/today"), {"https://news.test/today"}},
        {Coupons, notice("Back soon."), {"https://status.general.test/"}},
        {Payment, Fault::Status(503, R"({"error":{"errors":[]}})"), {"https://status.general.test/"}},
        {Payment, Fault::Status(503), {"https://status.general.test/"}},
        {Balance, notice("javascript:alert('https')"), {}},
        {Coupons, notice("intent://x#Intent;S.u=https;end"), {}},
        {Ordering, notice("file:///sdcard/evil.html?https"), {}},
    };
    for (const auto& [call, fault, pages] : cases) {
        SCOPED_TRACE(fault.Answer.Body);
        RunInto(call, fault);
        Press(Dialogs::Maintenance, "_informationButton");
        // Reading the opened pages also empties the list, so the next case starts from nothing.
        EXPECT_EQ(std::exchange(System->OpenedUrls, {}), pages);
        Press(Dialogs::Maintenance, "_returnButton");
        ExpectEnd("failed gems_100 Unknown 503");
        const auto& body = fault.Answer.Body;
        // The game gets the raw body as the message, and fixed words when there is none.
        EXPECT_EQ(Iap::Error()->GetErrorMessage(), body.empty() ? "Maintenance is in progress." : body);
    }
}

TEST_F(PurchaseTest, ARefusalIsExplainedToThePlayerAndReportedWithItsCode) {
    const std::string general = "システムエラーが発生しました。";
    // A body without a usable error gives the general text and the SDK's own code for that
    // request. Otherwise the service's text and code are taken over: "500303" becomes 500303,
    // while "E-1" is no number and becomes 0.
    const std::vector<std::tuple<Call, Fault, std::string, int>> cases = {
        {Ordering, Fault::Status(500, "<html>"), general, 803},
        {Balance, Fault::Status(500, "{}"), general, 805},
        {Coupons, Fault::Status(404, "[]"), general, 900},
        {Payment, Fault::Status(500, "null"), general, 807},
        {Ordering, Fault::V1Error(401, "500303", "期限切れ"), "期限切れ", 500303},
        {Payment, Fault::V1Error(400, "E-1", "不明"), "不明", 0},
        {Payment, Fault::V1Error(400, "", "不明"), "不明", -1},
        // A service code that happens to be one of ours does not make it a cancel.
        {Payment, Fault::V1Error(400, "809", "取消"), "取消", 809},
        {Balance, Fault::Status(400, R"({"error":{"code":42,"message":"不正"}})"), "不正", 42},
    };
    for (const auto& [call, fault, text, code] : cases) {
        SCOPED_TRACE(code);
        RunInto(call, fault);
        // The player sees text and code together, as in 期限切れ(コード：500303).
        EXPECT_EQ(Shown(Dialogs::Error, "_errorText"), Host::Format("{0}(コード：{1})", text, code));
        EXPECT_THAT(OnScreen(), UnorderedElementsAre(Dialogs::TouchBlock, Dialogs::Error));
        Press(Dialogs::Error, "_cancelButton");
        // The reason stays Unknown for the service's 809 too, whereas a player's own cancel is
        // reported as UserCancelled with the same number.
        ExpectEnd(Host::Format("failed gems_100 Unknown {0}", code));
        EXPECT_EQ(Iap::Error()->GetErrorKind(), "PurchasedProcess");
        EXPECT_EQ(Iap::Error()->GetErrorMessage(), fault.Answer.Body);
    }
}

TEST_F(PurchaseTest, ARefusalWithoutABodyIsReportedInTheCodesOwnWords) {
    const std::vector<std::tuple<Call, int, std::string>> cases = {
        {Ordering, 803, "Order creation API communication (failed)."},
        {Balance, 805, "Point balance acquisition API (failed)."},
        {Coupons, 900, "Available Coupons API communication (failed)."},
        {Payment, 807, "Purchase API communication (failure)."},
    };
    for (const auto& [call, code, message] : cases) {
        SCOPED_TRACE(code);
        // Without a body there is nothing to pass on, so the message to the game comes from the
        // code. The player still reads the general text.
        RunInto(call, Fault::Status(500));
        EXPECT_EQ(Shown(Dialogs::Error, "_errorText"),
                  Host::Format("システムエラーが発生しました。(コード：{0})", code));
        Press(Dialogs::Error, "_cancelButton");
        ExpectEnd(Host::Format("failed gems_100 Unknown {0}", code));
        EXPECT_EQ(Iap::Error()->GetErrorMessage(), message);
    }
}

TEST_F(PurchaseTest, AnItemCannotBeBoughtAgainUntilItIsConsumed) {
    const auto order = BuyItem("gems_100");
    ExpectEnd("paid gems_100");

    Begin("gems_100");
    EXPECT_EQ(Shown(Dialogs::Error, "_errorText"), "すでに購入済みの商品です。(コード：802)");
    Press(Dialogs::Error, "_cancelButton");
    ExpectEnd("failed gems_100 ExistingPurchasePending 802");
    EXPECT_EQ(Iap::Error()->GetErrorMessage(), "Some products have already been purchased.");
    // The refusal comes before a second order is placed, so the service knows of the first alone.
    EXPECT_EQ(Service.Orders.size(), 1);

    Store().ConfirmPurchase(order);
    ExpectEnd("confirmed gems_100");
    // A new transaction id proves that the second purchase is a new payment and not the consumed
    // one handed out again.
    EXPECT_NE(BuyItem("gems_100").TransactionId(), order.TransactionId());
}

TEST_F(PurchaseTest, AProductThatCannotBeOrderedFailsAndLeavesNoDialog) {
    // The store has to know both products before they can be bought, so the catalogue and the
    // product list are changed first and then fetched. One of the products has no counterpart in
    // the catalogue.
    Service.Catalogue.Items.push_back({"", "Nameless", 10});
    Products = {{"unsold", "store_unsold", ProductType::Consumable}, {"nameless", "", ProductType::Consumable}};
    Fetch();

    Store().Purchase("unsold");
    ExpectEnd("failed unsold ProductUnavailable 811");
    EXPECT_EQ(Iap::Error()->GetErrorMessage(), "product : unsold is not found.");

    Store().Purchase("nameless");
    // This purchase gets as far as the loading dialog before it fails with the same code but
    // another message.
    Await("ShowLoading");
    ExpectEnd("failed nameless ProductUnavailable 811");
    EXPECT_EQ(Iap::Error()->GetErrorMessage(), "Product not found.");
}

TEST_F(PurchaseTest, ASecondPurchaseIsRefusedAndLeavesTheFirstAlone) {
    Store().Purchase("gems_100");
    // The second purchase comes before the first has put up its order dialog, and the third while
    // that dialog is open. Both are refused, so the first counts as running from its start.
    Store().Purchase("gems_550");
    Await(Dialogs::Order);
    Store().Purchase("pass_plain");
    EXPECT_THAT(Outcomes(), ElementsAre("failed gems_550 ExistingPurchasePending 802",
                                        "failed pass_plain ExistingPurchasePending 802"));
    EXPECT_THAT(OnScreen(), UnorderedElementsAre(Dialogs::TouchBlock, Dialogs::Order));

    Pay();
    ExpectEnd("paid gems_100");
    EXPECT_THAT(Debits(), ElementsAre("120 for gems_100"));

    Store().Purchase("pass_plain");
    // The pass starts with a choice of method instead of the order dialog, and a purchase waiting
    // there blocks others in the same way.
    Await(Dialogs::SelectMethod);
    Store().Purchase("gems_550");
    EXPECT_THAT(Outcomes(), ElementsAre("failed gems_550 ExistingPurchasePending 802"));
    EXPECT_THAT(OnScreen(), UnorderedElementsAre(Dialogs::TouchBlock, Dialogs::SelectMethod));
}

TEST_F(PurchaseTest, AListenerMayStartTheNextPurchaseOrRaise) {
    // The next purchase starts from within the report of the failure. The failed one must be
    // closed by then, or this one would be refused with 802.
    Store().PurchaseFailed.Add([](const auto&) { Store().Purchase("gems_550"); });
    // An exception from one listener must not keep the paid order from the others, nor leave the
    // flow's dialogs on screen.
    Store().PurchasePending.Add([](const auto&) { throw std::runtime_error("The game's own fault."); });
    Begin("gems_100");
    Press(Dialogs::Order, "_cancelButton");

    EXPECT_THAT(Outcomes(), ElementsAre("failed gems_100 UserCancelled 809"));
    EXPECT_THAT(OnScreen(), UnorderedElementsAre(Dialogs::TouchBlock, Dialogs::Order));
    Pay();
    ExpectEnd("paid gems_550");
}

TEST_F(PurchaseTest, AnAnswerThatCannotBeGrantedIsLookedUpAndOneOfAnotherProductFails) {
    // The receipt is JSON inside a JSON string, so its quotes need a backslash.
    // {'productId':'gems_100'} becomes {"inappPurchaseData":"{\"productId\":\"gems_100\"}"}.
    const auto receiptOf = [](const std::string& data) {
        return R"({"inappPurchaseData":")" + Host::ReplaceAll(data, "'", R"(\")") + R"("})";
    };
    // The service issued the real receipt, which the player's receipts list.
    for (const auto& body : {std::string("{}"), receiptOf("{'productId':'gems_100'}"),
                             receiptOf("{'productId':'gems_100','purchaseToken':''}")}) {
        SCOPED_TRACE(body);
        RunInto(Payment, Fault::Garbage(body));
        Press(Dialogs::Complete, "_returnButton");
        ExpectEnd("paid gems_100");
        // The token comes from the service's ledger, which shows that the order was granted from
        // the listed receipt and not from the incomplete answer.
        EXPECT_EQ(Pending.back().TransactionId(), Service.Ledger.back().PurchaseToken);
        Store().ConfirmPurchase(Pending.back());
        ExpectEnd("confirmed gems_100");
    }

    // A receipt of a product that the store never fetched cannot be granted. The next fetch brings what was paid.
    RunInto(Payment, Fault::Garbage(receiptOf("{'productId':'never_fetched','purchaseToken':'token'}")));
    Press(Dialogs::Complete, "_returnButton");
    // The completion is shown, since the service took the payment, but the game is told of a
    // failure because the answer names a product that it cannot be given.
    ExpectEnd("failed gems_100 Unknown 811");
    Fetch();
    ExpectEnd("paid gems_100");
    Store().ConfirmPurchase(Pending.back());
    ExpectEnd("confirmed gems_100");
}

TEST_F(PurchaseTest, ASceneLoadEndsThePurchaseAndWhatWasPaidComesWithTheNextFetch) {
    Begin("gems_100");
    // Without a server the payment request stays in the waiting list, which leaves the flow in the
    // middle of paying when the scene changes.
    const auto server = std::exchange(Http->Server, nullptr);
    Press(Dialogs::Order, "_positiveButton");
    Await("ShowLoading");
    Engine().LoadScene();
    // The purchase ends silently: no outcome is reported and no dialog remains.
    EXPECT_THAT(Outcomes(), IsEmpty());
    EXPECT_THAT(OnScreen(), IsEmpty());

    // The payment's answer arrives in the middle of the next purchase.
    Http->Server = server;
    Begin("gems_550");
    // The service handles the old payment only now, so gems_100 is debited while the order dialog
    // of gems_550 is open. Answering takes the request off the list, which ends the loop.
    while (!Http->Waiting.empty()) {
        Http->Answer(0, Service.Handle(Http->Waiting.front().Request));
    }
    // The late answer belongs to a purchase that has ended. It must neither be reported nor
    // disturb the dialog of the current one.
    EXPECT_THAT(Outcomes(), IsEmpty());
    EXPECT_THAT(OnScreen(), UnorderedElementsAre(Dialogs::TouchBlock, Dialogs::Order));
    Pay();
    ExpectEnd("paid gems_550");

    Fetch();
    // gems_550 comes again beside gems_100, because it was paid but not consumed.
    EXPECT_THAT(Outcomes(), ElementsAre("paid gems_100", "paid gems_550"));
}

TEST_F(PurchaseTest, ABrokenTemplateFailsThePurchaseBeforeAnythingIsPaid) {
    const std::vector<std::pair<std::string, Host::Text>> cases = {
        {"KORIN/UI/KorinTouchBlock.xml", "<Canvas"},
        {"KORIN/UI/Common/ShowLoadingDialog.xml", "<Canvas"},
        {"KORIN/UI/Purchase/ShowOrderDialog.xml", "<Canvas"},
        {"KORIN/UI/Purchase/ShowOrderDialog.xml", std::nullopt},
    };
    for (const auto& [file, text] : cases) {
        SCOPED_TRACE(file);
        // The replaced file has to be in place before the restart, so that the shop loads the
        // templates anew with it.
        System->Assets[file] = text;
        Restart();
        Open();
        Store().Purchase("gems_100");
        ExpectEnd("failed gems_100 Unknown 807");
        // Takes the replacement away again, so the next case has one broken template and not two.
        System->Assets.erase(file);
    }
    EXPECT_THAT(Debits(), IsEmpty());
}

TEST_F(PurchaseTest, APurchaseSucceedsWithoutTheTemplatesThatAskNothing) {
    // These files are missing, not broken. The purchase goes on without the touch block and the
    // loading dialog, although broken text in either makes it fail.
    for (const auto* name : {"KorinTouchBlock", "Common/ShowLoadingDialog", "Purchase/ShowCompleteDialog"}) {
        System->Assets[Host::Format("KORIN/UI/{0}.xml", name)] = std::nullopt;
    }
    Begin("gems_100");
    Press(Dialogs::Order, "_positiveButton");

    // No button of the completion dialog is pressed, as there is none: the purchase ends as paid
    // by itself.
    ExpectEnd("paid gems_100");
    EXPECT_THAT(Errors(), Contains(HasSubstr("KorinTouchBlock not found")));
}

TEST_F(PurchaseTest, TheAdultAudienceSeesItsOwnLogoInEveryPurchase) {
    // Set before the restart, so that the shop opens for an adult player.
    Service.Player.IsAdult = true;
    Restart();
    Open();
    // The second purchase shows that the logo does not depend on being the first one. It takes
    // another item, as gems_100 stays unconsumed.
    for (const auto* product : {"gems_100", "gems_550"}) {
        Begin(product);
        EXPECT_EQ(UiDriver::Find(Dialogs::Order, "_logo").Get<Host::Ui::Image>()->Sprite(),
                  Korin::Games::Sdk::Tessera::Ui::LogoManager::Load(true));
        Pay();
        Outcomes();
    }
}

} // namespace
} // namespace Testing
