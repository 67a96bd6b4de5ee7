/*
 * Drives sign-in, store commands, Dudod calls and payment pages against a scripted plug-in, and
 * checks both the exact text sent and the answers that callers hear. A command reaches Plugin,
 * which records it and returns the next line of Answers. Outcomes that come later are posted as
 * messages to KorinSdkReceiveObject and take effect once frames run. A test therefore lines up its
 * answers first, makes the call, runs frames, posts the message and runs frames again. The last
 * tests turn to the iOS bridge, where answers come from another thread.
 */
#include "tests/support/MemoryGame.h"
#include "tests/support/MemoryJava.h"

#include <host/core/Format.h>
#include <host/core/MainThread.h>
#include <host/core/Scene.h>
#include <korin/DozurOvozaSdk.h>
#include <korin/common/JsonUtility.h>
#include <korin/store/ios/DozurOvozaStoreSdkBridge.h>
#include <korin/store/ios/DozurOvozaStoreSdkDudodBridge.h>
#include <korin/store/ios/MainThreadDispatcher.h>

#include <gmock/gmock.h>

#include <deque>
#include <limits>
#include <thread>

namespace Korin::Games::Sdk {
namespace {

using Dudod = DozurOvozaSdk::Store::Dudod;
using Outcome = Store::OpenTransactionDialogResult;
using testing::Contains;
using testing::ElementsAre;
using testing::HasSubstr;

// This answer only says that the login has begun. Its outcome comes later through
// OnInitializeCallback.
constexpr auto Started = R"({"isInitializeStarted":true})";
// The two ids differ on purpose: OpenId() must give the korinOpenId, "id", and not "other".
constexpr auto AuthData = R"({"openId":"other","korinOpenId":"id","korinAccessToken":"token"})";

/// A plug-in that notes its commands and gives the answers that the test has lined up.
struct Plugin {
    Plugin() {
        Java->Activity->On("getIntent", [] { return Host::Java::Object(); });
        Java->Define("com.korin.games.android.bridge.sdk.DozurOvozaAndroidSdkBridge")
            .On("execute", [this](const std::string& command) {
                Commands.push_back(command);
                // With nothing lined up, a bare status 200 is the answer. The conditional makes a
                // string of its own, so the text survives the pop_front below.
                auto answer = Answers.empty() ? R"({"httpStatus":200})" : Answers.front();
                if (!Answers.empty()) {
                    Answers.pop_front();
                }
                return answer;
            });
    }

    std::shared_ptr<Testing::MemoryJava> Java = std::make_shared<Testing::MemoryJava>();
    std::vector<std::string> Commands;
    std::deque<std::string> Answers;
};

// The order of the bases matters: Plugin is built before MemoryGame, whose constructor is handed
// the finished Java.
struct SignInTest : testing::Test, Plugin, Testing::MemoryGame {
    SignInTest() : MemoryGame({.Java = Java}) {}

    // Signs in from start to end. The init command takes the first answer, the posted message
    // decides the outcome, and on success the request for the auth data takes the second. After a
    // failure the second answer is left over, which is why Answers is assigned afresh and not
    // added to.
    void SignIn(const std::string& message = "true") {
        Answers = {Started, AuthData};
        DozurOvozaSdk::Initialize(Settings, [this](const auto& result) { Logins.push_back(result.IsInitialized); });
        RunFrames();
        // The object and method are the ones that the init command itself names as its callback.
        Host::PostMessage("KorinSdkReceiveObject", "OnInitializeCallback", message);
        RunFrames();
    }

    std::shared_ptr<DozurOvozaSdkAndroidSettings> Settings = std::make_shared<DozurOvozaSdkAndroidSettings>();
    std::vector<bool> Logins;
};

// The whole text counts, including what strict JSON would not accept, such as True and False with
// a capital, and the repeated gameEngineVersion of getGamesId. Whoever changes the writer must
// keep these oddities.
TEST_F(SignInTest, StoreCommandsAreWrittenByteForByte) {
    // Without the package asset the version is written as 0.0.0, so the expected text does not
    // depend on a real package.
    System->Assets["KORIN/SdkPackageInfo.json"] = std::nullopt;
    // A quote, a backslash and a line feed are escaped in the command, while the slash stays as it
    // is.
    Settings->SetAppId("a\"\\/\n");
    Settings->SetIsStandaloneAuthEnable(true);
    Settings->MarketingEventIds()->FirstBoot = {1, -2};
    SignIn();
    DozurOvozaSdk::Store::GamesId();
    DozurOvozaSdk::Store::SendSpendEvent(99.5, [](const auto&) {});
    DozurOvozaSdk::OpenMenu(Menu::Terms, [](const auto&) {});
    // Frames run before the logout, so that a command that waits for a frame has gone out and the
    // order below holds.
    RunFrames();
    Store::DozurOvozaStoreSdk::LogoutForStandaloneAuth(nullptr);

    // `start` leaves three objects open. `engine` closes two of them and opens gameEngine, which
    // stays open so that init can add its callback. `end` closes gameEngine and the whole. The
    // logout spells out its own ending, because its sdkType differs.
    const std::string start = R"({"function":{"kind":"sdk","params":{)";
    const std::string engine = R"(}},"gameEngine":{"gameEngineName":"Host","gameEngineVersion":"1.0.0")";
    const std::string end = R"(},"sdkType":"AndroidStoreSdk"})";
    const std::string authCommand =
        R"({   "function":{      "kind":"sdk",      "params":{         "sdkCommand":"ReceiptAuthData"      }   },)"
        R"(   "gameEngine":{      "gameEngineName":"Host",      "gameEngineVersion":"1.0.0"   },)"
        R"(   "sdkType":"AndroidStoreSdk"})";
    const std::vector<std::string> expected = {
        start +
            R"("sdkCommand":"init","setting":{"appId":"a\"\\/\n","consumerKey":"","consumerSecret":"",)"
            R"("developmentMode":"service","environment":"prod","gameName":"","marketingEventIds":{"boot":[],)"
            R"("firstBoot":[1,-2],"signup":[],"spend":[],"login":[],"comeback":[]},"sdkVersion":"0.0.0",)"
            R"("isStandaloneAuthEnable":True,"authParams": {"clientId":"","clientSecret":"","secretKey":"",)"
            R"("redirectUri":"","readTimeoutMillis":10000,"connectionTimeoutMillis":10000},)"
            R"("isProfileRegisterSkipEnable":False,"oauthSignaturePublicKey":"","webViewTimeoutMillis":10000},)"
            R"("params":{"cloudLoginToken":null})" +
            engine +
            R"(,"gameEngineParameter":{"callback":{"gameObject":"KorinSdkReceiveObject",)"
            R"("methodName":"OnInitializeCallback"}})" +
            end,
        authCommand,
        start + R"("sdkCommand":"getGamesId")" + engine + R"(,"gameEngineVersion":"1.0.0")" + end,
        start + R"("params":{"amount":99.5},"sdkCommand":"sendSpendEvent")" + engine + end,
        start + R"("params":{"menuKind":"TERM"},"sdkCommand":"menu")" + engine + end,
        start + R"("sdkCommand":"logout")" + engine + R"(},"sdkType":"StandaloneExtensionSdk"})"};
    EXPECT_EQ(Commands, expected);
}

// An asset that exists but cannot be read must not stop the login. The environment falls back to
// Staging, where the command in the test above says prod, and the version to 0.0.0. The log names
// the failed read as well as the missing asset.
TEST_F(SignInTest, AssetsThatCannotBeReadCountAsMissing) {
    System->UnreadableAssets = {"KORIN/Links/ProdLinks.json", "KORIN/SdkPackageInfo.json"};
    EXPECT_NO_THROW(SignIn());
    EXPECT_THAT(Logins, ElementsAre(true));
    EXPECT_THAT(Commands.at(0), HasSubstr(R"("environment":"Staging",)"));
    EXPECT_THAT(Commands.at(0), HasSubstr(R"("sdkVersion":"0.0.0",)"));
    EXPECT_THAT(Errors(), testing::AllOf(Contains(HasSubstr("KORIN/Links/ProdLinks.json cannot be read")),
                                         Contains("WebLinksCaller.Load | failed to load links file=ProdLinks"),
                                         Contains("SdkPackageInfo.Instance | PackageInfo asset not found")));
}

TEST_F(SignInTest, ASpendAmountThatIsNoNumberIsRefusedWithoutACommand) {
    SignIn();
    const auto sizeBefore = Commands.size();
    // A NaN may carry a sign, which means nothing.
    for (const double amount : {std::numeric_limits<double>::quiet_NaN(), -std::numeric_limits<double>::quiet_NaN(),
                                std::numeric_limits<double>::infinity(), -std::numeric_limits<double>::infinity()}) {
        std::vector<Store::SendSpendEventData> answers;
        DozurOvozaSdk::Store::SendSpendEvent(amount, [&](const auto& answer) { answers.push_back(answer); });
        // No frame has run, so the refusal must reach the caller before SendSpendEvent returns.
        ASSERT_EQ(answers.size(), 1U) << amount;
        EXPECT_FALSE(answers[0].IsSuccess);
        EXPECT_EQ(answers[0].ErrorMessage, std::string("The spend amount is not a finite number.")) << amount;
    }
    EXPECT_EQ(Commands.size(), sizeBefore);
}

// Empty requests still write their fields, as empty texts and zeros. No login and no frame comes
// before the comparison, so each of these calls sends its command before it returns. The tabs and
// runs of blanks are part of the expected text.
TEST_F(SignInTest, DudodCommandsAreWrittenByteForByte) {
    const auto command = [](const std::string& api, const std::string& parameters, const char* twoLegged = "False") {
        return R"({   "function":{      "kind":"Dudod",      "params": {         "apiName":")" + api +
               R"(",         "isTwoLeggedOAuth":)" + twoLegged + R"(,         "params":)" + parameters +
               R"(       }   },   "gameEngine":{      "gameEngineName":"Host",      "gameEngineVersion":"1.0.0"   },)"
               R"(   "sdkType":"AndroidStoreSdk"})";
    };
    Dudod::IgnoreList({}, nullptr);
    Dudod::Inspection({}, nullptr);
    Dudod::MakeRequest({.Parameters = {{"k", "v"}}}, nullptr);
    Dudod::Message({.Recipients = {"1", "2"}, .Urls = {{"u", "touch"}}}, nullptr);
    Dudod::Payment({.Items = {{.UnitPrice = 5}}, .IsTwoLeggedOAuth = true}, nullptr);
    Dudod::People({}, nullptr);
    // A pid made of digits is written as a bare number. The other one holds a bracket, a comma and
    // a quote, and must stay a single quoted text that does not end the list early.
    Dudod::Thumbnail({.Size = "a\"b", .Pids = {"10", "1],\"x"}}, nullptr);

    const std::vector<std::string> expected = {
        command("ignoreList", R"({"count":0,"guid":"","pid":"","selector":"","startIndex":0})"),
        command("inspection", R"({"appId":"","method":"","text":"","textId":""})"),
        command("makeRequest",
                "{\"signaturePublicKey\":\"\",\"params\":[{\t\"key\":\"k\",\t\"value\":\"v\"}],\"url\":\"\"}"),
        command("message", R"({"guid":"","message":"","msgCollId":"","recipients":["1","2"],)"
                           R"("urls":[{"type":"touch","value":"u"}],"title":""})"),
        command("payment",
                R"({"appId":"","callbackUrl":"","guid":"","items":[{)"
                "\t\"description\":\"\",\t\"imageUrl\":\"\",\t\"itemId\":\"\",\t\"itemName\":\"\",\t\"quantity\":0,\t"
                R"("unitPrice":5}],"message":"","method":"","paymentId":"","selector":""})",
                "True"),
        command("people", R"({"count":0,"guid":"","selector":"","startIndex":0})"),
        command("thumbnail", R"({"adjustVga":"","appId":"","pids":[10,"1],\"x")"
                             "\t"
                             R"(],"size":"a\"b"})")};
    EXPECT_EQ(Commands, expected);
}

TEST_F(SignInTest, ControlCharactersWithoutAShortEscapeAreWrittenAsCodes) {
    // The blank after each code ends it, since a \x escape takes in as many hexadecimal digits as
    // follow. Tab has a short escape and é needs none, so neither becomes a code.
    Dudod::Inspection({.Text = "bell\a esc\x1B one\x01 us\x1F tab\t space é"}, nullptr);
    EXPECT_THAT(Commands.at(0), HasSubstr(R"("text":"bell\u0007 esc\u001b one\u0001 us\u001f tab\t space é")"));
}

TEST_F(SignInTest, OnlyAMessageThatReportsSuccessSignsIn) {
    // The word true is not enough: it must be the value of isInitialized. The second message has
    // it in another field, and the third has it under another name beside an error. An error of
    // null does not spoil a success. A plain "true", which SignIn posts by default, counts as
    // well.
    for (const auto* message : {"", R"({"isInitialized":false,"reason":"true"})", R"({"a":true,"error":{}})",
                                R"({"isInitialized":true,"error":null})"}) {
        SignIn(message);
    }
    EXPECT_THAT(Logins, ElementsAre(false, false, false, true));
    EXPECT_EQ(DozurOvozaSdk::OpenId(), "id");
}

// The login has answered its caller already, so the late failure finds nobody to tell and must not
// wipe the token.
TEST_F(SignInTest, ALateMessageAfterTheLoginAnswersNobodyAndKeepsTheIds) {
    SignIn();
    Host::PostMessage("KorinSdkReceiveObject", "OnInitializeCallback", "failed");
    RunFrames();
    EXPECT_THAT(Logins, ElementsAre(true));
    EXPECT_EQ(DozurOvozaSdk::AccessToken(), "token");
}

TEST_F(SignInTest, EachTryWhileALoginIsUnderWayReachesThePluginAndTheFirstOutcomeAnswersAll) {
    for (const auto* message : {"failed", "true"}) {
        // There is one Started for each caller but a single AuthData, since the ids are fetched
        // once for all three. The failed round leaves that one unused, and the next round replaces
        // the list.
        Answers = {Started, Started, Started, AuthData};
        const auto sizeBefore = Commands.size();
        for (int caller = 0; caller < 3; ++caller) {
            DozurOvozaSdk::Initialize(Settings, [this](const auto& result) { Logins.push_back(result.IsInitialized); });
            RunFrames();
        }
        EXPECT_EQ(Commands.size(), sizeBefore + 3) << "an init command for each of the three callers";
        // A try that cannot start is never answered, and leaves the callers before it waiting.
        DozurOvozaSdk::Initialize(std::make_shared<DozurOvozaSdkBrowserSettings>(),
                                  [this](const auto&) { Logins.push_back(false); });
        Host::PostMessage("KorinSdkReceiveObject", "OnInitializeCallback", message);
        RunFrames();
        // All callers have been answered by now. A second answer would lengthen Logins beyond
        // three a round, and after the success it could cost the ids.
        Host::PostMessage("KorinSdkReceiveObject", "OnInitializeCallback", "failed");
        RunFrames();
    }
    EXPECT_THAT(Logins, ElementsAre(false, false, false, true, true, true));
    EXPECT_EQ(DozurOvozaSdk::OpenId(), "id");
}

// Covers a login, a menu and a payment page in turn. Each is started just before a scene load in
// the same frame, so whatever carries the call on must survive the change of scene.
TEST_F(SignInTest, ACallFollowedByASceneLoadInTheSameFrameIsStillSentAndAnswered) {
    Answers = {Started, AuthData};
    DozurOvozaSdk::Initialize(Settings, [this](const auto& result) { Logins.push_back(result.IsInitialized); });
    Engine().LoadScene();
    RunFrames();
    ASSERT_THAT(Commands, ElementsAre(HasSubstr(R"("sdkCommand":"init")")));
    Host::PostMessage("KorinSdkReceiveObject", "OnInitializeCallback", "true");
    RunFrames();
    EXPECT_THAT(Logins, ElementsAre(true));

    std::vector<Menu> menus;
    // Both lined-up answers went to the login, so the menu gets the plug-in's plain status 200.
    DozurOvozaSdk::OpenMenu(Menu::PointCharge, [&](const auto& answer) { menus.push_back(answer.Menu); });
    Engine().LoadScene();
    RunFrames(2);
    EXPECT_THAT(menus, ElementsAre(Menu::PointCharge));
    EXPECT_THAT(Commands.back(), HasSubstr(R"("sdkCommand":"menu")"));

    std::vector<Outcome> outcomes;
    Store::DudodPaymentResult payment;
    payment.Response.emplace().PaymentId = "p";
    Answers = {R"({"isStartedPaymentView":true})"};
    Dudod::OpenTransactionDialog(payment, [&](const auto& data) { outcomes.push_back(data.Status); });
    Engine().LoadScene();
    RunFrames();
    EXPECT_THAT(Commands.back(), HasSubstr(R"("sdkCommand":"openPayment")"));
    Host::PostMessage("KorinSdkReceiveObject", "OnPaymentCallback", R"({"response_code":"ok"})");
    RunFrames();
    EXPECT_THAT(outcomes, ElementsAre(Outcome::Success));
}

// A logout clears the ids themselves and not just the flag, so no caller can read the old token.
// The same settings must then serve for a new login.
TEST_F(SignInTest, ALogoutForgetsTheIdsUntilTheNextLogin) {
    Settings->SetIsStandaloneAuthEnable(true);
    SignIn();
    Answers = {R"({"Success":true})"};
    EXPECT_TRUE(DozurOvozaSdk::Store::LogoutForStandaloneAuth(nullptr));
    EXPECT_FALSE(DozurOvozaSdk::IsInitialized());
    EXPECT_EQ(DozurOvozaSdk::OpenId(), std::nullopt);
    EXPECT_EQ(DozurOvozaSdk::AccessToken(), std::nullopt);

    SignIn();
    EXPECT_THAT(Logins, ElementsAre(true, true));
    EXPECT_EQ(DozurOvozaSdk::AccessToken(), "token");
}

TEST_F(SignInTest, AnUnreadableAnswerIsOneErrorAndLeavesNoRunner) {
    Answers = {"<html>"};
    std::vector<Host::Text> errors;
    DozurOvozaSdk::Initialize(Settings, [&](const auto& result) { errors.push_back(result.ErrorMessage); });
    // More than one frame runs, so that an error repeated on a later frame would show up in the
    // list.
    RunFrames(3);
    EXPECT_THAT(errors, ElementsAre(testing::Optional(HasSubstr("JSON"))));
    // A helper object left behind by the failed call would be a second root in the scene.
    EXPECT_EQ(Host::Scene::Roots().size(), 1U) << "the receive object alone";
}

TEST_F(SignInTest, DudodAnswersCarryTheirStatusAndHeaders) {
    // The body is JSON written inside a JSON text, so its quotes are escaped twice over. Once both
    // layers are undone, the ETag value is "x" with its quotes still around it. A 404 takes its
    // error message from rawBody, and the response beside it is read all the same.
    Answers = {R"({"httpStatus":404,"rawBody":"gone","response":{"body":)"
               R"("{\"headers\":{\"ETag\":\"\\\"x\\\"\",\"B\":\"2\"}}"}})"};
    Store::DudodMakeRequestResult result;
    Dudod::MakeRequest({}, [&](const auto& answer) { result = answer; });
    EXPECT_EQ(result.Error.value().Message, "gone");
    EXPECT_EQ(result.Response.value().Headers, (Host::Dictionary<std::string>{{"ETag", "\"x\""}, {"B", "2"}}));
}

TEST_F(SignInTest, DudodAnswersAreMendedBeforeTheCallReturnsOrRaiseUnread) {
    // One answer for each of the three calls. The first has no items, and the caller must get an
    // empty list, not an absent one. Neither null nor a page can be read as an answer, so those
    // calls raise and their callbacks stay silent.
    Answers = {R"({"httpStatus":200,"response":{"totalResults":1}})", "null", "<html>"};
    std::optional<Store::DudodIgnoreListResult> ignored;
    Dudod::IgnoreList({}, [&](const auto& answer) { ignored = answer; });
    ASSERT_TRUE(ignored);
    EXPECT_EQ(ignored->Error, std::nullopt);
    EXPECT_THAT(ignored->Response.value().Items, testing::Optional(testing::IsEmpty()));

    int calls = 0;
    EXPECT_THROW(Dudod::People({}, [&](const auto&) { ++calls; }), std::runtime_error);
    EXPECT_THROW(Dudod::Payment({}, [&](const auto&) { ++calls; }), std::runtime_error);
    EXPECT_EQ(calls, 0);
}

// The key from the settings is known only after a login; without one, the byte-for-byte test above
// sees an empty key. A key in the request itself wins over it.
TEST_F(SignInTest, ASignedRequestWithoutAKeyOfItsOwnTakesTheSettingsKey) {
    Settings->SetOauthSignaturePublicKey("settings\"key");
    SignIn();
    Dudod::MakeRequest({}, nullptr);
    Dudod::MakeRequest({.SignaturePublicKey = "own"}, nullptr);
    EXPECT_THAT(Commands.at(Commands.size() - 2), HasSubstr(R"("signaturePublicKey":"settings\"key")"));
    EXPECT_THAT(Commands.back(), HasSubstr(R"("signaturePublicKey":"own")"));
}

TEST_F(SignInTest, TheTransactionDialogAlwaysAnswers) {
    std::vector<Outcome> outcomes;
    const auto note = [&](const auto& data) { outcomes.push_back(data.Status); };
    Store::DudodPaymentResult payment;
    // With no response there is no payment to show, so this ends in an error and sends no command.
    // That is why the first command checked below already carries the payment "p".
    Dudod::OpenTransactionDialog(payment, note);
    payment.Response.emplace().PaymentId = "p";
    // The plug-in's plain status 200 does not say that the page was started, which counts as an
    // error too.
    Dudod::OpenTransactionDialog(payment, note);
    RunFrames();
    // A cancel outweighs an "ok" in the same message, and an unreadable message ends the dialog as
    // an error and does not leave it waiting.
    for (const auto* message : {R"({"response_code":"ok"})", R"({"response_code":"ok","cancel":true})", "<html>"}) {
        Answers = {R"({"isStartedPaymentView":true})"};
        Dudod::OpenTransactionDialog(payment, note);
        RunFrames();
        Host::PostMessage("KorinSdkReceiveObject", "OnPaymentCallback", message);
        RunFrames();
    }

    EXPECT_THAT(outcomes,
                ElementsAre(Outcome::Error, Outcome::Error, Outcome::Success, Outcome::Cancel, Outcome::Error));
    // Each run of three blanks becomes one underscore, so the number of underscores shows the
    // depth of a field.
    EXPECT_EQ(
        Host::ReplaceAll(Commands.at(0), "   ", "_"),
        R"({_"function":{__"kind":"sdk",__"params":{___"params":{____"payment":{_____"appId":null,)"
        R"(_____"orderedTime":"",_____"paymentId":"p",_____"paymentItems":[ ],_____"status":0,)"
        R"(_____"transactionUrl":""____},____"requestCode":200___},___"sdkCommand":"openPayment"__}_},)"
        R"(_"gameEngine":{__"gameEngineName":"Host",__"gameEngineVersion":"1.0.0",__"gameEngineParameter":{)"
        R"(___"callback":{____"gameObject":"KorinSdkReceiveObject",____"methodName":"OnPaymentCallback"___}__}_},)"
        R"(_"sdkType":"AndroidStoreSdk"})");
}

/// Payment pages, each opened for its own payment id, and what each of them was told.
struct PaymentPageTest : SignInTest {
    void Open(const std::string& id, bool opens = true) {
        Store::DudodPaymentResult payment;
        payment.Response.emplace().PaymentId = id;
        // Doubled braces come out as single ones, and only {0} is filled in.
        Answers = {Host::Format(R"({{"isStartedPaymentView":{0}}})", opens ? "true" : "false")};
        // The id is captured by value, because the answer may come long after Open has returned.
        Dudod::OpenTransactionDialog(payment, [this, id](const auto& data) { Heard.emplace_back(id, data.Status); });
        RunFrames();
    }

    void Send(const std::string& message) {
        Host::PostMessage("KorinSdkReceiveObject", "OnPaymentCallback", message);
        RunFrames();
    }

    std::vector<std::pair<std::string, Outcome>> Heard;
};

TEST_F(PaymentPageTest, EachPageIsAnsweredOnceAndOnlyByItsOwnMessage) {
    using testing::Pair;
    Open("one");
    Send(R"({"response_code":"ok","payment_id":"one"})");
    // The page was answered by the message before, so this one finds nothing pending and leaves
    // only a warning.
    Send(R"({"response_code":"ng","payment_id":"one"})");
    // A page that does not open is told so at once and leaves nothing pending, so the "ok" that
    // follows has no one to reach.
    Open("closed", false);
    Send(R"({"response_code":"ok"})");
    Open("a");
    Send(R"({"response_code":"ng","cancel":true,"payment_id":"a"})");
    Open("b");
    // This message is for a page already answered. It must not cancel "b", and neither may the
    // number 7 below, which is an id but not this one.
    Send(R"({"response_code":"ng","cancel":true,"payment_id":"a"})");
    Send(R"({"response_code":"ok","payment_id":7})");
    Send(R"({"response_code":"ok","payment_id":"b"})");
    // The page opened over this one takes its place: the one documented gap.
    Open("under");
    Open("over");
    Send(R"({"response_code":"ok","payment_id":"under"})");
    // An id of null counts as no id at all, so the message goes to the page that is open, "over".
    // Nothing is ever heard of "under".
    Send(R"({"response_code":"ok","payment_id":null})");

    EXPECT_THAT(Heard,
                ElementsAre(Pair("one", Outcome::Success), Pair("closed", Outcome::Error), Pair("a", Outcome::Cancel),
                            Pair("b", Outcome::Success), Pair("over", Outcome::Success)));
    EXPECT_THAT(Warnings(),
                ElementsAre(HasSubstr("nothing pending"), HasSubstr("nothing pending"), HasSubstr("another payment"),
                            HasSubstr("another payment"), HasSubstr("another payment")));
}

// A new page takes the place of the old one only once it has opened. The refused page hears its
// error first, and the message for "paid" still finds its caller.
TEST_F(PaymentPageTest, APageThatDoesNotOpenLeavesTheOneBeforeItWaiting) {
    using testing::Pair;
    Open("paid");
    Open("refused", false);
    Send(R"({"response_code":"ok","payment_id":"paid"})");

    EXPECT_THAT(Heard, ElementsAre(Pair("refused", Outcome::Error), Pair("paid", Outcome::Success)));
}

// Only the boolean true cancels: null, the text "true" and 1 do not. A real cancel wins whatever
// the response code is. Otherwise the code must be exactly the text "ok", so "OK" and a list
// holding "ok" are errors, and a field such as isSuccess has no say.
TEST_F(PaymentPageTest, OnlyTheResponseCodeAndTheCancelDecideTheOutcome) {
    const std::vector<std::pair<std::string, Outcome>> cases = {
        {R"({"response_code":"ok","cancel":null})", Outcome::Success},
        {R"({"response_code":"ok","cancel":"true"})", Outcome::Success},
        {R"({"response_code":"ok","cancel":1,"payment_id":"p","isSuccess":"no"})", Outcome::Success},
        {R"({"response_code":"ok","cancel":false})", Outcome::Success},
        {R"({"response_code":5,"cancel":true})", Outcome::Cancel},
        {R"({"response_code":["ok"]})", Outcome::Error},
        {R"({"response_code":"OK","cancel":{}})", Outcome::Error},
        {R"(["ok"])", Outcome::Error},
    };
    for (const auto& [message, outcome] : cases) {
        Heard.clear();
        Open("p");
        Send(message);
        EXPECT_THAT(Heard, ElementsAre(testing::Pair("p", outcome))) << message;
    }
}

TEST_F(SignInTest, AnIosAnswerFromAnotherThreadArrivesOnceInAFrame) {
    using Bridge = Store::Ios::DozurOvozaStoreSdkDudodBridge;
    Store::Ios::MainThreadDispatcher::Initialize();
    std::vector<int> statuses;
    Bridge::People({}, [&](const auto& result) { statuses.push_back(result.HttpStatus); });
    // Both responses carry the number of the one call made, and the first alone may answer it.
    // Joining the thread before the check matters: the list is then empty because answers wait for
    // a frame, not because the thread has yet to run.
    std::thread([] {
        Bridge::OnApiResponse(1, R"({"httpStatus":201})");
        Bridge::OnApiResponse(1, R"({"httpStatus":202})");
    }).join();
    EXPECT_TRUE(statuses.empty());
    RunFrames();
    EXPECT_THAT(statuses, ElementsAre(201));
}

// The empty payment is read only after the receive object and the dispatcher have been set up, so
// both are there although the call raised.
TEST_F(SignInTest, AnIosPaymentDialogWithoutItsPaymentFailsOnlyAfterTheReceiverIsReady) {
    EXPECT_THROW(Store::Ios::DozurOvozaStoreSdkDudodBridge::OpenTransactionDialog({}, {}), std::bad_optional_access);
    EXPECT_TRUE(Host::Scene::Find("KorinSdkReceiveObject"));
    EXPECT_NO_THROW(Store::Ios::MainThreadDispatcher::Instance());
}

TEST_F(SignInTest, IosSettingsReadWithoutEventIdsAreStillRefusedAsUnsupported) {
    const auto settings = std::make_shared<DozurOvozaSdkIosSettings>(
        Util::JsonUtility::Deserialize<DozurOvozaSdkIosSettings>(R"({"marketingEventIds":null,"authParams":{}})"));
    // The null must really come through the reading, or the next check would prove nothing. The
    // call has to report that it is unsupported before it trips over the absent ids.
    ASSERT_EQ(settings->MarketingEventIds(), nullptr);
    EXPECT_THROW(Store::Ios::DozurOvozaStoreSdkBridge::FastLogoutForStandaloneAuth(settings), Host::NotSupportedError);
}

} // namespace
} // namespace Korin::Games::Sdk
