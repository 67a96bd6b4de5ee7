// One subscription's purchase, by points or by card, from the game's request to its answer, with a player at the
// dialogs.

#include "tests/driver/DialogNames.h"
#include "tests/shop/ShopTest.h"

#include <host/core/Format.h>
#include <korin/common/DozurOvozaSdkUtil.h>

#include <gmock/gmock.h>

#include <ranges>

namespace Testing {
namespace {

using Host::Purchasing::EntitlementStatus;
using Sandbox::Fault;
using Sandbox::OrderState;
using Sandbox::PayMethod;
using testing::Contains;
using testing::ElementsAre;
using testing::HasSubstr;
using testing::IsEmpty;
using testing::UnorderedElementsAre;

// The sandbox's clock stands at noon of 2024/1/31 in Japan; its months have 30 days.
constexpr auto InAWeek = "2024/2/7";
// Thirty days from 2024/1/31 pass the 29 days of February in a leap year and end on the first of
// March.
constexpr auto InAMonth = "2024/3/1";

const std::string CardPage = "https://pages.korin.test/card-registration";

// Each test starts with an open shop, a player with 5,000 points and no card on file. The usual
// path is Begin or ChoosePoints, presses on the dialogs, Confirm for the payment, and ExpectEnd
// for the one outcome that the game hears. What the service holds is then read through Debits,
// OrderStates and Calls.
struct SubscriptionTest : ShopTest {
    SubscriptionTest() { Open(); }

    // Waiting for the dialog first gives a false answer its meaning: the dialog is up and the
    // field is hidden in it. UiDriver::IsShown, asked directly, would also be false while the
    // dialog has yet to appear.
    bool IsShown(std::string_view dialog, std::string_view field) {
        Await(dialog);
        return UiDriver::IsShown(dialog, field);
    }

    /// The answer of the payment is lost, the service refuses to say whether it went through, and while the retry
    /// dialog is up a fetch brings the payment.
    void PayWhileAFetchBringsThePayment() {
        // The order is placed before the faults are added, so they meet the payment and the
        // question after it. The payment debits the player but loses its answer, and the refusal
        // is used up by the question, which leaves nothing in the way of the fetch below.
        ChoosePoints("pass_plain");
        Service.Faults.Add("POST", "/v2/receipts", Fault::LostAfterEffect());
        Service.Faults.Add("GET", "/v2/receipts/subscriptions", Fault::Status(502, "<html>"));
        Press(Dialogs::OrderConfirm, "_bottomButton");
        Await(Dialogs::Retry);
        // The fetch starts with the retry dialog already up, and the frames give it time to be
        // answered before the caller presses a button there.
        Store().FetchPurchases();
        RunFrames(40);
    }

    /// The purchase ends once, with its completion and the payment that the fetch brought.
    void ExpectCompletedByThatPayment() {
        // The result is kept and asserted further down. If the completion never comes, the press
        // on its button is skipped, and the checks of the dialogs and of the outcome still report
        // what happened instead.
        const bool isCompleted = RunUntil([] { return UiDriver::IsShown(Dialogs::OrderComplete); });
        EXPECT_FALSE(UiDriver::IsShown(Dialogs::Retry));
        EXPECT_FALSE(UiDriver::IsShown(Dialogs::Loading));
        if (isCompleted) {
            Press(Dialogs::OrderComplete, "_returnButton");
        }
        // A caller may have queued refusals that the flow never came to use, and they must not
        // meet what runs from here on.
        Service.Faults.Clear();
        ExpectEnd("paid pass_plain");
        EXPECT_TRUE(isCompleted);
        // The transaction carries the id of the service's subscription, and the single debit shows
        // that the purchase was completed without paying a second time.
        EXPECT_EQ(Pending.back().TransactionId(), Service.Subscriptions.at(0).Id);
        EXPECT_THAT(Debits(), ElementsAre("300 for pass_plain by points"));
    }

    /// Confirms the purchase and closes the completion notice, whose sentence it gives.
    std::string Confirm() {
        Press(Dialogs::OrderConfirm, "_bottomButton");
        // The sentence has to be read while the dialog is up, before the press on the next line
        // closes it.
        const auto sentence = Shown(Dialogs::OrderComplete, "_nextPayDay");
        Press(Dialogs::OrderComplete, "_returnButton");
        return sentence;
    }

    /// The requests of the subscription flow, as "METHOD /path", without the host and the query.
    std::vector<std::string> Calls() const {
        std::vector<std::string> calls;
        for (const auto& request : Http->Requests) {
            const auto start = request.Url.find("/v", request.Url.find("://") + 3);
            const auto path = request.Url.substr(start, request.Url.find('?') - start);
            for (const auto* watched : {"/v2/credits", "/v2/orders", "/v2/receipts", "/v1/users/point-balance"}) {
                // Matching by prefix takes in "/v2/credits/has" and the orders' paths with an id.
                // The list of subscriptions shares its prefix with the payment and is left out by
                // name, so a question after a lost answer does not appear in the expected calls.
                if (path.starts_with(watched) && path != "/v2/receipts/subscriptions") {
                    calls.push_back(request.Method + " " + path);
                }
            }
        }
        return calls;
    }

    /// The body of the last request to this path of the service.
    std::string LastBodyTo(std::string_view path) const {
        // The search runs from the newest request backwards. The path must end the URL, so
        // "/v2/receipts" does not match the list of subscriptions, and a request with a query is
        // passed over. A request without a body gives an empty text, which differs from the text
        // for no request at all.
        for (const auto& request : std::ranges::reverse_view(Http->Requests)) {
            if (request.Url.ends_with(path)) {
                return request.Body.value_or("");
            }
        }
        return "(no request)";
    }

    // One line for each entry of the service's ledger, in its order, such as "300 for pass_plain
    // by points". A payment made twice would show as two lines, which is how the tests of lost
    // answers prove that it was made once.
    std::vector<std::string> Debits() const {
        std::vector<std::string> debits;
        for (const auto& debit : Service.Ledger) {
            debits.push_back(Host::Format("{0} for {1} by {2}", debit.Amount, debit.ProductId,
                                          debit.Method == PayMethod::ByCard ? "card" : "points"));
        }
        return debits;
    }

    // The states follow the order of the service's list. Tests that run several rounds clear that
    // list first, so that the states belong to one round.
    std::vector<OrderState> OrderStates() const {
        std::vector<OrderState> states;
        for (const auto& order : Service.Orders) {
            states.push_back(order.State);
        }
        return states;
    }

    // A failure without a message reads as "(none)", so that it cannot be mistaken for one whose
    // message is empty.
    static std::string LastMessage() { return Iap::Error()->GetErrorMessage().value_or("(none)"); }
    static Host::Text LastServiceCode() { return Iap::Error()->GetSubscriptionExtendErrorCode(); }

    /// Leaves the player in front of the confirmation of a payment by points.
    void ChoosePoints(const std::string& planId) {
        // When this returns, the order is already in the service but unpaid. Tests rely on that to
        // change the order, or to add faults that the payment will be the first to meet.
        Begin(planId);
        Press(Dialogs::SelectMethod, "_pointButton");
        Await(Dialogs::OrderConfirm);
    }

    /// Lets the browser record the pages that the game opens, without the player doing anything on them.
    void StayAwayFromPages() {
        // Left as it was, the browser acts for the player: opening the card page puts a card on
        // file, and opening the charge page adds 10,000 points. Tests that need the card to stay
        // missing replace it first.
        System->Browser = [](const std::string&) {};
    }
};

TEST_F(SubscriptionTest, ByPointsThePlayerPaysTheFirstPeriodOnlyAfterConfirming) {
    // The payload is set before the purchase begins because it travels with the order. The
    // service's order is compared with it below.
    Iap::SetPayload(R"({"obfuscatedAccountId":"account-7"})");
    Begin("pass_plain");
    EXPECT_EQ(Shown(Dialogs::SelectMethod, "_productTitle"), "倉庫拡張パス");
    EXPECT_EQ(Shown(Dialogs::SelectMethod, "_cardButtonText"), "クレジットカード登録");
    Press(Dialogs::SelectMethod, "_pointButton");

    EXPECT_EQ(Shown(Dialogs::OrderConfirm, "_payMethod"), "KORINポイント");
    EXPECT_EQ(Shown(Dialogs::OrderConfirm, "_availablePoint"), "5,000pt利用可能");
    EXPECT_EQ(Shown(Dialogs::OrderConfirm, "_bottomButtonText"), "定期購入の確定");
    EXPECT_FALSE(IsShown(Dialogs::OrderConfirm, "_pointShortage"));
    // The exact list shows that the method dialog and the loading dialog are gone, with the touch
    // block alone left beside the confirmation.
    EXPECT_THAT(OnScreen(), UnorderedElementsAre(Dialogs::TouchBlock, Dialogs::OrderConfirm));
    EXPECT_THAT(Debits(), IsEmpty());
    EXPECT_THAT(Outcomes(), IsEmpty());

    EXPECT_EQ(Confirm(), Host::Format("次回のお支払いは{0}です。", InAMonth));
    ExpectEnd("paid pass_plain");
    EXPECT_THAT(Debits(), ElementsAre("300 for pass_plain by points"));
    EXPECT_EQ(Service.Player.Balance, 4700);
    // The card check comes first because the method dialog words its card button by the result.
    // Choosing points places the order and then asks for the balance that the confirmation shows.
    // The payment is sent after the player confirms.
    EXPECT_THAT(Calls(), ElementsAre("GET /v2/credits/has", "POST /v2/orders", "GET /v1/users/point-balance",
                                     "POST /v2/receipts"));
    EXPECT_THAT(LastBodyTo("/v2/receipts"), HasSubstr(R"("locale":"ja-JP")"));
    EXPECT_THAT(LastBodyTo("/v2/orders"), HasSubstr(R"("payType":"korinpoint")"));
    EXPECT_EQ(Service.Orders.at(0).DeveloperPayload, R"({"obfuscatedAccountId":"account-7"})");
    EXPECT_EQ(Service.Orders.at(0).Method, PayMethod::ByPoints);
    EXPECT_EQ(Pending.at(0).TransactionId(), Service.Subscriptions.at(0).Id);
    EXPECT_THAT(Errors(), IsEmpty());
}

TEST_F(SubscriptionTest, ByCardOnFileTheCardIsCheckedTwiceAndTheOrderPlacedOnce) {
    Service.Player.HasCard = true;
    Begin("pass_intro");
    EXPECT_EQ(Shown(Dialogs::SelectMethod, "_cardButtonText"), "クレジットカード");
    Press(Dialogs::SelectMethod, "_cardButton");

    EXPECT_EQ(Shown(Dialogs::OrderConfirm, "_payMethod"), "クレジットカード");
    EXPECT_FALSE(IsShown(Dialogs::OrderConfirm, "_availablePoint"));
    EXPECT_EQ(Confirm(), Host::Format("次回のお支払いは{0}です。", InAMonth));
    ExpectEnd("paid pass_intro");
    EXPECT_THAT(Debits(), ElementsAre("100 for pass_intro by card"));
    EXPECT_EQ(Service.Player.Balance, 5000);
    // With a card on file, the order is placed between the two checks. The point balance is never
    // asked for, which fits the hidden balance field above.
    EXPECT_THAT(Calls(),
                ElementsAre("GET /v2/credits/has", "POST /v2/orders", "GET /v2/credits/has", "POST /v2/receipts"));
    EXPECT_THAT(LastBodyTo("/v2/orders"), HasSubstr(R"("payType":"credit")"));
}

TEST_F(SubscriptionTest, TheCardIsRegisteredOnItsPageAndCheckedOnReturn) {
    Begin("pass_plain");
    Press(Dialogs::SelectMethod, "_cardButton");
    EXPECT_EQ(Shown(Dialogs::Continue, "_payTypeText"), "クレジットカード登録完了後に");
    EXPECT_THAT(System->OpenedUrls, ElementsAre(CardPage));
    // The browser has registered the card as soon as the page opened, but the flow learns of it
    // from the check that follows the continue button.
    EXPECT_TRUE(Service.Player.HasCard);
    Press(Dialogs::Continue, "_continueButton");

    EXPECT_EQ(Shown(Dialogs::OrderConfirm, "_payMethod"), "クレジットカード");
    Confirm();
    ExpectEnd("paid pass_plain");
    EXPECT_THAT(Debits(), ElementsAre("300 for pass_plain by card"));
    // Without a card at the first check, the order waits until the second check has found one.
    // This is the reverse of the sequence for a card already on file, where the order comes before
    // the second check.
    EXPECT_THAT(Calls(),
                ElementsAre("GET /v2/credits/has", "GET /v2/credits/has", "POST /v2/orders", "POST /v2/receipts"));
}

TEST_F(SubscriptionTest, ACardThatIsStillMissingIsAskedForAgain) {
    StayAwayFromPages();
    Begin("pass_plain");
    Press(Dialogs::SelectMethod, "_cardButton");
    Press(Dialogs::Continue, "_continueButton");

    EXPECT_EQ(Shown(Dialogs::OrderConfirm, "_infoViewText"), "クレジットカードが未登録、または現在利用できません");
    EXPECT_EQ(Shown(Dialogs::OrderConfirm, "_bottomButtonText"), "クレジットカード更新");
    EXPECT_TRUE(IsShown(Dialogs::OrderConfirm, "_pointShortage"));
    // The confirmation is shown here in its failed form without any order behind it, so cancelling
    // at this point would leave nothing to delete.
    EXPECT_TRUE(Service.Orders.empty());

    Press(Dialogs::OrderConfirm, "_bottomButton");
    Await(Dialogs::Continue);
    // The bottom button of the failed form opens the card page again, hence the same address
    // twice. The card is then put on file by hand, since the browser does nothing in this test.
    EXPECT_THAT(System->OpenedUrls, ElementsAre(CardPage, CardPage));
    Service.Player.HasCard = true;
    Press(Dialogs::Continue, "_continueButton");
    Confirm();
    ExpectEnd("paid pass_plain");
    EXPECT_THAT(Debits(), ElementsAre("300 for pass_plain by card"));
    EXPECT_EQ(Service.Orders.size(), 1);
}

TEST_F(SubscriptionTest, TooFewPointsLeadToThePointChargeAndTheSameOrder) {
    Service.Player.Balance = 50;
    ChoosePoints("pass_plain");
    EXPECT_EQ(Shown(Dialogs::OrderConfirm, "_infoViewText"), "ポイント残高が不足しています");
    EXPECT_EQ(Shown(Dialogs::OrderConfirm, "_bottomButtonText"), "ポイントチャージ");
    EXPECT_EQ(Shown(Dialogs::OrderConfirm, "_availablePoint"), "50pt利用可能");
    EXPECT_TRUE(IsShown(Dialogs::OrderConfirm, "_pointShortage"));

    Press(Dialogs::OrderConfirm, "_bottomButton");
    EXPECT_EQ(Shown(Dialogs::Continue, "_payTypeText"), "ポイントチャージ完了後に");
    EXPECT_THAT(System->OpenedUrls, ElementsAre("https://pages.korin.test/point-charge"));
    Press(Dialogs::Continue, "_continueButton");

    // The charge page added 10,000 to the 50 points, and the flow asked for the balance again on
    // return. After the payment of 300 the player is left with 9,750.
    EXPECT_EQ(Shown(Dialogs::OrderConfirm, "_availablePoint"), "10,050pt利用可能");
    EXPECT_EQ(Shown(Dialogs::OrderConfirm, "_bottomButtonText"), "定期購入の確定");
    Confirm();
    ExpectEnd("paid pass_plain");
    EXPECT_EQ(Service.Player.Balance, 9750);
    EXPECT_EQ(Service.Orders.size(), 1);
    // The balance is requested twice but the order is posted once: coming back from the charge
    // continues the order that was already placed.
    EXPECT_THAT(Calls(), ElementsAre("GET /v2/credits/has", "POST /v2/orders", "GET /v1/users/point-balance",
                                     "GET /v1/users/point-balance", "POST /v2/receipts"));
}

TEST_F(SubscriptionTest, APointChargeThatCannotOpenIsOfferedAgain) {
    Service.Player.Balance = 0;
    int attempts = 0;
    // The handler takes the place of the charge page. It answers the first attempt with a failure,
    // which brings up the retry dialog, and the second with success, which leads on to the
    // continue dialog.
    Korin::Games::Sdk::DozurOvozaSdkUtil::SetOpenPointChargeWithCallbacks(
        [&](const std::string& payload, const auto& onOpened, const auto& onFailed) {
            EXPECT_EQ(payload, "receipt_subscription_point_charge");
            ++attempts == 1 ? onFailed() : onOpened();
        });
    ChoosePoints("pass_plain");
    Press(Dialogs::OrderConfirm, "_bottomButton");
    Press(Dialogs::Retry, "_retryButton");
    Press(Dialogs::Continue, "_cancelButton");
    ExpectEnd("failed pass_plain UserCancelled 809");
    EXPECT_EQ(attempts, 2);
    // The order was placed before the charge was offered, so the cancel in the continue dialog has
    // to delete it.
    EXPECT_THAT(OrderStates(), ElementsAre(OrderState::Cancelled));
}

TEST_F(SubscriptionTest, WithoutAWayToOpenThePointChargeTheFlowGoesOnAtOnce) {
    // Both ways of opening the charge are taken away, since leaving either one would give the flow
    // something to call. It then shows the continue dialog without opening a page.
    Korin::Games::Sdk::DozurOvozaSdkUtil::SetOpenPointChargeWithCallbacks(nullptr);
    Korin::Games::Sdk::DozurOvozaSdkUtil::SetOpenPointChargeHandler(nullptr);
    Service.Player.Balance = 0;
    ChoosePoints("pass_plain");
    Press(Dialogs::OrderConfirm, "_bottomButton");
    // The player gets exactly the price of the plan. A balance equal to the price must count as
    // enough, or the confirmation would offer the charge again.
    Service.Player.Balance = 300;
    Press(Dialogs::Continue, "_continueButton");
    Confirm();
    ExpectEnd("paid pass_plain");
    EXPECT_THAT(System->OpenedUrls, IsEmpty());
}

TEST_F(SubscriptionTest, AfterLogoutAPurchaseFailsWithoutADialog) {
    Korin::Games::Sdk::DozurOvozaSdk::Store::LogoutForStandaloneAuth([](bool) {});
    Store().Purchase("pass_plain");
    ExpectEnd("failed pass_plain Unknown 810");
    EXPECT_EQ(LastMessage(), "SDK uninitialized.");
    // The purchase is turned down before the first request, so the failure comes from the client's
    // own state and not from an answer of the service.
    EXPECT_THAT(Calls(), IsEmpty());
}

TEST_F(SubscriptionTest, AChangeOfMethodDeletesTheOrderEvenIfTheServiceRefuses) {
    Service.Player.HasCard = true;
    // In the first round the deletion succeeds. In the second the service answers it with 500, and
    // the purchase by card must still go through, although the old order then stays open in the
    // service.
    for (const auto& refusal : {std::optional<Fault>(), std::optional(Fault::Status(500))}) {
        // Emptying the list makes index 0 the order by points and index 1 the order by card in
        // both rounds.
        Service.Orders.clear();
        ChoosePoints("pass_plain");
        if (refusal) {
            Service.Faults.Add("DELETE", "/v2/orders/*", *refusal);
        }
        Press(Dialogs::OrderConfirm, "_changeMethodTextButton");
        Press(Dialogs::SelectMethod, "_cardButton");
        Confirm();
        ExpectEnd("paid pass_plain");
        ASSERT_EQ(Service.Orders.size(), 2);
        EXPECT_EQ(Service.Orders.at(0).State, refusal ? OrderState::Open : OrderState::Cancelled);
        EXPECT_EQ(Service.Orders.at(1).Method, PayMethod::ByCard);
        // The deletion is looked up by its full address because Calls would cut off the query, and
        // the locale in that query is part of what is checked.
        EXPECT_THAT(Http->Requests,
                    Contains(testing::Field(&Host::Net::WebRequest::Url,
                                            HasSubstr("/v2/orders/" + Service.Orders.at(0).Id + "?locale=ja-JP"))));
        Service.Subscriptions.clear();
    }
    // The loading dialog stays up from the deletion into the card check, which finds it up.
    EXPECT_THAT(Errors(), Contains(HasSubstr("ShowLoading already exists")));
}

TEST_F(SubscriptionTest, EveryCancelReportsTheCancelAndDeletesAPlacedOrder) {
    struct Case {
        std::string Name;
        std::function<void()> LeadTo;
        std::string Dialog;
        std::vector<OrderState> Orders;
    };
    // If the card page registered a card, the case "card failed" would reach a normal confirmation
    // with an order in place of the failed form without one.
    StayAwayFromPages();
    // Each case leads from the method dialog to the one where the player cancels. An order exists
    // once points have been chosen, so those cases expect it cancelled. The cases by card have no
    // card on file and therefore never place one.
    const std::vector<Case> cases{
        {"method", [] {}, Dialogs::SelectMethod, {}},
        {"confirmation",
         [&] { Press(Dialogs::SelectMethod, "_pointButton"); },
         Dialogs::OrderConfirm,
         {OrderState::Cancelled}},
        {"card page", [&] { Press(Dialogs::SelectMethod, "_cardButton"); }, Dialogs::Continue, {}},
        {"card failed",
         [&] {
             Press(Dialogs::SelectMethod, "_cardButton");
             Press(Dialogs::Continue, "_continueButton");
         },
         Dialogs::OrderConfirm,
         {}},
        {"point charge",
         [&] {
             Service.Player.Balance = 0;
             Press(Dialogs::SelectMethod, "_pointButton");
             Press(Dialogs::OrderConfirm, "_bottomButton");
         },
         Dialogs::Continue,
         {OrderState::Cancelled}},
        {"retry",
         [&] {
             // The balance is requested after the order has been placed, so losing that request
             // brings up the retry dialog with an order that the cancel must delete. The balance
             // of 0 left by the case before does not matter here.
             Service.Faults.Add("GET", "/v1/users/point-balance", Fault::LostBeforeEffect());
             Press(Dialogs::SelectMethod, "_pointButton");
         },
         Dialogs::Retry,
         {OrderState::Cancelled}},
    };
    for (const auto& [name, leadTo, dialog, orders] : cases) {
        SCOPED_TRACE(name);
        Service.Orders.clear();
        Begin("pass_plain");
        leadTo();
        Press(dialog, "_cancelButton");
        ExpectEnd("failed pass_plain UserCancelled 809");
        EXPECT_EQ(LastMessage(), "User canceled.");
        EXPECT_EQ(OrderStates(), orders);
    }
}

TEST_F(SubscriptionTest, ANetworkErrorIsRetriedWhereItHappened) {
    for (const auto* path : {"/v2/credits/has", "/v1/users/point-balance"}) {
        Service.Faults.Add("GET", path, Fault::LostBeforeEffect());
    }
    Service.Faults.Add("POST", "/v2/orders", Fault::LostBeforeEffect());
    // A payment whose answer is lost must not be made twice.
    Service.Faults.Add("POST", "/v2/receipts", Fault::LostAfterEffect());
    // An answer without its body counts as one that was lost.
    Service.Faults.Add("POST", "/v2/orders", Fault::Garbage(R"({"status":200,"message":"OK"})"));

    // The first retry repeats the card check. After points are chosen, the next three repeat the
    // order whose request was lost, the order whose answer had no body, and the balance. The lost
    // payment answer brings no retry dialog, because the flow finds the payment by asking for the
    // subscriptions.
    Begin("pass_plain");
    Press(Dialogs::Retry, "_retryButton");
    Press(Dialogs::SelectMethod, "_pointButton");
    Press(Dialogs::Retry, "_retryButton");
    Press(Dialogs::Retry, "_retryButton");
    Press(Dialogs::Retry, "_retryButton");
    Press(Dialogs::OrderConfirm, "_bottomButton");
    Press(Dialogs::OrderComplete, "_returnButton");
    ExpectEnd("paid pass_plain");
    EXPECT_THAT(Debits(), ElementsAre("300 for pass_plain by points"));
    EXPECT_EQ(Service.Subscriptions.size(), 1);
}

TEST_F(SubscriptionTest, APaymentWhoseAnswerWentAstrayIsFoundAmongTheSubscriptions) {
    // The service answers with an error although the payment went through. An error of this kind
    // must be treated like a lost answer, or the player would have paid for a purchase reported as
    // failed.
    auto refusal = Fault::V2Error(500, "E-000-500-000");
    refusal.TakesEffect = true;
    for (const auto& fault : {Fault::LostAfterEffect(), refusal}) {
        SCOPED_TRACE(fault.Answer.Body);
        Service.Subscriptions.clear();
        Service.Ledger.clear();
        ChoosePoints("pass_plain");
        // The fault is added behind ChoosePoints, directly before the payment that it is meant
        // for.
        Service.Faults.Add("POST", "/v2/receipts", fault);
        EXPECT_EQ(Confirm(), Host::Format("次回のお支払いは{0}です。", InAMonth));
        ExpectEnd("paid pass_plain");
        EXPECT_THAT(Debits(), ElementsAre("300 for pass_plain by points"));
        EXPECT_EQ(Pending.back().TransactionId(), Service.Subscriptions.at(0).Id);
        EXPECT_EQ(Service.Orders.back().State, OrderState::Paid);
    }
}

TEST_F(SubscriptionTest, GivingUpOnAskingWhetherItWasPaidNeitherCancelsNorDeletesTheOrder) {
    ChoosePoints("pass_plain");
    Service.Faults.Add("POST", "/v2/receipts", Fault::LostAfterEffect());
    // Two refusals are needed: one for the question that follows the lost answer, and one for the
    // same question after the retry button.
    Service.Faults.Add("GET", "/v2/receipts/subscriptions", Fault::Status(502, "<html>"), 2);
    Press(Dialogs::OrderConfirm, "_bottomButton");
    Press(Dialogs::Retry, "_retryButton");
    Press(Dialogs::Retry, "_cancelButton");
    // The outcome is Unknown with 800 and not UserCancelled with 809, since the player gave up
    // asking and did not call off a payment. The order must stay untouched because it has in fact
    // been paid.
    ExpectEnd("failed pass_plain Unknown 800");
    EXPECT_THAT(Debits(), ElementsAre("300 for pass_plain by points"));
    EXPECT_EQ(OrderStates(), std::vector{OrderState::Paid});

    std::vector<std::string> delivered;
    Store().PurchasesFetched.Add([&](const Host::Purchasing::Orders& orders) {
        // The fetched payment may arrive as pending or as confirmed. Both lists are gathered, so
        // the check below holds for either and would also notice a payment delivered twice.
        std::ranges::for_each(orders.Pending, [&](const auto& order) { delivered.push_back(order.TransactionId()); });
        std::ranges::for_each(orders.Confirmed, [&](const auto& order) { delivered.push_back(order.TransactionId()); });
    });
    Store().FetchPurchases();
    Outcomes();
    EXPECT_THAT(delivered, ElementsAre(Service.Subscriptions.at(0).Id));
}

TEST_F(SubscriptionTest, GivingUpOnAskingAfterAFetchHasBroughtThePaymentCompletesThePurchase) {
    PayWhileAFetchBringsThePayment();
    // The same button ends with 800 when the store knows of no payment. Here the fetch has already
    // brought one, so the flow has to end with the completion.
    Press(Dialogs::Retry, "_cancelButton");
    ExpectCompletedByThatPayment();
}

/// The receipt that the store holds answers before the question is sent, which the service would refuse again.
TEST_F(SubscriptionTest, AskingAgainAfterAFetchHasBroughtThePaymentCompletesThePurchase) {
    PayWhileAFetchBringsThePayment();
    Service.Faults.Add("GET", "/v2/receipts/subscriptions", Fault::Status(502, "<html>"), 5);
    Press(Dialogs::Retry, "_retryButton");
    ExpectCompletedByThatPayment();
}

TEST_F(SubscriptionTest, AnOrderLeftFromALostCardCheckIsDeletedBeforeTheNextOne) {
    Service.Player.HasCard = true;
    // Faults on the same call are used up in the order they were added. This prepared answer lets
    // the first check pass, so that the loss added next falls on the second check, after the order
    // by card has been placed.
    Service.Faults.Add("GET", "/v2/credits/has", Fault::Status(200, R"({"status":200,"body":{"hasCredit":true}})"));
    Service.Faults.Add("GET", "/v2/credits/has", Fault::LostBeforeEffect());
    Begin("pass_plain");
    Press(Dialogs::SelectMethod, "_cardButton");
    // The lost answer is that of the second check; trying again starts with the first.
    Press(Dialogs::Retry, "_retryButton");
    Press(Dialogs::SelectMethod, "_pointButton");
    Confirm();
    ExpectEnd("paid pass_plain");
    // The first order is the one by card, left over when its check was lost. It is cancelled
    // before the order by points is placed and paid.
    EXPECT_THAT(OrderStates(), ElementsAre(OrderState::Cancelled, OrderState::Paid));
    EXPECT_THAT(Debits(), ElementsAre("300 for pass_plain by points"));
}

TEST_F(SubscriptionTest, MaintenanceOnAnyCallEndsWithTheServicesMessage) {
    struct Case {
        std::string Method;
        std::string Path;
        std::string Button;
    };
    Service.Player.HasCard = true;
    // The button is the one pressed in the method dialog to reach the call. It is empty for the
    // first card check, which happens before that dialog appears.
    const std::vector<Case> cases{{"GET", "/v2/credits/has", ""},
                                  {"POST", "/v2/orders", "_pointButton"},
                                  {"GET", "/v1/users/point-balance", "_pointButton"},
                                  {"GET", "/v2/credits/has", "_cardButton"},
                                  {"POST", "/v2/receipts", "_pointButton"}};
    for (const auto& [method, path, button] : cases) {
        SCOPED_TRACE(path + " after " + button);
        Service.Faults.Clear();
        // The second card check follows the card button; every other call is met on its first turn.
        const bool isSecond = button == "_cardButton";
        if (isSecond) {
            Service.Faults.Add(method, path, Fault::Status(200, R"({"status":200,"body":{"hasCredit":true}})"));
        }
        Service.Faults.Add(method, path, Fault::Maintenance());
        Begin("pass_plain");
        if (!button.empty()) {
            Press(Dialogs::SelectMethod, button);
        }
        // The payment is sent on confirmation, so this case needs one more press than the others
        // that go through the point button.
        if (path == "/v2/receipts") {
            Press(Dialogs::OrderConfirm, "_bottomButton");
        }
        Press(Dialogs::Maintenance, "_returnButton");
        ExpectEnd("failed pass_plain Unknown 503");
        // The body of the maintenance answer is passed on to the game unchanged as the message,
        // while 503 becomes the code of the failure.
        EXPECT_EQ(LastMessage(), Fault::Maintenance().Answer.Body);
    }
    EXPECT_THAT(Debits(), IsEmpty());
}

TEST_F(SubscriptionTest, TheServicesErrorCodesChooseTheDialog) {
    struct Case {
        std::string Code;
        std::string Dialog;
        std::string Text;
        bool IsCommercial = false;
    };
    const std::string login = "ログインの有効期限が切れました。\nゲームを再起動してください。";
    const std::string already = "既に購入済みの為、購入処理に失敗しました。";
    const std::string unexpected = "予期せぬエラーが発生しました。";
    // Codes are matched exactly: the lower-case form and the one with a trailing space fall
    // through to the unexpected error. The credit error has an empty text because its dialog is
    // checked for the code line alone.
    const std::vector<Case> cases{
        {"E-041-422-010", Dialogs::CreditError, ""},
        {"E-041-422-011", Dialogs::Error, "購入処理に失敗しました。再度操作をお試しください。"},
        {"E-041-422-013", Dialogs::Error, already},
        {"E-042-422-004", Dialogs::Error, already},
        {"E-041-422-014", Dialogs::Error, already, true},
        {"E-042-422-005", Dialogs::Error, already, true},
        {"000001", Dialogs::Error, login},
        {"300002", Dialogs::Error, login},
        {"300005", Dialogs::Error, login},
        {"e-041-422-010", Dialogs::Error, unexpected},
        {"E-041-422-010 ", Dialogs::Error, unexpected},
        {"500444", Dialogs::Error, unexpected},
    };
    for (const auto& [code, dialog, text, isCommercial] : cases) {
        SCOPED_TRACE(code);
        Service.Faults.Add("POST", "/v2/receipts", Fault::V2Error(422, code));
        ChoosePoints("pass_plain");
        Press(Dialogs::OrderConfirm, "_bottomButton");
        Await(dialog);
        if (dialog == Dialogs::Error) {
            // The commercial form shows its own notice in place of the text.
            EXPECT_EQ(UiDriver::IsShown(dialog, "_errorText"), !isCommercial);
            EXPECT_EQ(UiDriver::IsShown(dialog, "_commercialLaw"), isCommercial);
            if (!isCommercial) {
                EXPECT_EQ(UiDriver::TextOf(dialog, "_errorText"), text);
            }
        }
        EXPECT_EQ(UiDriver::TextOf(dialog, "_errorCodeText"), "エラーコード - " + code);
        Press(dialog, "_cancelButton");
        // Whatever the service's code, the failure of a payment is 807 for the game. The service's
        // own code is passed beside it, character for character.
        ExpectEnd("failed pass_plain Unknown 807");
        EXPECT_EQ(LastServiceCode(), code);
        EXPECT_EQ(LastMessage(), "Purchase API communication (failure).");
    }
    EXPECT_THAT(Debits(), IsEmpty());
}

TEST_F(SubscriptionTest, ARefusalWithoutACodeIsFatalAndReportsTheBody) {
    struct Case {
        std::string Method;
        std::string Path;
        std::string Button;
        int Code;
    };
    Service.Player.HasCard = true;
    // The number tells which call failed: 808 for the first card check, 803 for the order, 806 for
    // the balance and 807 for the payment.
    const std::vector<Case> cases{{"GET", "/v2/credits/has", "", 808},
                                  {"POST", "/v2/orders", "_pointButton", 803},
                                  {"GET", "/v1/users/point-balance", "_pointButton", 806},
                                  {"POST", "/v2/receipts", "_pointButton", 807}};
    for (const auto& [method, path, button, code] : cases) {
        SCOPED_TRACE(path);
        Service.Faults.Add(method, path, Fault::Status(500, "<html>broken"));
        Begin("pass_plain");
        if (!button.empty()) {
            Press(Dialogs::SelectMethod, button);
        }
        // The number 807 also marks the payment among the cases, the one call that needs the
        // confirmation pressed first.
        if (code == 807) {
            Press(Dialogs::OrderConfirm, "_bottomButton");
        }
        EXPECT_EQ(Shown(Dialogs::Error, "_errorText"), "致命的なエラーです。\nゲームを再起動してください。");
        // The body holds no code of the service, so the line for it is hidden, and the game finds
        // no service code on the failure either.
        EXPECT_FALSE(UiDriver::IsShown(Dialogs::Error, "_errorCodeText"));
        Press(Dialogs::Error, "_cancelButton");
        ExpectEnd(Host::Format("failed pass_plain Unknown {0}", code));
        EXPECT_EQ(LastMessage(), "<html>broken");
        EXPECT_EQ(LastServiceCode(), std::nullopt);
    }
}

TEST_F(SubscriptionTest, TheSecondCardCheckAndTheOrderReportTheirOwnCodes) {
    StayAwayFromPages();
    Service.Faults.Add("GET", "/v2/credits/has", Fault::V2Error(400, "E-000-400-001"));
    Begin("pass_plain");
    Press(Dialogs::Error, "_cancelButton");
    ExpectEnd("failed pass_plain Unknown 808");
    EXPECT_EQ(LastMessage(), "Purchase API communication (network error).");

    Begin("pass_plain");
    Press(Dialogs::SelectMethod, "_cardButton");
    // The fault is added after the first check has passed, so it falls on the second. The game
    // then hears 806 where the same answer to the first check gave 808.
    Service.Faults.Add("GET", "/v2/credits/has", Fault::V2Error(400, "E-000-400-001"));
    Press(Dialogs::Continue, "_continueButton");
    Press(Dialogs::Error, "_cancelButton");
    ExpectEnd("failed pass_plain Unknown 806");

    Service.Faults.Add("POST", "/v2/orders", Fault::V2Error(400, "E-000-400-001"));
    Begin("pass_plain");
    Press(Dialogs::SelectMethod, "_pointButton");
    Press(Dialogs::Error, "_cancelButton");
    ExpectEnd("failed pass_plain Unknown 803");
    // For an order, the message contains the service's code, unlike the first card check, which
    // reports a fixed sentence.
    EXPECT_THAT(LastMessage(), HasSubstr("E-000-400-001"));
    EXPECT_EQ(LastServiceCode(), "E-000-400-001");
}

TEST_F(SubscriptionTest, TheCreditErrorDialogLinksToTheCardPageAndTheSupportForm) {
    Service.Player.HasCard = true;
    Service.Faults.Add("POST", "/v2/receipts", Fault::V2Error(422, "E-041-422-010"));
    Begin("pass_plain");
    Press(Dialogs::SelectMethod, "_cardButton");
    Press(Dialogs::OrderConfirm, "_bottomButton");
    StayAwayFromPages();
    // Following a link leaves the dialog open, which is why the second link and then the cancel
    // button can still be pressed. With a card on file no page was opened earlier, so the two
    // recorded addresses are those of the links.
    Press(Dialogs::CreditError, "_errorLinkButton");
    Press(Dialogs::CreditError, "_errorToButton");
    ASSERT_EQ(System->OpenedUrls.size(), 2);
    EXPECT_EQ(System->OpenedUrls.at(0), CardPage);
    EXPECT_THAT(System->OpenedUrls.at(1), HasSubstr("support"));
    Press(Dialogs::CreditError, "_cancelButton");
    ExpectEnd("failed pass_plain Unknown 807");
}

TEST_F(SubscriptionTest, TheConfirmationShowsTheOfferAsItsPlanHasIt) {
    struct Case {
        std::string PlanId;
        std::string Price;
        std::string NextTime;
        Host::Text Special;
    };
    // Plans with a first period show their regular price and the day from which it applies. The
    // plain plan starts today, and its missing special text means that the whole block for it is
    // hidden.
    const std::vector<Case> cases{
        {"pass_trial", "480pt / 1か月", Host::Format("{0}以降", InAWeek), "無料トライアル / 7日"},
        {"pass_intro", "980pt / 1か月", Host::Format("{0}以降", InAMonth), "初回割引価格 100pt / 1か月"},
        {"pass_plain", "300pt/1か月", "本日より", std::nullopt},
    };
    // Without points, the bottom button reveals which amount is held against the balance. It is
    // that of the first period: 0 for the trial, which can be confirmed, but 100 for pass_intro,
    // which leads to the charge.
    Service.Player.Balance = 0;
    for (const auto& [planId, price, nextTime, special] : cases) {
        SCOPED_TRACE(planId);
        ChoosePoints(planId);
        EXPECT_EQ(Shown(Dialogs::OrderConfirm, "_productPoint"), price);
        EXPECT_EQ(Shown(Dialogs::OrderConfirm, "_nextTime"), nextTime);
        EXPECT_EQ(IsShown(Dialogs::OrderConfirm, "_specialObject"), special.has_value());
        if (special) {
            EXPECT_EQ(Shown(Dialogs::OrderConfirm, "_special"), *special);
        }
        EXPECT_EQ(Shown(Dialogs::OrderConfirm, "_availablePoint"), "0pt利用可能");
        // Only the free trial is affordable without points.
        EXPECT_EQ(Shown(Dialogs::OrderConfirm, "_bottomButtonText"),
                  planId == "pass_trial" ? "定期購入の確定" : "ポイントチャージ");
        Press(Dialogs::OrderConfirm, "_cancelButton");
        ExpectEnd(Host::Format("failed {0} UserCancelled 809", planId));
    }

    ChoosePoints("pass_trial");
    // After a free trial the sentence speaks of the first payment, where the other plans speak of
    // the next one. The ledger still gets an entry, with an amount of 0.
    EXPECT_EQ(Confirm(), Host::Format("初回のお支払いは{0}です。", InAWeek));
    ExpectEnd("paid pass_trial");
    EXPECT_THAT(Debits(), ElementsAre("0 for pass_trial by points"));
}

TEST_F(SubscriptionTest, TheTermsOfSaleComeFromThePayload) {
    // One of the three terms is given. The links of the other two must be hidden, and each of them
    // leaves a warning.
    Iap::SetPayload(R"({"dozurOvozaTerms":{"returnPolicy":"https://game.test/returns"}})");
    ChoosePoints("pass_plain");
    EXPECT_FALSE(IsShown(Dialogs::OrderConfirm, "_termOfPayment"));
    EXPECT_FALSE(IsShown(Dialogs::OrderConfirm, "_termOfDelivery"));
    StayAwayFromPages();
    Press(Dialogs::OrderConfirm, "_returnPolicy");
    Press(Dialogs::OrderConfirm, "_commercialLaw");
    EXPECT_THAT(System->OpenedUrls, ElementsAre("https://game.test/returns", HasSubstr("subscriptions")));
    EXPECT_THAT(Warnings(), Contains("TermOfPayment is not set."));
    EXPECT_THAT(Warnings(), Contains("TermOfDelivery is not set."));
    Press(Dialogs::OrderConfirm, "_cancelButton");
    ExpectEnd("failed pass_plain UserCancelled 809");

    // Kept on purpose: without terms the button of the contract does nothing.
    Iap::SetPayload("");
    ChoosePoints("pass_plain");
    Press(Dialogs::OrderConfirm, "_commercialLaw");
    // The count is still that of the two pages opened before the payload was emptied, so this
    // press has opened nothing.
    EXPECT_EQ(System->OpenedUrls.size(), 2);
    EXPECT_THAT(Warnings(), Contains("DeveloperPayload is not set."));
}

// A receipt is kept even when its date of payment cannot be written.
TEST_F(SubscriptionTest, APaymentDayOffTheCalendarLeavesTheSentenceOutButKeepsThePayment) {
    ChoosePoints("pass_plain");
    // The order already exists, so its date can be changed in the service before the payment
    // copies it into the receipt.
    Service.Orders.at(0).NextBillingTime = 1'000'000'000'000'000;
    EXPECT_EQ(Confirm(), "");
    ExpectEnd("paid pass_plain");
    EXPECT_THAT(Errors(), Contains(HasSubstr("SubscriptionProcess.BillingDayOf")));
    // The receipt keeps the number as the service sent it. The failed conversion affects the
    // sentence in the dialog and the error log, not the data that the game reads.
    EXPECT_EQ(Iap::GetSubscriptionReceiptModel(Pending.at(0).Receipt()).NextBillingTime, 1'000'000'000'000'000);
}

TEST_F(SubscriptionTest, AReceiptThatNamesNoProductIsTheRequestedOne) {
    const std::string receipt = R"({"purchaseTime":1706670000,"purchaseState":1,"orderId":"order-x",)"
                                R"("purchaseToken":"token-x","products":[],"nextBillingTime":1709262000,)"
                                R"("originalJson":"signed","signature":"seal"})";
    // The prepared answer replaces the service's own, so the values checked below can come from
    // nowhere but this receipt, apart from the product, which is taken from the request.
    Service.Faults.Add("POST", "/v2/receipts",
                       Fault::Garbage(R"({"status":200,"message":"OK","body":)" + receipt + "}"));
    ChoosePoints("pass_plain");
    Confirm();
    ExpectEnd("paid pass_plain");
    // The transaction id is the receipt's purchase token and not its order id.
    EXPECT_EQ(Pending.at(0).TransactionId(), "token-x");
    EXPECT_EQ(Iap::GetInAppPurchaseData(Pending.at(0).Receipt()), "signed");
}

TEST_F(SubscriptionTest, AReceiptThatIsNotPurchasedIsAFailure) {
    // The product and the token are in order, so the purchase state of 0 is what makes this
    // receipt a failure. A state of 1 is the one that counts as purchased.
    const std::string receipt = R"({"purchaseState":0,"orderId":"order-x","purchaseToken":"token-x",)"
                                R"("products":[{"productId":"pass_plain"}],"nextBillingTime":1709262000})";
    Service.Faults.Add("POST", "/v2/receipts",
                       Fault::Garbage(R"({"status":200,"message":"OK","body":)" + receipt + "}"));
    ChoosePoints("pass_plain");
    Press(Dialogs::OrderConfirm, "_bottomButton");
    EXPECT_EQ(Shown(Dialogs::Error, "_errorText"), "予期せぬエラーが発生しました。");
    Press(Dialogs::Error, "_cancelButton");
    ExpectEnd("failed pass_plain Unknown 807");
}

TEST_F(SubscriptionTest, TheGameRestoresChecksAndReadsAPaidSubscription) {
    // What the fetch brings is written into the same list that Outcomes gives back, so it can be
    // checked like the results of purchases.
    Store().PurchasesFetched.Add([this](const auto& orders) {
        for (const auto& order : orders.Confirmed) {
            Heard.push_back("owned " + order.ProductId());
        }
        for (const auto& order : orders.Pending) {
            Heard.push_back("pending " + order.ProductId());
        }
    });
    std::vector<Host::Purchasing::Entitlement> entitlements;
    Store().EntitlementChecked.Add([&](const auto& entitlement) { entitlements.push_back(entitlement); });
    Store().CheckEntitlement("pass_plain");

    Service.Player.HasCard = true;
    Begin("pass_plain");
    Press(Dialogs::SelectMethod, "_cardButton");
    Confirm();
    // This must hold before the next line, which takes the first pending order by index.
    ASSERT_THAT(Outcomes(), ElementsAre("paid pass_plain"));
    Store().ConfirmPurchase(Pending.at(0));
    EXPECT_THAT(Outcomes(), ElementsAre("confirmed pass_plain"));
    Store().CheckEntitlement("pass_plain");
    Store().FetchPurchases();
    // The subscription is reported as owned and no longer as pending because it was confirmed
    // before the fetch.
    EXPECT_THAT(Outcomes(), Contains("owned pass_plain"));
    ASSERT_EQ(entitlements.size(), 2);
    // The first entitlement answers the check made before the purchase, the second the one made
    // after the confirmation.
    EXPECT_EQ(entitlements.at(0).Status, EntitlementStatus::NotEntitled);
    EXPECT_EQ(entitlements.at(1).Status, EntitlementStatus::FullyEntitled);

    const auto& issued = Service.Subscriptions.at(0);
    // The typed model, the signed data and the signature are three readings of the same receipt,
    // so they have to agree with each other and with what the service issued.
    const auto model = Iap::GetSubscriptionReceiptModel(Pending.at(0).Receipt());
    EXPECT_EQ(model.PurchaseToken, issued.Id);
    EXPECT_EQ(model.ProductId(), "pass_plain");
    EXPECT_EQ(model.PurchaseState, 1);
    EXPECT_THAT(Iap::GetInAppPurchaseData(Pending.at(0).Receipt()).value(), HasSubstr(issued.Id));
    EXPECT_EQ(Iap::GetInAppDataSignature(Pending.at(0).Receipt()), model.Signature);
}

TEST_F(SubscriptionTest, ASecondPurchaseWaitsForTheFirst) {
    Begin("pass_plain");
    Store().Purchase("pass_intro");
    // The second request fails at once with 802 while the first one's dialog is open. It leaves
    // that dialog usable, so the first purchase can go on to its single debit.
    EXPECT_THAT(Outcomes(), ElementsAre("failed pass_intro ExistingPurchasePending 802"));
    Press(Dialogs::SelectMethod, "_pointButton");
    Confirm();
    ExpectEnd("paid pass_plain");
    EXPECT_THAT(Debits(), ElementsAre("300 for pass_plain by points"));
}

} // namespace
} // namespace Testing
