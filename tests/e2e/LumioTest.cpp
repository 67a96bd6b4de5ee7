/*
 * Drives the Lumio SDK through the sandbox's Java platform, which the tests steer and question
 * through `Platform`. `Ask` turns a callback operation into a plain call by running the game until
 * the answer is there, and `Into` makes the callback that stores it. Purchases use `Into`
 * directly, since the tests have to act between the request and its answer.
 */
#include "sandbox/java/JavaSandbox.h"
#include "tests/support/MemoryGame.h"

#include <host/java/Java.h>
#include <lumio/LumioSDK.h>

#include <gmock/gmock.h>

#include <thread>

namespace Lumio::Sdk::Engine {
namespace {

namespace Java = Host::Java;

struct LumioOnJava : testing::Test, Testing::MemoryGame {
    LumioOnJava() : MemoryGame({.Java = Sandbox::LaunchJava()}) {}

    // Gives a callback that stores the answer in `slot`, which must outlive it. The thread that
    // calls `Into` is noted, and an answer on any other thread fails the test. A second answer
    // replaces the first.
    template <class Result>
    auto Into(std::optional<Result>& slot) {
        return [&slot, main = std::this_thread::get_id()](const Result& result) {
            EXPECT_EQ(std::this_thread::get_id(), main);
            slot = result;
        };
    }

    template <class Result>
    Result Ask(void (AuthClient::*operation)(Host::Action<const Result&>)) {
        std::optional<Result> result;
        (LumioSDK::AuthClient().*operation)(Into(result));
        // If no answer comes, `result` stays empty and `value()` throws, which fails the test
        // instead of hanging it.
        WaitUntil([&] { return result.has_value(); });
        return result.value();
    }

    // Members are made after the base classes, so Java is already launched when this call runs.
    Java::Object Platform = Java::Class("storesdk.sandbox.LumioPlatform").CallStatic<Java::Object>("startOver");
};

TEST_F(LumioOnJava, FromLoginToAPaidPurchaseAndLogout) {
    // Nobody has logged in yet, so this has to fail; the same question succeeds after the login.
    EXPECT_TRUE(Ask(&AuthClient::Validate).Exception);
    const auto token = Ask(&AuthClient::Login).Token.value();
    EXPECT_EQ(Ask(&AuthClient::Validate).UserSn, "100042");

    auto& analytics = LumioSDK::DataAnalystManager();
    analytics.Registration();
    analytics.Login();
    analytics.LevelAchieved(7, 1200);
    analytics.StepCompletion("s1", "gate", true);
    analytics.TutorialCompletion("t1", "basics");
    EXPECT_EQ(Platform.Call<std::string>("events"),
              "registration, login, level 7 1200, step s1 gate true, tutorial t1 basics");

    // The total checked below follows from this item: 3 at 1.5 each is "4.50 USD".
    const Payment::PaymentItem gems{"gems", "宝石 💎", 1.5, 3, std::nullopt, "Shiny"};
    const Payment::PaymentData order("https://game.test/paid", "Thanks", gems, "USD");
    std::optional<Payment::PurchaseResult> purchase;
    LumioSDK::PaymentClient().Purchase(order, Into(purchase));
    ASSERT_TRUE(WaitUntil([&] { return Platform.Call<Host::Text>("openPaymentId").has_value(); }));
    // The page closes while the game is paused, and the purchase must stay unanswered until the
    // game goes on.
    Engine().SetPaused(true);
    Platform.Call("closePage", true);
    EXPECT_FALSE(purchase);
    Engine().SetPaused(false);

    // No wait stands before this line: the answer has to arrive within `SetPaused(false)`, or
    // `value()` throws.
    const auto paymentId = purchase.value().Info.value().PaymentId;
    const auto charged = Platform.Call<Java::Object>("payment", paymentId);
    EXPECT_TRUE(Platform.Call<bool>("isPaid", paymentId));
    EXPECT_EQ(Platform.Call<std::string>("total", paymentId), "4.50 USD");
    EXPECT_EQ(charged.Get<Host::Text>("orderId"), order.orderId);
    EXPECT_EQ(charged.Get<Host::Text>("callbackUrl"), order.callbackUrl);
    EXPECT_EQ(charged.Get<Java::Object>("item").Get<Host::Text>("itemName"), gems.itemName);

    EXPECT_FALSE(Ask(&AuthClient::Logout).Exception);
    EXPECT_EQ(LumioSDK::AuthClient().Info().Token, std::nullopt);
    EXPECT_THAT(Errors(), testing::IsEmpty());
    EXPECT_THAT(System->Logged(), testing::Each(testing::Not(testing::HasSubstr(token))));
}

TEST_F(LumioOnJava, APageThatIsNotHttpsAndAnAnswerThatIsLostEachFailThePurchase) {
    Ask(&AuthClient::Login);
    const Payment::PaymentData order(
        "https://game.test/paid", "Thanks",
        Payment::PaymentItem{.itemId = "gems", .itemName = "Gems", .unitPrice = 1.5, .quantity = 3}, "USD");
    std::optional<Payment::PurchaseResult> purchase;
    Platform.Call("givePagesAt", "javascript:alert(document.cookie)");
    LumioSDK::PaymentClient().Purchase(order, Into(purchase));
    ASSERT_TRUE(WaitUntil([&] { return purchase.has_value(); }));
    EXPECT_EQ(Host::MessageOf(purchase->Exception),
              "The payment page is not at an https address, so it was not opened.");

    // Without the reset, the first purchase's answer would still be in the slot and could pass for
    // the second's.
    purchase.reset();
    Platform.Call("loseAnswers");
    LumioSDK::PaymentClient().Purchase(order, Into(purchase));
    // One second more than the 60 that the message names.
    RunFor(Host::Seconds(61));
    EXPECT_EQ(Host::MessageOf(purchase.value().Exception),
              "The platform did not answer the request for the payment in 60 seconds.");

    EXPECT_EQ(Platform.Call<std::string>("pagesAskedFor"), "");
}

} // namespace
} // namespace Lumio::Sdk::Engine
