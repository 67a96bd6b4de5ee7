#include "tests/api/ApiGame.h"

#include <korin/api/v1/Coupon.h>
#include <korin/api/v1/Order.h>
#include <korin/api/v1/Product.h>
#include <korin/api/v1/RankPointConfirm.h>
#include <korin/api/v1/Receipt.h>
#include <korin/api/v1/User.h>
#include <korin/api/v2/Credit.h>
#include <korin/api/v2/InitializeSdk.h>
#include <korin/api/v2/Order.h>
#include <korin/api/v2/Receipt.h>

namespace Korin::Games::Sdk::Tessera::Api {
namespace {

namespace V1 = Version1;
namespace V2 = Version2;
using Host::Net::Headers;
using testing::_;
using testing::ElementsAre;
using testing::IsEmpty;
using testing::StartsWith;
using V1::User::GetPointBalance;

class Endpoints : public Testing::ApiGame {
public:
    /// "METHOD url body" of what the endpoint sends.
    std::string Sent(const auto& endpoint) {
        Call(endpoint);
        const auto& request = Calls.at(0);
        return request.Method + " " + request.Url + (request.Body ? " " + *request.Body : "");
    }

    void Expect(const auto& endpoint, const std::string& kind, const Headers& headers, const std::string& sent) {
        SCOPED_TRACE(kind);
        Answer = WebResponse::Answered(500, "no");
        EXPECT_EQ(Sent(endpoint), sent);
        EXPECT_EQ(Calls.at(0).Headers, headers);
        EXPECT_THAT(Usage(), ElementsAre(kind + " EXECUTE", kind + "_API_ERROR 500 no"));
    }
};

TEST_F(Endpoints, EachSendsItsOwnRequest) {
    const Headers get{
        {"X-DOZUROVOZA-API-KEY", "key"}, {"X-DOZUROVOZA-OPEN-ID", "open"}, {"X-DOZUROVOZA-ACCESS-TOKEN", "token"}};
    const Headers keyOnly{{"X-DOZUROVOZA-API-KEY", "key"}, {"Content-Type", "application/json"}};
    auto json = get;
    json.Set("Content-Type", "application/json");

    Expect(
        V1::Order::CreateOrder("ja-JP", "gem", 1, std::nullopt), "CREATE_ORDER", json,
        R"(POST https://ae.korin.test/v1/orders {"developerPayload":null,"locale":"ja-JP","productId":"gem","quantity":1})");
    Expect(V1::Order::CancelOrder("o-1"), "CANCEL_ORDER", json, "DELETE https://ae.korin.test/v1/orders/o-1");
    Expect(V1::Coupon::GetAvailableCoupons("o-1"), "GET_AVAILABLE_COUPONS", json,
           "POST https://ae.korin.test/v1/orders/o-1/available-coupons");
    Expect(GetPointBalance(), "GET_POINT_BALANCE", get, "GET https://ae.korin.test/v1/users/point-balance");
    Expect(V1::Orders::RankPointConfirm(5'000'000'000), "RANK_POINT_CONFIRM", json,
           R"(POST https://bs.korin.general.test/v1/orders/confirm {"amount":5000000000})");
    Expect(V1::UserInfo::GetUserInfo("once"), "GET_USER_INFO", {},
           "GET https://ae.korin.test/ensure-user/onetime-token/user-info?onetimeToken=once");
    Expect(V1::ClientAccess(7, 42), "CLIENT_ACCESS", {},
           "GET https://access.korin.test/client_access.php?user_id=42&app_id=7&device=pc&service_type=client");
    Expect(V1::Receipt::CreateReceipt("o-1", "c-1", ""), "CREATE_RECEIPT", json,
           R"(POST https://ae.korin.test/v1/receipts {"couponId":"c-1","orderId":"o-1","userDevice":""})");
    Expect(V1::Receipt::DeleteReceipt("t-1"), "DELETE_RECEIPT", json, "DELETE https://ae.korin.test/v1/receipts/t-1");
    Expect(V1::Receipt::GetReceiptList(), "GET_RECEIPT_LIST", get, "GET https://ae.korin.test/v1/receipts");
    Expect(V1::Product::GetProduct("ja-JP", {"a", "b"}), "GET_PRODUCT", keyOnly,
           R"(POST https://ae.korin.test/v1/batch/skus {"locale":"ja-JP","productId":["a","b"]})");

    Expect(V2::InitializeSdk(), "INITIALIZE_SDK", get, "GET https://ae.korin.test/v2/sdk/initialize");
    Expect(
        V2::Product::SearchProduct("ja-JP", {{"pass", "subs"}}), "SEARCH_PRODUCT", json,
        R"(POST https://ae.korin.test/v2/products/search {"locale":"ja-JP","products":[{"productId":"pass","productType":"subs"}]})");
    const V2::Order::Model::OrderProduct product(V2::Product::Model::DozurOvozaProduct{.ProductId = "pass"}, "offer",
                                                 Engine::Purchasing::PaymentType::CreditCard, "a/b", "ja-JP");
    Expect(V2::Order::CreateOrder({.Products = {product}}), "CREATE_ORDER", json,
           R"(POST https://ae.korin.test/v2/orders {"products":[{"developerPayload":"a\/b","locale":"ja-JP",)"
           R"("nextBillingTime":0,"offerToken":"offer","payType":"credit","product":{"description":null,"name":null,)"
           R"("oneTimePurchaseOffer":null,"productId":"pass","productType":null,"subscriptionsOffers":null,)"
           R"("title":null}}]})");
    Expect(V2::Order::DeleteOrder("ja-JP", "o-2"), "DELETE_ORDER", json,
           "DELETE https://ae.korin.test/v2/orders/o-2?locale=ja-JP");
    Expect(V2::Credit::CheckCreditAvailability(), "CHECK_CREDIT_AVAILABILITY", get,
           "GET https://ae.korin.test/v2/credits/has");
    Expect(V2::Receipt::CreateReceipt("o-2", "ja-JP"), "CREATE_RECEIPT", json,
           R"(POST https://ae.korin.test/v2/receipts {"externalPurchaseToken":null,"locale":"ja-JP","orderId":"o-2"})");
    Expect(V2::Receipt::GetReceipt("ja-JP"), "GET_RECEIPT", get,
           "GET https://ae.korin.test/v2/receipts/subscriptions?locale=ja-JP");
}

TEST_F(Endpoints, AValueCannotLeadToAnotherResource) {
    const std::string v1 = "https://ae.korin.test/v1/";
    const std::string v2 = "https://ae.korin.test/v2/";
    EXPECT_EQ(Sent(V1::Order::CancelOrder("../receipts/t?#%")), "DELETE " + v1 + "orders/..%2Freceipts%2Ft%3F%23%25");
    EXPECT_EQ(Sent(V1::Order::CancelOrder("..;")), "DELETE " + v1 + "orders/..%3B");
    EXPECT_EQ(Sent(V1::Receipt::DeleteReceipt("t;x=1")), "DELETE " + v1 + "receipts/t%3Bx=1");
    EXPECT_EQ(Sent(V1::Receipt::DeleteReceipt("a é\n+=.")), "DELETE " + v1 + "receipts/a%20%C3%A9%0A+=.");
    EXPECT_EQ(Sent(V1::Coupon::GetAvailableCoupons("..")), "POST " + v1 + "orders/%252E%252E/available-coupons");
    EXPECT_EQ(Sent(V2::Order::DeleteOrder("a&b+", ".")), "DELETE " + v2 + "orders/%252E?locale=a%26b%2B");
    EXPECT_EQ(Sent(V2::Order::DeleteOrder(std::nullopt, "o")), "DELETE " + v2 + "orders/o");
    EXPECT_EQ(Sent(V2::Receipt::GetReceipt("#")), "GET " + v2 + "receipts/subscriptions?locale=%23");
    EXPECT_THAT(Sent(V1::UserInfo::GetUserInfo("a&b")), testing::EndsWith("?onetimeToken=a%26b"));
    EXPECT_THAT(Sent(V1::UserInfo::GetUserInfo("a;b=c")), testing::EndsWith("?onetimeToken=a%3Bb=c"));
}

TEST_F(Endpoints, AnEmptyIdInThePathIsRefusedWithNothingSent) {
    const std::string message = R"({"message": "An id in the path of the request is empty."})";
    const auto expectRefused = [&](const auto& endpoint, const std::string& kind) {
        SCOPED_TRACE(kind);
        EXPECT_THAT(Call(endpoint), ElementsAre("failed 0 " + message));
        EXPECT_TRUE(Calls.empty()) << "nothing was sent";
        // No status came, so the record has none.
        EXPECT_THAT(Usage(), ElementsAre(kind + " EXECUTE", kind + "_API_ERROR " + message));
    };
    expectRefused(V1::Order::CancelOrder(std::nullopt), "CANCEL_ORDER");
    expectRefused(V1::Order::CancelOrder(""), "CANCEL_ORDER");
    expectRefused(V1::Coupon::GetAvailableCoupons(""), "GET_AVAILABLE_COUPONS");
    expectRefused(V1::Receipt::DeleteReceipt(std::nullopt), "DELETE_RECEIPT");
    expectRefused(V2::Order::DeleteOrder("ja-JP", ""), "DELETE_ORDER");
    expectRefused(V2::Order::DeleteOrder(std::nullopt, std::nullopt), "DELETE_ORDER");
}

TEST_F(Endpoints, TheSessionIsCopiedAtConstructionExceptForTheAudience) {
    Session::SetSandbox(true);
    Session::SetApiToken("");
    const GetPointBalance balance;
    const V1::Orders::RankPointConfirm rank(1);
    Session::SetSandbox(false);
    Session::SetOpenId("other");
    Session::SetAdult(true);

    EXPECT_THAT(Sent(rank), StartsWith("POST https://sbx-bs.korin.adult.test/"));
    EXPECT_THAT(Sent(balance), StartsWith("GET https://sbx-ae.korin.test/"));
    EXPECT_EQ(Calls.at(0).Headers, (Headers{{"X-DOZUROVOZA-OPEN-ID", "open"}, {"X-DOZUROVOZA-ACCESS-TOKEN", "token"}}));
}

TEST_F(Endpoints, AMissingDomainIsANetworkErrorWithNothingSent) {
    System->Assets["KORIN/Links/ProdLinks.json"] = "[]";
    EXPECT_THAT(Call(GetPointBalance()), ElementsAre("Connection"));
    EXPECT_THAT(Call(V1::Orders::RankPointConfirm(1)), ElementsAre("Connection"));
    EXPECT_THAT(Http->Requests, IsEmpty());
}

TEST_F(Endpoints, EachOutcomeHasItsCallbackAndItsUsageRecords) {
    const std::string execute = "GET_POINT_BALANCE EXECUTE";
    const std::string success = "GET_POINT_BALANCE SUCCESS";
    const std::string error = "GET_POINT_BALANCE_API_ERROR ";

    EXPECT_THAT(Call(GetPointBalance()), ElementsAre("ok 200"));
    EXPECT_THAT(Usage(), ElementsAre(execute, success));
    EXPECT_THAT(Call(V2::InitializeSdk()), ElementsAre("ok 200"));
    EXPECT_THAT(Usage(), ElementsAre("INITIALIZE_SDK EXECUTE"));

    Answer = WebResponse::Answered(503, "down\xFF");
    EXPECT_THAT(Call(GetPointBalance()), ElementsAre("failed 503 down\xFF"));
    EXPECT_THAT(Usage(), ElementsAre(execute, error + "503 down\uFFFD"));

    for (const auto result : {Host::Net::WebResult::ConnectionError, Host::Net::WebResult::DataProcessingError}) {
        Answer = WebResponse::Failed("lost", result);
        EXPECT_THAT(Call(GetPointBalance()), ElementsAre("Connection"));
        EXPECT_THAT(Usage(), ElementsAre(execute, error + R"({"message": ""})"));
    }

    Answer = WebResponse::Answered(200, "<html>");
    EXPECT_THAT(Call(GetPointBalance()), ElementsAre("Unknown"));
    EXPECT_THAT(Usage(), ElementsAre(execute, success, StartsWith(error + R"({"message": ")")));
}

TEST_F(Endpoints, AHandlerThatRaisesIsFollowedByAnUnknownError) {
    Story heard;
    GetPointBalance().Request([](const auto&...) { throw std::runtime_error("a \"bad\"\nday"); }, nullptr,
                              [&](const auto&, auto kind, const auto& error) {
                                  heard.push_back(NameOf(kind) + " " + Host::MessageOf(error));
                              });
    EXPECT_THAT(Http->Requests, IsEmpty()) << "nothing starts within the call";
    RunFrames(5);

    EXPECT_THAT(heard, ElementsAre("Unknown a \"bad\"\nday"));
    EXPECT_THAT(Usage(), ElementsAre(_, _, R"(GET_POINT_BALANCE_API_ERROR {"message": "a \"bad\"\nday"})"));
}

TEST_F(Endpoints, OnlySomeAnswersMayBeEmptyOrNull) {
    const auto heard = [this](const auto& endpoint, const char* body) {
        Answer = WebResponse::Answered(200, body);
        return Call(endpoint).at(0);
    };
    EXPECT_EQ(heard(V2::Order::DeleteOrder("ja-JP", "o"), ""), "ok 200");
    EXPECT_EQ(heard(V1::ClientAccess(1, 2), "GIF89a"), "ok 200");
    EXPECT_EQ(heard(V2::InitializeSdk(), "null"), "ok 200");
    EXPECT_EQ(heard(V2::InitializeSdk(), ""), "Unknown");
    EXPECT_EQ(heard(GetPointBalance(), "null"), "Unknown");
    EXPECT_EQ(heard(V1::Receipt::DeleteReceipt("t"), "{}"), "ok 200");
    EXPECT_EQ(heard(V1::Receipt::DeleteReceipt("t"), R"({"inappPurchaseData":"?"})"), "Unknown");
    EXPECT_EQ(heard(V1::Receipt::GetReceiptList(), R"({"inappPurchaseDataList":["{}",null]})"), "Unknown");
    EXPECT_EQ(heard(V2::Receipt::CreateReceipt("o", "ja-JP"), R"({"body":{"purchaseTime":3000000000}})"), "Unknown");
}

TEST_F(Endpoints, TheTransportJoinsHeaderValuesAndUploadsOnlyWhereTheMethodHasABody) {
    for (const auto* method : {&Method::DELETE, &Method::PUT}) {
        Net::HttpClientFactory::NewHttpClient()->Request(
            "https://a.test/", *method, {}, {{"Two", {"x", "y"}}, {"None", {}}}, nullptr, nullptr, nullptr, "body");
    }
    RunFrames(3);

    EXPECT_EQ(Calls.at(0).Headers, (Headers{{"Two", "x, y"}, {"None", ""}}));
    EXPECT_EQ(Calls.at(0).Body, std::nullopt);
    EXPECT_EQ(Calls.at(1).Body, "body");
    EXPECT_THAT(Errors(), IsEmpty());
}

} // namespace
} // namespace Korin::Games::Sdk::Tessera::Api
