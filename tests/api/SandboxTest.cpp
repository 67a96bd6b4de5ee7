#include "tests/api/ServiceCalls.h"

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

#include <gmock/gmock.h>

// The client and the sandbox service share no code, so each of them checks the other's keys here.
namespace Korin::Games::Sdk::Tessera::Api {
namespace {

namespace V1 = Version1;
namespace V2 = Version2;
using Testing::AnswerTo;

class AgainstTheSandbox : public Testing::MemoryGame, public testing::Test {
public:
    AgainstTheSandbox() {
        Testing::SignInTo(*this, Service);
        Http->Server = [this](const auto& request) { return Service.Handle(request); };
    }

    void TearDown() override {
        RunFrames(3);
        EXPECT_THAT(Errors(), testing::IsEmpty()) << "a refused usage record is logged";
    }

    Sandbox::PaymentService Service;
};

TEST_F(AgainstTheSandbox, ThePlayerIsKnown) {
    Service.Player.HasCard = true;
    const auto sdk = AnswerTo(*this, V2::InitializeSdk()).value();
    EXPECT_EQ(sdk.ApplicationId, Service.ApplicationId);
    EXPECT_EQ(sdk.PointChargeUrl, Sandbox::PointChargeUrl());
    EXPECT_TRUE(AnswerTo(*this, V2::Credit::CheckCreditAvailability()).value().Body.value().HasCredit);
    EXPECT_EQ(AnswerTo(*this, V1::UserInfo::GetUserInfo(Service.Credentials.OnetimeToken)).OpenId,
              Service.Credentials.OpenId);
    AnswerTo(*this, V1::ClientAccess(sdk.ApplicationId, sdk.GamesId));
}

TEST_F(AgainstTheSandbox, AnItemIsBoughtWithACoupon) {
    const auto sku = AnswerTo(*this, V1::Product::GetProduct("ja-JP", {"gems_550"})).FindSku("gems_550").value();
    EXPECT_EQ(sku.PriceAmountMicros, 600'000'000);
    const V1::Order::CreateOrder create("ja-JP", sku.StoreSpecificId, 1, "payload");
    const auto unwanted = AnswerTo(*this, create).OrderId;
    EXPECT_EQ(AnswerTo(*this, V1::Order::CancelOrder(unwanted)).OrderId, unwanted);

    const auto order = AnswerTo(*this, create);
    const auto coupons = AnswerTo(*this, V1::Coupon::GetAvailableCoupons(order.OrderId)).value();
    const auto coupon = FindFirst(coupons.Coupons, [](const auto& entry) { return entry.Id == "welcome"; }).value();
    EXPECT_EQ(coupon.Discount.value().DiscountedAmount, 500);
    EXPECT_EQ(AnswerTo(*this, V1::Orders::RankPointConfirm(500)).LaurelRank.value().CurrentRankName,
              Service.Player.RankName);

    const auto info = AnswerTo(*this, V1::Receipt::CreateReceipt(order.OrderId, coupon.Id, "")).ReceiptInfo.value();
    EXPECT_EQ(info.BillingAmount, 500);
    EXPECT_EQ(info.DeveloperPayload, "payload");
    EXPECT_EQ(AnswerTo(*this, V1::User::GetPointBalance()).PointBalance, 4500);
    EXPECT_EQ(AnswerTo(*this, V1::Receipt::GetReceiptList()).ReceiptInfoList.value().at(0).OrderId, order.OrderId);
    AnswerTo(*this, V1::Receipt::DeleteReceipt(info.PurchaseToken));
    EXPECT_TRUE(Service.Receipts.at(0).IsConsumed);
}

TEST_F(AgainstTheSandbox, APlanIsSubscribedTo) {
    const auto found = AnswerTo(*this, V2::Product::SearchProduct("ja-JP", {{"pass_intro", "subs"}})).value();
    const auto product = found.Body.value().FindProduct("pass_intro").value();
    const auto offer = product.PrimarySubscriptionOffer().value();
    EXPECT_EQ(offer.FirstTimeOfferPricingPhase().value().PriceAmountMicros, 100'000'000);

    const V2::Order::Model::OrderProduct wanted(product, offer.OfferToken, Engine::Purchasing::PaymentType::KorinPoint,
                                                "payload", "ja-JP");
    const V2::Order::CreateOrder create({.Products = {wanted}});
    AnswerTo(*this, V2::Order::DeleteOrder("ja-JP", AnswerTo(*this, create).value().Body.value().OrderId));
    EXPECT_EQ(Service.Orders.at(0).State, Sandbox::OrderState::Cancelled);

    const auto order = AnswerTo(*this, create).value().Body.value();
    EXPECT_GT(order.Products.value().at(0).value().NextBillingTime, 0);
    EXPECT_EQ(AnswerTo(*this, V2::Receipt::CreateReceipt(order.OrderId, "ja-JP")).value().Body.value().PurchaseState,
              1);
    const auto receipts = AnswerTo(*this, V2::Receipt::GetReceipt("ja-JP")).value().Body.value();
    EXPECT_EQ(receipts.FindReceiptFromProductId("pass_intro").value().OrderId, order.OrderId);
    EXPECT_EQ(Service.Ledger.at(0).Amount, 100);
}

} // namespace
} // namespace Korin::Games::Sdk::Tessera::Api
