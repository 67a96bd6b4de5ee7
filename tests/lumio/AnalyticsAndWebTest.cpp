/*
 * Tests event uploads, the masking of developer keys in logs, web requests, deep-link tokens,
 * callbacks from the page script and the body of a payment request. The fixture adds a scene
 * object to the shared test game; requests are started through it and messages from the page are
 * addressed to it. A fake HTTP layer holds each request until the test answers it, and frames must
 * then run before the outcome and the log are checked. The masking, URL and payment body tests
 * call plain functions and need no game.
 */
#include "tests/lumio/LumioGame.h"

#include <host/core/MainThread.h>
#include <host/json/Json.h>
#include <lumio/core/Masking.h>
#include <lumio/web/APIUtil.h>
#include <lumio/web/JsLibCommunicate.h>
#include <lumio/web/PaymentRequestBody.h>
#include <lumio/web/URLUtility.h>

#include <chrono>

namespace Lumio::Sdk::Engine {
namespace {

using Host::Net::WebResponse;
using testing::Each;
using testing::ElementsAre;
using testing::HasSubstr;
using testing::Not;
using testing::StartsWith;

// The using-declarations make the event method callable from the tests and take over the base
// constructors.
struct Uploader : DataAnalyst::DataAnalystManager {
    using DataAnalystManager::CustomEventRecord;
    using DataAnalystManager::DataAnalystManager;
};

struct LumioWeb : Testing::LumioGame {
    // The object's name matters: PostMessage finds its target by "Page".
    WebGL::JsLibCommunicate& Behaviour = Host::Scene::Create("Page").Add<WebGL::JsLibCommunicate>();
};

TEST_F(LumioWeb, AGameEventThatFailsIsOnlyLogged) {
    // The failure is planted where the event fetches its Java manager; LevelAchieved must swallow
    // it and leave a single logged error.
    Sdk->On("getDataAnalystManager", [] { throw Host::Java::JavaError("gone"); });
    LumioSDK::DataAnalystManager().LevelAchieved(1, 2);
    EXPECT_THAT(Errors(), ElementsAre("Exception in levelAchievedEvent : gone"));
}

TEST_F(LumioWeb, ACustomEventIsUploadedWholeAndLoggedWithoutSecrets) {
    System->Device.IsDevelopmentBuild = true;
    Uploader uploader("svc", Behaviour.Object());
    uploader.Config().value().DevKey = "KEY";
    uploader.SetServiceToken("CREDENTIAL");
    uploader.SetUserSn("7");
    uploader.SetEventRecordDomainURL("https://events.test");
    uploader.CustomEventRecord("boss", "won");
    // The request is answered as failed before any frame runs, so the frames that follow process
    // both the upload and its failure.
    Http->Answer(0, WebResponse::Failed("offline"));
    RunFrames(2);

    const auto& request = Http->Requests.at(0);
    EXPECT_EQ(request.Method + " " + request.Url, "POST https://events.test/cps/track");
    EXPECT_EQ(request.Headers, (Host::Net::Headers{{"Authorization", "Bearer CREDENTIAL"},
                                                   {"Content-Type", "application/json; charset=UTF-8"}}));
    EXPECT_EQ(request.Timeout, Host::Seconds(30));
    // eventData and metaData are JSON texts placed inside JSON, which is why their quotes are
    // escaped. Values that were not set are written as null and not left out.
    EXPECT_EQ(request.Body,
              R"({"eventName":"boss","eventValue":"won",)"
              R"("eventData":"{\"platform\":null,\"serviceId\":\"svc\",\"channel\":null,\"usersn\":\"7\"}",)"
              R"("timestamp":1706670000000,"sdkVersion":null,"metaData":"{\"DevKey\":\"KEY\",)"
              R"(\"AppsflyerId\":null,\"AdvertisingId\":null,\"AppId\":\"test.game\",)"
              R"(\"AppVersionName\":\"1.2.3\"}"})");
    EXPECT_THAT(System->Logged().back(), StartsWith("Event sent : boss : {"));
    // The key and the credential did travel in the request above, yet no log line may show them.
    // The match is case-sensitive, so the field name DevKey does not trip the search for KEY.
    EXPECT_THAT(System->Logged(), Each(Not(testing::AnyOf(HasSubstr("KEY"), HasSubstr("CREDENTIAL")))));

    // With recording off the event is still logged, now without the "Event sent" prefix, and the
    // request count stays at 1.
    uploader.SetCustomEventRecordOn(false);
    uploader.CustomEventRecord("quiet", "");
    EXPECT_THAT(System->Logged().back(), StartsWith("quiet : {"));
    EXPECT_EQ(Http->Requests.size(), 1U);
}

TEST_F(LumioWeb, AnUploadWithNoHostBehaviourIsLoggedAndSkipped) {
    Uploader uploader(nullptr);
    uploader.SetEventRecordDomainURL("https://events.test");
    uploader.CustomEventRecord("boss", "won");
    // metaData is itself a JSON text, so a missing value appears as the string "null" in quotes.
    EXPECT_THAT(System->Logged(), testing::Contains(testing::EndsWith(R"("metaData":"null"})")));
    EXPECT_THAT(Warnings(), ElementsAre(HasSubstr("no host behaviour")));
    EXPECT_TRUE(Http->Requests.empty());
}

TEST(LumioMasking, HidesAllOfAnyDeveloperKeyAtAnyDepth) {
    using Object = Host::Dictionary<std::string>;
    // The keys are chosen to confuse a search for the closing quote: one is empty, one contains a
    // quote, one ends in a backslash and one mixes both.
    for (const std::string key : {"plain", "", "a\"b", "ends\\", "\\\"x\\\\"}) {
        auto secret = Host::Json::WriteGeneral(Object{{"DevKey", key}, {"next", "kept"}});
        auto masked = Host::Json::WriteGeneral(Object{{"DevKey", std::string(MaskedSecret)}, {"next", "kept"}});
        for (int depth = 0; depth < 3; ++depth) {
            // The expected text is built by writing the mask in place of the key, so the
            // comparison also proves that the neighbouring field and the escaping are untouched.
            EXPECT_EQ(MaskDevKey(secret), masked);
            // Each wrap escapes the previous text once more: a quote becomes \" at the first level
            // and \\\" at the second, and masking must follow it there.
            secret = Host::Json::WriteGeneral(Object{{"inner", secret}});
            masked = Host::Json::WriteGeneral(Object{{"inner", masked}});
        }
    }
    // A payment's body carries the key under another name.
    EXPECT_THAT(MaskDevKey(Host::Json::WriteFields(DataAnalyst::DataAnalystConfig{.DevKey = "secret"})),
                testing::Not(testing::HasSubstr("secret")));
}

TEST(LumioMasking, TakesTimeInProportionToTheText) {
    // The text alternates keys and values, and each value is the text "DevKey": half of it is to be masked.
    constexpr std::string_view piece = R"(DevKey":")";
    std::string crafted = "{\"";
    // Each piece is 9 characters, so the text holds about 1.1 million of them. A scan that started
    // over for each key would go far past the limit of two seconds.
    while (crafted.size() < 10'000'000) {
        crafted += piece;
    }
    const auto start = std::chrono::steady_clock::now();
    const auto masked = MaskDevKey(crafted);
    const std::chrono::duration<double> took = std::chrono::steady_clock::now() - start;
    EXPECT_LT(took.count(), 2.0);
    // A masked value must be stepped over whole. The DevKey used as a value is replaced, and the
    // next one is read as a key again.
    EXPECT_TRUE(masked.starts_with(R"({"DevKey":"********":"DevKey":"********":"DevKey":")"));
}

TEST_F(LumioWeb, ARequestReportsItsOutcomeAndDumpsItInADevelopmentBuild) {
    const auto get = [this](const WebResponse& response) {
        // The empty string before the callback results in a request without headers, which is
        // checked below.
        Util::APIUtil::Get("https://api.test/", "items", Util::APIUtil::Query{{"a", "1"}, {"b", "x y"}}, "", Note(),
                           Behaviour);
        Http->Answer(0, response);
        RunFrames(2);
    };
    get(WebResponse::Answered(200, "fine"));
    System->Device.IsDevelopmentBuild = true;
    get(WebResponse::Answered(404, "lost"));

    EXPECT_THAT(Outcomes, ElementsAre("ok", HasSubstr("404")));
    EXPECT_TRUE(Http->Requests.at(0).Headers.empty());
    // The first call ran outside a development build and left no line, so both entries belong to
    // the second. The space in "x y" is logged unescaped.
    EXPECT_THAT(System->Logged(), ElementsAre("[GET] https://api.test/items?a=1&b=x y\n",
                                              "Response Status Code:404\nError:HTTP status 404\n"));
}

TEST(LumioUrls, TokensComeFromWellFormedPiecesOfTheQuery) {
    namespace Urls = Util::URLUtility;
    const auto link = Urls::GetDeepLinkURL("test.game", "login");
    EXPECT_EQ(link, Urls::GetDeepLinkURL("test.game", "") + "/login");
    // %74 decodes to t, so the first piece is the token; its %20 becomes a space while + stays.
    // The piece without =, the empty piece and the one with two = are skipped. Were token=x=y
    // accepted, it would count as a duplicate name, which throws as shown below.
    EXPECT_EQ(Urls::GetAuthorizationToken(link + "?%74oken=a%20b+c&flag&&token=x=y#top"), "a b+c");
    EXPECT_EQ(Urls::GetAuthorizationToken(link + "?other=1"), "");
    EXPECT_EQ(Urls::GetAuthorizationToken(std::nullopt), "");
    EXPECT_THROW(Urls::GetAuthorizationToken(link + "?a=1&a=2"), Host::ArgumentError);
    // Text that is not a whole URL is an error, unlike a missing link, which gives an empty token.
    EXPECT_THROW(Urls::GetAuthorizationToken("token=1"), Host::ArgumentError);
}

TEST_F(LumioWeb, ThePageScriptReachesEachCallbackOnce) {
    Behaviour.SetUserTokenCallback([this](const Auth::LoginResult& result) {
        Note()(result);
        // Registering again from inside the callback must hold. If the slot were cleared after the
        // call instead of before it, this new callback would be lost.
        Behaviour.SetUserTokenCallback(Note());
    });
    Behaviour.SetRawResponseCallback(
        [this](const auto& response) { Outcomes.push_back(response.value().Data.value()); });
    Behaviour.SetPaymentFinishCallback([this] { Outcomes.emplace_back("finished"); });
    // The empty token uses up the first callback and gives the "invalid" outcome. "first" then
    // reaches the callback registered meanwhile and gives "ok", and "second" finds none.
    Host::PostMessage("Page", "GetUserTokenCallback", "");
    for (const auto* method : {"GetUserTokenCallback", "RawResponseCallback", "PaymentFinishCallback"}) {
        Host::PostMessage("Page", method, "first");
        Host::PostMessage("Page", method, "second");
    }
    RunFrames();
    EXPECT_THAT(Outcomes, ElementsAre("The authentication is invalid.", "ok", "first", "finished"));
}

// The page receives hideLogo as a string, not a boolean, and the item's unset image and
// description as empty strings. Only the start is compared, as the analytics part has further
// fields.
TEST(LumioPaymentRequestBody, CarriesThePurchaseToThePage) {
    const Payment::PaymentData data("order", "back", "hi", Payment::PaymentItem{"id", "name", 0.5, 2}, "USD");
    const Payment::PaymentRequestBody body(data, DataAnalyst::DataAnalystConfig{"key"}, "m", "s", "src", "med", "app",
                                           true, "1");
    EXPECT_THAT(
        Host::Json::WriteFields(body),
        StartsWith(R"({"orderId":"order","callbackUrl":"back","message":"hi","currency":"USD","merchantId":"m",)"
                   R"("serviceId":"s","utm_source":"src","utm_medium":"med","applicationUrl":"app",)"
                   R"("hideLogo":"true","sdkVersion":"1","item":{"itemId":"id","itemName":"name",)"
                   R"("unitPrice":0.5,"quantity":2,"imageUrl":"","description":""},)"
                   R"("dataAnalystConfig":{"appsflyerDevKey":"key",)"));
}

} // namespace
} // namespace Lumio::Sdk::Engine
