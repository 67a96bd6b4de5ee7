#include "tests/support/MountedService.h"

#include <host/core/Crypto.h>
#include <host/core/Format.h>

#include <gmock/gmock.h>

namespace Sandbox {
namespace {

using Host::Net::WebRequest;
using Host::Net::WebResult;
using testing::ElementsAre;
using testing::FieldsAre;
using testing::HasSubstr;
using testing::IsEmpty;
using testing::Not;

WebRequest With(WebRequest request, std::string_view header, std::string value) {
    request.Headers.Set(header, std::move(value));
    return request;
}

class PaymentServiceTest : public testing::Test, public Testing::MemoryGame {
protected:
    WebRequest Request(std::string method, const std::string& path, Host::Text body = {}) const {
        return {.Url = "https://sbx-ae.korin.test" + path,
                .Method = std::move(method),
                .Headers = {{"X-DOZUROVOZA-API-KEY", Service.Credentials.ApiKey},
                            {"X-DOZUROVOZA-OPEN-ID", Service.Credentials.OpenId},
                            {"X-DOZUROVOZA-ACCESS-TOKEN", Service.Credentials.AccessToken},
                            {"Content-Type", "application/json"}},
                .Body = std::move(body)};
    }

    Host::Net::WebResponse Send(std::string method, const std::string& path, Host::Text body = {}) {
        return Service.Handle(Request(std::move(method), path, std::move(body)));
    }

    std::string OrderItem(std::string_view id) {
        Send("POST", "/v1/orders",
             Host::Format(R"({{"developerPayload":null,"locale":"ja-JP","productId":"{0}","quantity":1}})", id));
        return Service.Orders.at(Service.Orders.size() - 1).Id;
    }

    Host::Net::WebResponse PayItem(std::string_view order, std::string_view coupon = "") {
        return Send("POST", "/v1/receipts",
                    Host::Format(R"({{"couponId":"{0}","orderId":"{1}","userDevice":""}})", coupon, order));
    }

    Host::Net::WebResponse OrderPlan(std::string_view id, std::string_view payType) {
        return Send("POST", "/v2/orders",
                    Host::Format(R"({{"products":[{{"developerPayload":null,"locale":"ja-JP","payType":"{1}",)"
                                 R"("offerToken":"offer-of-{0}","product":{{"productId":"{0}"}}}}]}})",
                                 id, payType));
    }

    Host::Net::WebResponse PayLastPlan() {
        const auto& order = Service.Orders.at(Service.Orders.size() - 1);
        return Send("POST", "/v2/receipts", Host::Format(R"({{"locale":"ja-JP","orderId":"{0}"}})", order.Id));
    }

    Testing::MountedService Service{*this};
};

TEST_F(PaymentServiceTest, RefusesWhatTheClientMustNotSend) {
    const auto balance = Request("GET", "/v1/users/point-balance");
    const auto card = Request("GET", "/v2/credits/has");
    const std::vector<std::tuple<WebRequest, int, std::string>> cases{
        {balance, 200, R"("pointBalance":5000)"},
        {With(balance, "X-DOZUROVOZA-API-KEY", "other"), 401, R"("gwCode":"300003")"},
        {With(balance, "X-DOZUROVOZA-OPEN-ID", ""), 401, R"("gwCode":"300001")"},
        {With(card, "X-DOZUROVOZA-ACCESS-TOKEN", "other"), 401, R"("errorCode":"300005")"},
        {Request("GET", "/v2/nothing"), 404, "errorCode"},
        {Request("GET", "/v1/orders"), 404, "gwCode"},
        {Request("POST", "/v1/orders/confirm", R"({"amount":1})"), 404, "gwCode"},
        {Request("POST", "/v1/orders", "\xFF"), 400, "gwCode"},
        {Request("POST", "/v1/batch/skus", R"({"locale":"ja-JP","productIds":[]})"), 400, "productId"},
        {Request("POST", "/v2/receipts", R"({"locale":"ja-JP","orderId":7})"), 400, "errorCode"},
        {Request("GET", "/v2/receipts/subscriptions"), 400, "locale"},
        {With(Request("DELETE", "/v1/receipts/x"), "Content-Type", "text/plain"), 415, "gwCode"},
        {{.Url = "https://elsewhere.test/v1/receipts"}, 0, ""}};
    for (const auto& [request, status, text] : cases) {
        const auto response = Service.Handle(request);
        EXPECT_EQ(response.Status, status) << request.Url;
        EXPECT_THAT(response.Body, HasSubstr(text)) << request.Url;
    }
}

TEST_F(PaymentServiceTest, TakesOnlyUsageRecordsSignedWithTheKeyOfItsLinkTable) {
    const std::string body = R"({"event":{"kind":"MENU","name":"EXECUTE"},"sdk_info":{}})";
    const auto statusWithKey = [&](std::string_view key) {
        const Host::Net::Headers headers{{"STORE-API-AUTH-ID", "android_storesdk"},
                                         {"STORE-API-AUTH-KEY", Host::HmacSha256Hex(key, body)},
                                         {"Content-Type", "application/json"}};
        return Service.Handle({"https://store.korin.test" + UsageLogPath(), "POST", headers, body}).Status;
    };
    EXPECT_EQ(statusWithKey("other"), 401);
    EXPECT_EQ(statusWithKey(Service.Credentials.SigningKey), 200);
    EXPECT_THAT(Service.Usage, ElementsAre(FieldsAre(false, "MENU", "EXECUTE", body)));
    EXPECT_THAT(System->ReadAsset(LinkTableAsset).value(), HasSubstr(Service.Credentials.SigningKey));
}

TEST_F(PaymentServiceTest, DebitsAnOrderOnceAtItsOwnPriceHoweverOftenItIsPaid) {
    const auto order = OrderItem("gems_550");
    Service.Catalogue.ItemById("gems_550").Price = 900;
    Service.Faults.Add("POST", "/v1/receipts", Fault::LostBeforeEffect());
    Service.Faults.Add("POST", "/v1/receipts", Fault::LostAfterEffect());

    EXPECT_EQ(PayItem(order, "rate_20").Result, WebResult::ConnectionError);
    EXPECT_THAT(Service.Ledger, IsEmpty());
    EXPECT_EQ(PayItem(order, "rate_20").Result, WebResult::ConnectionError);
    const auto token = Service.Receipts.at(0).Id;
    const auto receipt = PayItem(order, "rate_20").Body;
    EXPECT_THAT(receipt, HasSubstr(token));
    EXPECT_THAT(Send("GET", "/v1/receipts").Body, HasSubstr(token));

    EXPECT_EQ(Send("DELETE", "/v1/receipts/" + token).Status, 200);
    EXPECT_THAT(Send("GET", "/v1/receipts").Body, Not(HasSubstr(token)));
    EXPECT_EQ(PayItem(order).Body, receipt);
    EXPECT_THAT(Service.Ledger, ElementsAre(FieldsAre("gems_550", order, token, "rate_20", 480, PayMethod::ByPoints)));
    EXPECT_EQ(Service.Player.Balance, 4520);
}

/// A garbled answer still takes effect, and keeps the service's status: nothing on the way turns a refusal into a
/// success.
TEST_F(PaymentServiceTest, GarblesAnAnswerUnderTheServicesOwnStatus) {
    PayItem(OrderItem("gems_100"));
    const auto paid = "/v1/receipts/" + Service.Receipts.at(0).Id;
    for (const auto& [path, status] : {std::pair{paid, 200}, {paid, 404}, {std::string("/v1/receipts/unknown"), 404}}) {
        Service.Faults.Add("DELETE", path, Fault::Garbage("{}"));
        const auto response = Send("DELETE", path);
        EXPECT_EQ(response.Status, status) << path;
        EXPECT_EQ(response.Body, "{}") << path;
    }
    EXPECT_TRUE(Service.Receipts.at(0).IsConsumed);
}

TEST_F(PaymentServiceTest, TakesNothingForACancelledOrderAnUnusableCouponOrTooFewPoints) {
    const auto cancelled = OrderItem("gems_100");
    Send("DELETE", "/v1/orders/" + cancelled);
    EXPECT_EQ(PayItem(cancelled).Status, 409);
    for (const auto* coupon : {"expired", "big_300", "unknown"}) {
        EXPECT_EQ(PayItem(OrderItem("gems_100"), coupon).Status, 422) << coupon;
    }
    const auto dear = OrderItem("gems_12000");
    EXPECT_EQ(PayItem(dear, "welcome").Status, 422);
    EXPECT_THAT(Service.Ledger, IsEmpty());

    System->OpenUrl(PointChargeUrl());
    EXPECT_EQ(PayItem(dear, "welcome").Status, 200);
    EXPECT_EQ(PayItem(OrderItem("gems_100"), "welcome").Status, 422);
    EXPECT_EQ(Service.Player.Balance, 5100);
}

TEST_F(PaymentServiceTest, ChargesASubscriptionsFirstPeriodOnce) {
    OrderPlan("pass_intro", "credit");
    EXPECT_THAT(PayLastPlan().Body, HasSubstr("E-041-422-010"));
    System->OpenUrl(CardRegistrationUrl());
    const auto receipt = PayLastPlan().Body;
    EXPECT_THAT(receipt, HasSubstr(R"("products":[{"productId":"pass_intro"}])"));
    EXPECT_EQ(PayLastPlan().Body, receipt);
    EXPECT_THAT(OrderPlan("pass_intro", "korinpoint").Body, HasSubstr("E-042-422-004"));

    OrderPlan("pass_plain", "korinpoint");
    PayLastPlan();
    using testing::_;
    EXPECT_THAT(Service.Ledger, ElementsAre(FieldsAre("pass_intro", _, _, "", 100, PayMethod::ByCard),
                                            FieldsAre("pass_plain", _, _, "", 300, PayMethod::ByPoints)));
    EXPECT_EQ(Service.Player.Balance, 4700);
}

} // namespace
} // namespace Sandbox
