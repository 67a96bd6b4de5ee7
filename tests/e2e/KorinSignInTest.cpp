/*
 * Plays a game against the sandbox's Java and checks the Korin SDK from the outside. One test goes
 * from sign-in through a payment and its dialog to a toast and logout; the other signs in after a
 * launch whose extras cannot be read. Answers come through callbacks while `WaitUntil` runs the
 * game, so a step that needs an answer waits for it first. The settings are filled in before
 * `Initialize`, which starts the sign-in.
 */
#include "sandbox/java/JavaSandbox.h"
#include "tests/support/MemoryGame.h"

#include <host/java/Java.h>
#include <korin/DozurOvozaSdk.h>
#include <korin/common/ShowNativeToast.h>

#include <gmock/gmock.h>

namespace Korin::Games::Sdk {
namespace {

TEST(KorinOnJava, FromSignInThroughAPaymentToLogout) {
    Testing::MemoryGame game({.Java = Sandbox::LaunchJava()});
    const auto settings = std::make_shared<DozurOvozaSdkAndroidSettings>();
    settings->SetConsumerKey("key");
    // The blank at the end brings about the one complaint that the last checks expect.
    settings->SetConsumerSecret("consumer-secret ");
    settings->SetIsStandaloneAuthEnable(true);

    DozurOvozaSdk::Initialize(settings, nullptr);
    ASSERT_TRUE(game.WaitUntil(DozurOvozaSdk::IsInitialized));
    EXPECT_EQ(DozurOvozaSdk::AccessToken(), "sandbox-access-token");
    EXPECT_EQ(DozurOvozaSdk::Store::GamesId(), "1001");

    // The callbacks hold `outcome` by reference, so it is declared before the payment starts. The
    // dialog opens from the payment's own callback, because it takes that payment.
    std::optional<Store::OpenTransactionDialogData> outcome;
    DozurOvozaSdk::Store::Dudod::Payment({}, [&](const auto& payment) {
        DozurOvozaSdk::Store::Dudod::OpenTransactionDialog(payment, [&](const auto& data) { outcome = data; });
    });
    ASSERT_TRUE(game.WaitUntil([&] { return outcome.has_value(); }));
    EXPECT_EQ(outcome->Status, Store::OpenTransactionDialogResult::Success);
    EXPECT_EQ(outcome->PaymentId, "payment-1");

    Util::ShowNativeToast::Show("ありがとう", 2.6);
    const Host::Java::Class toast("android.widget.Toast");
    EXPECT_TRUE(game.WaitUntil([&] { return toast.GetStatic<Host::Text>("lastShown") == "1:ありがとう"; }));

    EXPECT_TRUE(Store::DozurOvozaStoreSdk::LogoutForStandaloneAuth(nullptr));
    // The blank in the secret is complained about, and neither that nor anything else gives a secret away.
    EXPECT_THAT(game.Errors(), testing::ElementsAre(testing::HasSubstr("半角スペース")));
    // The pattern matches both "consumer-secret" and "sandbox-access-token", the values used
    // above.
    EXPECT_THAT(game.System->Logged(), testing::Each(testing::Not(testing::ContainsRegex("-secret|-token"))));
}

TEST(KorinOnJava, ALaunchWhoseExtrasCannotBeReadSignsInWithoutAToken) {
    Testing::MemoryGame game({.Java = Sandbox::LaunchJava()});
    // The launch is staged before `Initialize`, so that the sign-in meets it.
    Host::Java::Class("storesdk.sandbox.Device").CallStatic("launchFromAnotherApp", "com.other.app.Payload");
    const auto settings = std::make_shared<DozurOvozaSdkAndroidSettings>();
    settings->SetConsumerKey("key");
    settings->SetConsumerSecret("secret");

    const Host::Java::Class plugin("com.korin.games.android.bridge.sdk.DozurOvozaAndroidSdkBridge");
    // Only the difference is checked below, so the count may start at any number.
    const auto commandsBefore = plugin.GetStatic<std::int32_t>("initCommands");

    std::vector<Store::ResultLoginData> answers;
    DozurOvozaSdk::Initialize(settings, [&](const auto& answer) { answers.push_back(answer); });
    ASSERT_TRUE(game.WaitUntil([&] { return !answers.empty(); }));
    EXPECT_EQ(answers.at(0).ErrorMessage, std::nullopt);
    EXPECT_TRUE(answers.at(0).IsInitialized);
    EXPECT_EQ(plugin.GetStatic<std::int32_t>("initCommands"), commandsBefore + 1);
    EXPECT_EQ(plugin.GetStatic<Host::Text>("lastCloudLoginToken"), "null");
    EXPECT_THAT(game.Warnings(), testing::ElementsAre(testing::HasSubstr("GameParas")));
}

} // namespace
} // namespace Korin::Games::Sdk
