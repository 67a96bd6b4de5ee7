/*
 * Tests start-up, login and purchases of the SDK against a scripted Java side. The fixture records
 * the callbacks handed to Java, the tokens sent, the pages opened and the outcomes reported; a
 * test answers a recorded callback by hand and then checks those lists. Answers may come late,
 * twice, inside the call itself or from other threads, and each waiting game callback must still
 * get a single result. A purchase passes through more stages than a login: Java creates the
 * payment, its page opens, and the result is given when the game resumes.
 */
#include "tests/lumio/LumioGame.h"

#include <host/core/MainThread.h>

#include <limits>

namespace Lumio::Sdk::Engine {
namespace {

using testing::Contains;
using testing::Each;
using testing::ElementsAre;
using testing::HasSubstr;
using testing::IsEmpty;
using testing::Not;
using testing::ThrowsMessage;

const std::string NoUser = "UserSn or UserId is empty";
const std::string NoPayment = "PaymentId or TransactionUrl is empty";
const std::string Busy = "Previous purchase is still processing";
// Validation accepts code 0 here and code 200 in the next reply, while a test below shows that -1
// is refused.
const std::string Alice = R"({"code":0,"data":{"userSn":"1","uuid":"alice"}})";
const std::string Bob = R"({"code":200,"data":{"userSn":"2","uuid":"bob"}})";
// Creating a payment succeeds with code 1. Unlike in validation, code 0 counts as a failure here
// even when the payment data is complete.
const std::string Created =
    R"({"code":1,"data":{"paymentId":"p1","orderTime":1706670000000,"transactionUrl":"https://pay.test/1"}})";
const std::string CreatedOther =
    R"({"code":1,"data":{"paymentId":"p2","orderTime":1706670000000,"transactionUrl":"https://pay.test/2"}})";

using LumioStartUp = Testing::LumioGame;

TEST_F(LumioStartUp, AnEmptyLanguageCodeFollowsTheSystem) {
    using Language = Host::SystemLanguage;
    // Japanese stands for a system language without a code of its own, which falls back to zh-CN.
    for (const auto& [language, code] : {std::pair{Language::English, "en-US"},
                                         {Language::ChineseTraditional, "zh-TW"},
                                         {Language::Japanese, "zh-CN"}}) {
        System->Device.Language = language;
        LumioSDK::Initialize();
        EXPECT_EQ(LumioSDK::ParameterConfig().LanguageCode(), code);
    }

    System->Assets["lumio_conf.json"] =
        R"({"merchantId":"m","serviceId":"s","environment":"production","languageCode":"ko","hideLogo":true})";
    LumioSDK::Initialize();
    // A code given in the configuration is passed on as it stands, without consulting the system
    // language.
    EXPECT_EQ(Parameters, "m s production ko True");
    EXPECT_FALSE(LumioSDK::ParameterConfig().IsSandbox());
}

TEST_F(LumioStartUp, AFailedStartSaysWhyAndKeepsTheInstanceFromBefore) {
    const auto* before = &LumioSDK::Instance();
    // The callback fails the test if it runs, so each failed start also proves that readiness was
    // not announced.
    const auto start = [] { LumioSDK::Initialize([] { FAIL(); }); };
    // A missing file and an empty one are reported alike. The last case shows that the environment
    // name is case-sensitive: "production" is valid, "Production" is not.
    const std::pair<Text, std::string> cases[] = {
        {std::nullopt, "lumio_conf"},
        {"", "lumio_conf"},
        {"<xml>", "JSON"},
        {R"({"environment":"Production"})", "Illegal environment parameter: Production"}};
    for (const auto& [configuration, message] : cases) {
        System->Assets["lumio_conf.json"] = configuration;
        EXPECT_THAT(start, ThrowsMessage<std::exception>(HasSubstr(message)));
    }
    System->Assets.clear();
    // An unreadable asset is told apart from a missing one: the start throws and the reason is
    // logged as well.
    System->UnreadableAssets = {"lumio_conf.json"};
    EXPECT_THROW(start(), Host::InvalidOperationError);
    EXPECT_THAT(Errors(), Contains(HasSubstr("lumio_conf.json cannot be read")));
    System->UnreadableAssets.clear();
    // With the Java class redefined, the configuration is fine again but creating the Java object
    // fails, a later stage than the cases above.
    Java->Define("games.lumio.sdk.LumioSDK").OnNew([] {});
    EXPECT_THROW(start(), Host::Java::JavaError);

    RunFrames();
    // A failed start must not leave a half-built object in the scene. The one root is the earlier
    // instance, which must also survive loading a scene.
    EXPECT_EQ(Host::Scene::Roots().size(), 1U);
    Engine().LoadScene();
    EXPECT_EQ(Host::Scene::Roots().size(), 1U);
    EXPECT_EQ(&LumioSDK::Instance(), before);
}

TEST_F(LumioStartUp, OlderInstancesStillAnswerAndADestroyedOneIsReplaced) {
    LumioSDK::AuthClient().Login(Note());
    LumioSDK::Initialize([this] { LumioSDK::AuthClient().Login(Note()); });
    // Callback 0 belongs to the instance from before Initialize. Its caller is still answered, but
    // the token goes into that older instance's record, so the current one stays without a token.
    Answer(Callbacks.at(0), "onSuccess", "older", true);
    EXPECT_EQ(LumioSDK::AuthClient().Info().Token, std::nullopt);

    LumioSDK::Instance().Object().Destroy();
    // Asking for the instance after the current one was destroyed must give a usable replacement,
    // not the object that is going away.
    EXPECT_FALSE(LumioSDK::Instance().IsLeaving());
    RunFrames();
    // Callback 1 was registered by the destroyed instance, so its answer adds no outcome.
    Answer(Callbacks.at(1), "onSuccess", "too late", true);
    EXPECT_THAT(Outcomes, ElementsAre("ok"));
}

TEST_F(LumioStartUp, EachEnvironmentHasItsOwnAddresses) {
    // The address is changed before the environments are built, and both login pages derive from
    // it; they differ only in the file name.
    PlatformHosts::Current().SdkApi = "https://mine.test";
    EXPECT_EQ(PlatformEnvironment("production").getLoginDomain(), "https://mine.test/login.html");
    PlatformEnvironment sandbox("sandbox");
    EXPECT_EQ(sandbox.getLoginDomain(), "https://mine.test/login-sandbox.html");
    EXPECT_EQ(sandbox.getApiDomain(), PlatformHosts::Current().SandboxApi);
    sandbox.UpdateDomain("login", "api", "site");
    // The log lists the addresses in the reverse of the argument order: site, api, login.
    EXPECT_EQ(System->Logged().back(), "[LumioHostSDK] Update PRODUCTION Domain\nsite\napi\nlogin");
}

TEST_F(LumioStartUp, ADrainTakesWhatIsAddedMeanwhileAndStopsAtAnError) {
    auto& queue = Host::Scene::Create("Queue").Add<MainThreadDispatcher>();
    std::string ran;
    // Joining the thread inside the action guarantees that c is queued while the drain is still
    // running, behind the two actions added below.
    queue.Add([&] { std::thread([&] { queue.Add([&] { ran += "c"; }); }).join(); });
    queue.Add([] { throw std::runtime_error("boom"); });
    queue.Add([&] { queue.Add([&] { ran += "d"; }); });
    // The first action queues c, then the second throws and ends the drain. The third action and c
    // stay queued for the next frame.
    RunFrames();
    EXPECT_EQ(ran, "");
    // The third action runs and queues d from within the drain, so d waits one more frame while c
    // runs now.
    RunFrames();
    EXPECT_EQ(ran, "c");
    RunFrames();
    EXPECT_EQ(ran, "cd");
    EXPECT_THAT(Errors(), ElementsAre(HasSubstr("boom")));
}

TEST_F(LumioStartUp, ADrainRunsWhatAnotherThreadAddsMeanwhileButNotWhatItsOwnActionsAdd) {
    auto& queue = Host::Scene::Create("Queue").Add<MainThreadDispatcher>();
    std::string ran;
    queue.Add([&] {
        queue.Add([&] { ran += "own"; });
        // The join would never return if the drain held the queue's lock while running an action.
        // Although this text is queued after "own", it runs a frame earlier, because only
        // additions made by the drain's own actions are put off.
        std::thread([&] { queue.Add([&] { ran += "other "; }); }).join();
    });
    RunFrames();
    EXPECT_EQ(ran, "other ");
    RunFrames();
    EXPECT_EQ(ran, "other own");
}

struct LumioAuth : Testing::LumioGame {
    // Bound once to the client of the instance that exists when the fixture is built; a later
    // Initialize would not change it.
    AuthClient& Client = LumioSDK::AuthClient();
};

TEST_F(LumioAuth, OnlyASuccessChangesTheLoginRecord) {
    LogIn("secret");
    Client.Validate(Note());
    Reply(Callbacks.back(), Alice);
    Client.Login(Note());
    // A success with an empty token is treated as a failed login and must not overwrite "secret".
    Answer(Callbacks.back(), "onSuccess", "", false);
    Client.Login(Note());
    Answer(Callbacks.back(), "onFailure", "cancelled");
    Client.Logout(Note());
    Answer(Callbacks.back(), "onFailure", "offline");
    EXPECT_EQ(Client.Info().Token, "secret");
    EXPECT_EQ(Client.Info().UserSn, "1");

    Client.Logout(Note());
    Answer(Callbacks.back(), "onSuccess");
    // After the logout, validation sends no token, which is the second entry in Tokens. Having no
    // callback is allowed.
    Client.Validate(nullptr);
    EXPECT_EQ(Client.Info().UserId, std::nullopt);
    EXPECT_THAT(Tokens, ElementsAre("secret", std::nullopt));
    EXPECT_THAT(Outcomes, ElementsAre("ok", "The authentication is empty.", "cancelled", "offline", "ok"));
    EXPECT_THAT(System->Logged(), Each(Not(HasSubstr("secret"))));
}

TEST_F(LumioAuth, AJavaErrorIsAnsweredInTheNextFrame) {
    const auto refuse = [](const Object&) { throw Host::Java::JavaError("broken"); };
    // validate takes the token ahead of the callback, so the shared refusal needs a wrapper.
    Sdk->On("login", refuse).On("logout", refuse).On("validate", [=](const Text&, const Object& callback) {
        refuse(callback);
    });
    Client.Login(Note());
    Client.Logout(Note());
    Client.Validate(Note());
    EXPECT_THAT(Outcomes, IsEmpty());

    RunFrames();
    // Login and logout pass the Java message on, whereas a failed validation reports its fixed
    // text and leaves the cause to the log.
    EXPECT_THAT(Outcomes, ElementsAre("broken", "broken", NoUser));
    EXPECT_THAT(Errors(), ElementsAre("Exception in Login : broken", "broken", "Exception in validate : broken"));
}

TEST_F(LumioAuth, TheNewestCallbackGetsTheFirstAnswerAndMayRetry) {
    Client.Login([](const auto&) { FAIL(); });
    // This replaces the callback above, which must then never run, even though the first answer
    // comes through the Java callback of the first login.
    Client.Login([this](const auto&) { Client.Login(Note()); });
    // The failure goes to the newest callback, which logs in again and so creates Java callback 2.
    // That one's answer gives the single "ok".
    Answer(Callbacks.at(0), "onFailure", "try again");
    Answer(Callbacks.at(2), "onSuccess", "first", false);
    // No game callback is waiting any more, so there is no further outcome, but a successful login
    // still updates the token.
    Answer(Callbacks.at(1), "onSuccess", "second", false);
    EXPECT_THAT(Outcomes, ElementsAre("ok"));
    EXPECT_EQ(Client.Info().Token, "second");
}

TEST_F(LumioAuth, AnAnswerInsideTheCallComesInTheNextFrameSoThatARetryAsksOnceAFrame) {
    int asked = 0;
    const std::pair<std::string, Host::Action<const Object&>> refusals[] = {
        {"answers", [&](const Object& callback) { callback.Call("onFailure", Text("refused")); }},
        {"raises", [](const Object&) { throw Host::Java::JavaError("refused"); }}};
    for (const auto& [how, refuse] : refusals) {
        SCOPED_TRACE(how);
        asked = 0;
        Outcomes.clear();
        // The SDK stops refusing after a few hundred calls, so that a frame that would never end still does.
        Sdk->On("login", [&](const Object& callback) {
            if (++asked < 500) {
                refuse(callback);
            }
        });
        Host::Action<const Auth::LoginResult&> retry = [&](const Auth::LoginResult& result) {
            Note()(result);
            Client.Login(retry);
        };
        Client.Login(retry);
        EXPECT_THAT(Outcomes, IsEmpty());
        // The first call asks once, and each frame then delivers one refusal and asks again: 1 + 3
        // = 4 calls and 3 outcomes.
        RunFrames(3);
        EXPECT_THAT(Outcomes, ElementsAre("refused", "refused", "refused"));
        EXPECT_EQ(asked, 4);
        // Replacing the retry with no callback ends the chain. The frame after it delivers the
        // refusal still pending before the next round changes the script.
        Client.Login(nullptr);
        RunFrames();
    }
}

TEST_F(LumioAuth, AnAnswerInsideACallMadeEarlierInAFrameComesInTheNext) {
    Sdk->On("login", [](const Object& callback) { callback.Call("onFailure", Text("refused")); });
    // The login happens inside a frame here. An answer that merely joined the work still to be
    // done in that frame would come too early.
    Host::MainThread::Current().Post([this] { Client.Login(Note()); });
    RunFrames();
    EXPECT_THAT(Outcomes, IsEmpty());
    RunFrames();
    EXPECT_THAT(Outcomes, ElementsAre("refused"));
}

TEST_F(LumioAuth, ARaiseAfterTheAnswerIsOnlyLogged) {
    Sdk->On("login", [](const Object& callback) {
        callback.Call("onSuccess", Text("token"), false);
        throw Host::Java::JavaError("broken");
    });
    // The retry makes this test strict: if the raise counted as a second answer, it would reach
    // the callback registered here and give "broken" instead of "ok".
    Client.Login([this](const auto&) { Client.Login(Note()); });
    RunFrames(2);

    EXPECT_THAT(Outcomes, ElementsAre("ok"));
    EXPECT_THAT(Errors(), ElementsAre("Exception in Login : broken", "Exception in Login : broken"));
}

TEST_F(LumioAuth, OnlyASuccessfulValidationIsCachedAndOnlyForItsToken) {
    LogIn("a");
    // The replies cover a missing body, an empty one, text that is not JSON, absent data, an empty
    // user id and a refused code.
    const Text failures[] = {std::nullopt,
                             "",
                             "<html>",
                             R"({"code":0})",
                             R"({"code":200,"data":{"userSn":"1","uuid":""}})",
                             R"({"code":-1,"data":{"userSn":"1","uuid":"alice"}})"};
    for (const auto& reply : failures) {
        Client.Validate(Note());
        Reply(Callbacks.back(), reply);
    }
    Client.Validate(Note());
    // A reported error outweighs a body that would be valid on its own.
    Reply(Callbacks.back(), Alice, "timed out");
    Client.Validate(Note());
    Answer(Callbacks.back(), "onCallback", nullptr);
    // Six bad replies, the one with an error and the null result make eight failures. The exchange
    // empties the list for the next part.
    EXPECT_EQ(std::exchange(Outcomes, {}), std::vector(8, NoUser));

    Client.Validate(nullptr);
    Reply(Callbacks.back(), Alice);
    // Logging in with the same token keeps the validated ids, so the next validation succeeds
    // without asking Java. Tokens stays at 9: the eight failures and the one success.
    LogIn("a");
    Client.Validate(Note());
    EXPECT_THAT(Outcomes, ElementsAre("ok"));
    EXPECT_EQ(Tokens.size(), 9U);

    LogIn("b");
    // A different token drops the ids at once, before any validation of the new player.
    EXPECT_EQ(Client.Info().UserSn, std::nullopt);
    Client.Validate(nullptr);
    Reply(Callbacks.back(), Bob);
    EXPECT_EQ(Client.Info().UserId, "bob");
}

TEST_F(LumioAuth, ALateValidationNeverGivesOnePlayerTheIdsOfAnother) {
    LogIn("a");
    Client.Validate(Note());
    const auto aboutAlice = Callbacks.back();
    Client.Validate(Note());
    const auto aboutAliceAgain = Callbacks.back();
    LogIn("b");
    // The answer is about token a while b is logged in, so the waiting callback is told of a
    // failure and Alice's ids are not stored.
    Reply(aboutAlice, Alice);
    EXPECT_THAT(Outcomes, ElementsAre(NoUser));

    Text userId;
    Client.Validate([&](const Auth::ValidateResult& result) { userId = result.UserId; });
    // This callback was registered under token b. The stale answer must neither fill the record
    // nor use the callback up, or Bob's reply would not reach it.
    Reply(aboutAliceAgain, Alice);
    EXPECT_EQ(Client.Info().UserId, std::nullopt);
    Reply(Callbacks.back(), Bob);
    EXPECT_EQ(userId, "bob");
}

TEST_F(LumioAuth, AnswersMayRaceWithFramesAndWithTheEndOfTheGame) {
    Host::Action<const Auth::LoginResult&> noteAndWait = [&](const Auth::LoginResult& result) {
        Note()(result);
        Client.Login(noteAndWait);
    };
    Client.Login(noteAndWait);
    // The Java callback is captured by value, so each thread works with its own handle and never
    // touches the fixture's list.
    const auto answerAlways = [callback = Callbacks.back()](const std::stop_token& stop) {
        while (!stop.stop_requested()) {
            callback.Call("onSuccess", "token", false);
            callback.Call("onFailure", "refused");
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
    };
    // These threads are still answering while the game quits below. Their destructors ask them to
    // stop and join them at the end of the test, before the callback declared above goes away.
    const std::jthread threads[] = {std::jthread(answerAlways), std::jthread(answerAlways)};

    EXPECT_TRUE(WaitUntil([&] { return Outcomes.size() > 100; }));
    Quit();
    EXPECT_THAT(Outcomes, Each(testing::AnyOf("ok", "refused")));
}

struct LumioPayment : Testing::LumioGame {
    static Payment::PaymentData Named(const std::string& orderId) {
        return {orderId, "https://game.test", "hello", Payment::PaymentItem{"id", "name", 0.1, 1}, "USD"};
    }

    /// A game's callback, which notes the order and its payment or error in `Outcomes`.
    auto NoteWhich() {
        return [this](const Payment::PurchaseResult& result) {
            // The payment is read only when there is no exception, since a failed result need not
            // carry one.
            const auto ending = result.Exception ? Host::MessageOf(result.Exception) : *result.Info.value().PaymentId;
            Outcomes.push_back(*result.Data.orderId + " " + ending);
        };
    }

    PaymentClient& Client = LumioSDK::PaymentClient();
    Payment::PaymentData Order = Named("order");
};

TEST_F(LumioPayment, TheResultComesOnceOnTheReturnFromThePage) {
    LogIn("token");
    std::vector<Payment::PurchaseResult> results;
    Client.Purchase(Order, [&](const Payment::PurchaseResult& result) {
        // The client still counts as busy while it reports a result, so this purchase is refused.
        // It accounts for the second Busy and for Tokens having one entry.
        results.push_back(result);
        Client.Purchase(Order, Note());
    });
    // Returning to the game before the payment has been created must not end the purchase.
    PauseAndResume();
    Client.Purchase({}, Note());
    Client.Purchase({}, nullptr);
    Reply(Callbacks.back(), Created);
    // Pausing alone is not the return: the page has been opened, but the result waits until the
    // game resumes.
    Engine().SetPaused(true);
    EXPECT_THAT(Pages, ElementsAre("https://pay.test/1 p1"));
    EXPECT_TRUE(results.empty());

    Engine().SetPaused(false);
    // A second return finds nothing waiting, so the result is not given again.
    PauseAndResume();
    ASSERT_EQ(results.size(), 1U);
    EXPECT_EQ(results[0].Data.orderId, Order.orderId);
    EXPECT_NE(results[0].Data.orderId, Payment::PaymentData().orderId);
    EXPECT_EQ(results[0].Info.value().OrderTime, 1706670000000);
    EXPECT_THAT(Outcomes, ElementsAre(Busy, Busy));
    EXPECT_THAT(Tokens, ElementsAre("token"));
}

TEST_F(LumioPayment, APaymentThatWasNotCreatedFailsWithoutAPage) {
    // An empty body, broken JSON, a missing page address and a refused code all have to free the
    // client, or the next purchase in the loop would be reported as busy.
    for (const std::string reply : {"", "{", R"({"code":1,"data":{"paymentId":"p1"}})",
                                    R"({"code":0,"data":{"paymentId":"p1","transactionUrl":"https://pay.test/1"}})"}) {
        Client.Purchase(Order, Note());
        Reply(Callbacks.back(), reply);
    }
    // The default data has no item. This failure arises before Java can answer, so it arrives with
    // the next frame and is the fifth outcome.
    Client.Purchase({}, Note());
    RunFrames();

    EXPECT_EQ(Outcomes, std::vector(5, NoPayment));
    EXPECT_THAT(Pages, IsEmpty());
    EXPECT_THAT(Errors(), ElementsAre("Exception in pay : The payment has no item."));
}

TEST_F(LumioPayment, APageThatRaisesMayBeUpSoItsPaymentIsAnsweredOnTheReturn) {
    Sdk->On("openPaymentURL", [this](const std::string& url, const std::string& id) {
        Pages.push_back(url + " " + id);
        // The page is recorded before the raise, as if it had opened after all. Failing the
        // purchase here could contradict a payment the player goes on to make.
        throw Host::Java::JavaError("no browser");
    });
    Client.Purchase(Named("first"), NoteWhich());
    Reply(Callbacks.back(), Created);
    // The first purchase is still open after the raise, so the second is turned away.
    Client.Purchase(Named("second"), NoteWhich());
    EXPECT_THAT(Outcomes, ElementsAre("second " + Busy));

    PauseAndResume();
    EXPECT_THAT(Outcomes, ElementsAre("second " + Busy, "first p1"));
    EXPECT_THAT(Pages, ElementsAre("https://pay.test/1 p1"));
    EXPECT_THAT(Errors(), ElementsAre("Exception in openPaymentURL : no browser"));
}

TEST_F(LumioPayment, OnlyAnHttpsPageIsOpened) {
    // Besides other schemes and plain http, the list has an https address without a host and an
    // address without a scheme.
    for (const std::string url : {"javascript:alert(document.cookie)", "intent://x#Intent;scheme=evil;end",
                                  "file:///sdcard/x", "http://evil.test/pay", "https:///pay", "pay.test/1"}) {
        Client.Purchase(Order, Note());
        Reply(Callbacks.back(), R"({"code":1,"data":{"paymentId":"p1","transactionUrl":")" + url + R"("}})");
    }
    EXPECT_EQ(Outcomes,
              std::vector<std::string>(6, "The payment page is not at an https address, so it was not opened."));
    EXPECT_THAT(Pages, IsEmpty());
}

TEST_F(LumioPayment, AnAmountThatIsNoAmountIsRefusedBeforeThePlatformSeesIt) {
    const auto nan = std::numeric_limits<double>::quiet_NaN();
    const auto infinity = std::numeric_limits<double>::infinity();
    const auto price = [](const std::string& shown) {
        return "The unit price must be a finite number of 0 or more, not " + shown + ".";
    };
    const std::tuple<double, std::int32_t, std::string> cases[] = {
        {-5, -1, price("-5")},
        {nan, 1, price("nan")},
        {infinity, 1, price("inf")},
        {-100, 1, price("-100")},
        {0.1, 0, "The quantity must be 1 or more, not 0."},
        {1e308, 2147483647, "The total of 1e+308 times 2147483647 is not a finite number."}};
    std::vector<std::string> reasons;
    for (const auto& [unitPrice, quantity, reason] : cases) {
        Client.Purchase({"https://game.test", "hello", Payment::PaymentItem{"id", "name", unitPrice, quantity}, "USD"},
                        Note());
        // The refusal is not reported inside the call; the outcome is added by the frame that
        // follows.
        EXPECT_EQ(Outcomes.size(), reasons.size());
        RunFrames();
        reasons.push_back(reason);
    }
    EXPECT_EQ(Outcomes, reasons);
    EXPECT_THAT(Tokens, IsEmpty());

    // A price of 0 is within the range, so this purchase does reach the platform.
    Client.Purchase({"https://game.test", "free", Payment::PaymentItem{"id", "name", 0, 1}, "USD"}, Note());
    EXPECT_EQ(Tokens.size(), 1U);
}

TEST_F(LumioPayment, APayThatIsNeverAnsweredFailsAfterAMinuteAndItsLateAnswerIsDropped) {
    Client.Purchase(Named("first"), NoteWhich());
    const auto first = Callbacks.back();
    RunFor(Host::Seconds(59));
    // At 59 seconds the first purchase still blocks others. After a further 1.1 seconds it has
    // passed its 60-second limit and the next one is accepted.
    Client.Purchase(Named("early"), NoteWhich());
    RunFor(Host::Seconds(1.1));
    Client.Purchase(Named("second"), NoteWhich());
    // The late answer belongs to the purchase that timed out. It must not open a page or be taken
    // for the answer to the second one, which is waiting now.
    Reply(first, Created);
    EXPECT_THAT(Pages, IsEmpty());

    Reply(Callbacks.back(), CreatedOther);
    // The player may stay on the page for minutes: once the payment is created, only the return counts.
    RunFor(Host::Seconds(120));
    PauseAndResume();
    EXPECT_THAT(Outcomes, ElementsAre("early " + Busy,
                                      "first The platform did not answer the request for the payment in 60 seconds.",
                                      "second p2"));
    EXPECT_THAT(Warnings(), ElementsAre(R"(PaymentClient.Purchase:dropped | payment "p1" of order "first" has no )"
                                        "waiting purchase"));
}

TEST_F(LumioPayment, AnAnswerThatIsNoResultFailsThePurchaseAtOnce) {
    Client.Purchase(Order, Note());
    // A string arrives where a result object is expected. The purchase fails without waiting for
    // the time limit, and the next one is accepted straight away, as the two tokens show.
    Answer(Callbacks.back(), "onCallback", Text("not a result"));
    Client.Purchase(Order, Note());
    EXPECT_EQ(Tokens.size(), 2U);
    EXPECT_THAT(Outcomes, ElementsAre(NoPayment));
    EXPECT_THAT(System->Logged(), Contains(HasSubstr("Java gave String where Object was expected.")));
}

TEST_F(LumioPayment, AnAnswerCountsOnlyForThePurchaseThatAskedAndOnlyOnce) {
    Client.Purchase(Named("first"), NoteWhich());
    const auto first = Callbacks.back();
    Reply(first, "");
    Client.Purchase(Named("second"), NoteWhich());
    const auto second = Callbacks.back();
    // The first order already failed, so this payment is dropped although another purchase is
    // waiting; the return after it ends nothing.
    Reply(first, Created);
    PauseAndResume();
    EXPECT_THAT(Pages, IsEmpty());

    // Only the first answer for this order counts. The next two, one with a payment and one
    // without, are each dropped with a warning and leave payment p2 in place.
    Reply(second, CreatedOther);
    Reply(second, Created);
    Reply(second, "");
    PauseAndResume();
    Client.Purchase(Named("third"), NoteWhich());
    Reply(Callbacks.back(), Created);
    PauseAndResume();

    EXPECT_THAT(Pages, ElementsAre("https://pay.test/2 p2", "https://pay.test/1 p1"));
    EXPECT_THAT(Outcomes, ElementsAre("first " + NoPayment, "second p2", "third p1"));
    // A failed answer has no payment, and is known by its order.
    const auto dropped = [](const std::string& answer) {
        return "PaymentClient.Purchase:dropped | " + answer + " has no waiting purchase";
    };
    EXPECT_THAT(Warnings(),
                ElementsAre(dropped(R"(payment "p1" of order "first")"), dropped(R"(payment "p1" of order "second")"),
                            dropped(R"(the failed answer of order "second")")));
}

TEST_F(LumioPayment, ARaiseAfterTheAnswerIsOnlyLogged) {
    bool answersFirst = true;
    Object lastCallback;
    // The flag is captured by reference, so changing it later switches the same script from
    // answering and raising to raising alone.
    Sdk->On("pay", [&](const Object&, const Text&, const Object& callback) {
        if (answersFirst) {
            callback.Call("onCallback", HttpResult(Created));
        }
        lastCallback = callback;
        throw Host::Java::JavaError("broken");
    });
    Client.Purchase(Order, Note());
    RunFrames();
    EXPECT_THAT(Pages, ElementsAre("https://pay.test/1 p1"));
    EXPECT_THAT(Outcomes, IsEmpty());
    // The answer given before the raise stands, so the purchase ends as usual on the return and no
    // answer is reported as dropped.
    PauseAndResume();
    EXPECT_THAT(Outcomes, ElementsAre("ok"));
    EXPECT_THAT(Warnings(), IsEmpty());

    // With no answer before it, the raise fails the purchase, and an answer after that opens nothing.
    answersFirst = false;
    Client.Purchase(Order, Note());
    RunFrames();
    Reply(lastCallback, Created);
    PauseAndResume();
    EXPECT_THAT(Pages, ElementsAre("https://pay.test/1 p1"));
    EXPECT_THAT(Outcomes, ElementsAre("ok", NoPayment));
    EXPECT_THAT(Errors(), ElementsAre("Exception in pay : broken", "Exception in pay : broken"));
}

TEST_F(LumioPayment, ACallbackThatThrowsDoesNotLeaveTheClientBusy) {
    // The exception leaves the game's callback while the client is finishing the purchase. The
    // busy state must be cleared all the same, or the second purchase would give Busy instead of
    // "ok".
    Client.Purchase(Order, [](const auto&) { throw std::runtime_error("boom"); });
    Reply(Callbacks.back(), Created);
    PauseAndResume();
    Client.Purchase(Order, Note());
    Reply(Callbacks.back(), Created);
    PauseAndResume();

    EXPECT_THAT(Outcomes, ElementsAre("ok"));
    EXPECT_THAT(Errors(), Contains(HasSubstr("boom")));
}

} // namespace
} // namespace Lumio::Sdk::Engine
