#include "tests/api/ApiGame.h"

#include <host/core/Crypto.h>
#include <korin/api/usage_log/UsageLogSender.h>

namespace Korin::Games::Sdk::Receipt::StoreWeb::Api::UsageLog {
namespace {

using testing::AllOf;
using testing::ElementsAre;
using testing::HasSubstr;
using UsageLogging = Testing::ApiGame;

struct UnreadableResponse : StoreWebResponse {
    Host::Task<> Parse(std::string) override { throw std::runtime_error("unreadable"); }
};

/// By default posts the message of test case 2 of RFC 4231.
class KnownMessageApi : public AbstractStoreWebApi<UnreadableResponse> {
public:
    explicit KnownMessageApi(const Net::Method& method = Net::Method::POST,
                             Host::Text body = "what do ya want for nothing?", Host::Text openId = "open",
                             Host::Text accessToken = "token", Net::RequestHeaders ownHeaders = {})
        : AbstractStoreWebApi(std::move(openId), std::move(accessToken)),
          _method(method),
          _body(std::move(body)),
          _ownHeaders(std::move(ownHeaders)) {}

    Host::Task<UnreadableResponse> ParseResponse(std::string) const override { co_return {}; }
    Host::Text ApiEndPoint() const override { return "/known"; }
    const Net::Method& GetHttpMethod() const override { return _method; }
    Net::RequestHeaders GetRequestHeaders() const override { return _ownHeaders; }
    Host::Text GetRequestBody() const override { return _body; }

private:
    const Net::Method& _method;
    Host::Text _body;
    Net::RequestHeaders _ownHeaders;
};

TEST_F(UsageLogging, AStoreWebCallIsSignedAndSurvivesAnUnreadableAnswer) {
    System->Assets["KORIN/Links/ProdLinks.json"] = R"([{"linkType":"DOMAIN_STORE_WEB_API","value":"a.test"},
                                                       {"linkType":"STORE_WEB_API_APP_KEY","value":"Jefe"}])";
    const auto call = KnownMessageApi().ExecuteAsync();
    RunFrames(3);

    EXPECT_EQ(
        Calls.at(0).Headers,
        (Host::Net::Headers{{"open-id", "open"},
                            {"Authorization", "Bearer token"},
                            {"STORE-API-AUTH-ID", "android_storesdk"},
                            {"STORE-API-AUTH-KEY", "5bdcc146bf60754e6a042426089575c75a003f089d2739839dec58b964ec3843"},
                            {"Content-Type", "application/json"}}));
    EXPECT_EQ(call.GetResult().HttpStatus(), 200);
    EXPECT_EQ(Host::MessageOf(call.GetResult().Error()), "unreadable");
    EXPECT_THAT(Errors(), ElementsAre("StoreWebApi.ExecuteAsync:parseError | unreadable, body={}"));
}

TEST_F(UsageLogging, OnlyABodyThatIsSentIsSignedAndTheSessionHeadersWin) {
    using Host::Net::Headers;
    const Net::RequestHeaders own{{"open-id", {"theirs"}}, {"Extra", {"x"}}};
    const Headers signedJson{{"open-id", "theirs"},
                             {"Extra", "x"},
                             {"STORE-API-AUTH-ID", "android_storesdk"},
                             {"STORE-API-AUTH-KEY", Host::HmacSha256Hex("placeholder-signing-key", "{}")},
                             {"Content-Type", "application/json"}};
    const struct {
        KnownMessageApi Call;
        Headers Sent;
    } cases[] = {
        {KnownMessageApi(Net::Method::GET, "{}", "open", "token", own),
         {{"open-id", "open"}, {"Extra", "x"}, {"Authorization", "Bearer token"}}},
        {KnownMessageApi(Net::Method::POST, std::nullopt, "", "", own), {{"open-id", "theirs"}, {"Extra", "x"}}},
        {KnownMessageApi(Net::Method::POST, "{}", std::nullopt, "", own), signedJson},
    };
    for (const auto& [call, sent] : cases) {
        Calls.clear();
        call.ExecuteAsync();
        RunFrames(3);
        EXPECT_EQ(Calls.at(0).Headers, sent);
    }
}

TEST_F(UsageLogging, AFailedStoreWebCallEndsWithARecordAndNoLogLine) {
    Answer = WebResponse::Answered(500, "no", {{"Retry-After", "1"}});
    const auto refused = KnownMessageApi().ExecuteAsync();
    RunFrames(3);
    Answer = WebResponse::Failed("lost");
    const auto lost = KnownMessageApi().ExecuteAsync();
    RunFrames(3);

    EXPECT_EQ(refused.GetResult().HttpStatus(), 500);
    EXPECT_EQ(refused.GetResult().ResponseHeaders(), (Host::Net::Headers{{"Retry-After", "1"}}));
    EXPECT_EQ(refused.GetResult().ApiErrorBody(), "no");
    EXPECT_FALSE(refused.GetResult().Error() || refused.GetResult().NetworkError());
    EXPECT_EQ(lost.GetResult().HttpStatus(), 0);
    EXPECT_FALSE(lost.GetResult().ResponseHeaders() || lost.GetResult().ApiErrorBody());
    EXPECT_FALSE(lost.GetResult().Error() || lost.GetResult().NetworkError());
    EXPECT_THAT(Errors(), testing::IsEmpty());
}

TEST_F(UsageLogging, ARecordDescribesTheInstallationAsFirstInitialised) {
    auto& sender = UsageLogSender::Instance();
    sender.Initialize("me", "1.5", true, std::nullopt);
    sender.Initialize("you", "9", false, "9");
    sender.UpdateAppId("42");
    sender.SendError("Init", "E1", "500", "raw",
                     {{"ver", "2"}, {"is_sandbox", "maybe"}, {"use_standalone_auth", "TRUE"}});
    sender.SendEvent(EventKind::MENU, EventName::MARLO_SUBSCRIPTION, "t");
    RunFrames(3);

    EXPECT_THAT(
        Records.at(0).Body.value(),
        AllOf(HasSubstr(R"("is_sandbox":true)"), HasSubstr(R"("receipt_sdk_ver":"2")"),
              HasSubstr(R"("use_standalone_auth":true,"user_uuid":"me","ver":"2"},)"
                        R"("error":{"error_number":"E1","http_status":"500","kind":"Init","raw_json":"raw"}})")));
    const auto& event = Records.at(1);
    EXPECT_EQ(event.Body, Host::ReplaceAll(
                              R"({"sdk_info":{"app_id":"42","auth_type":"Host","consumer_key":null,"environment":null,)"
                              R"("gameEngineVersion":"@","is_sandbox":true,"play_device":"android_app",)"
                              R"("receipt_sdk_type":"Host","receipt_sdk_ver":"1.5","type":"Host",)"
                              R"("use_standalone_auth":false,"user_uuid":"me","ver":"1.5"},)"
                              R"("event":{"kind":"MENU","name":"receipt_subscription","token":"t"}})",
                              "@", Host::EngineVersion));
    EXPECT_EQ(event.Headers.size(), 3U) << "a record carries no credentials";
    EXPECT_THAT(Warnings(), ElementsAre("UsageLogSender.Initialize | already initialized"));
}

TEST_F(UsageLogging, ARecordReplacesMalformedTextByTheWritersRule) {
    auto& sender = UsageLogSender::Instance();
    sender.SendError("Init", "E\xE3\x81", "500", "raw\xE3\x81\xFF");
    sender.SendEvent(EventKind::MENU, EventName::MARLO_SUBSCRIPTION, "t\xC0\xAF");
    RunFrames(3);

    ASSERT_EQ(Records.size(), 2U);
    EXPECT_THAT(Records.at(0).Body.value(),
                HasSubstr("\"error_number\":\"E\uFFFD\",\"http_status\":\"500\",\"kind\":\"Init\","
                          "\"raw_json\":\"raw\uFFFD\uFFFD\""));
    EXPECT_THAT(Records.at(1).Body.value(), HasSubstr("\"token\":\"t\uFFFD\""));
}

TEST_F(UsageLogging, ARecordThatFailsIsDroppedWithAtMostOneLogLine) {
    for (const auto& answer : {WebResponse::Failed("lost"), WebResponse::Answered(401, std::string(5000, 'x'))}) {
        UsageAnswer = answer;
        UsageLogSender::Instance().SendEvent(EventKind::PURCHASE, EventName::EXECUTE);
        RunFrames(5);
    }
    EXPECT_EQ(Records.size(), 2U);
    EXPECT_THAT(Errors(), ElementsAre("UsageLogSender.LogResponse:apiError | " + std::string(4096, 'x') +
                                      "...(truncated, total=5000)"));
}

TEST_F(UsageLogging, TheInstallationKeepsItsIdAcrossRuns) {
    const auto id = DozurOvozaLogUserId::GetUserIdForLog();
    Restart();
    EXPECT_EQ(id.size(), 36U);
    EXPECT_EQ(DozurOvozaLogUserId::GetUserIdForLog(), id);
}

} // namespace
} // namespace Korin::Games::Sdk::Receipt::StoreWeb::Api::UsageLog
