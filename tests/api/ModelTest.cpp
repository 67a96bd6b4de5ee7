#include "tests/api/ApiGame.h"

#include <korin/api/PurchaseEventModel.h>
#include <korin/api/v1/ErrorModel.h>
#include <korin/api/v1/Product.h>
#include <korin/api/v1/Receipt.h>
#include <korin/api/v2/Order.h>
#include <korin/api/v2/Product.h>
#include <korin/api/v2/Receipt.h>

namespace Korin::Games::Sdk::Tessera::Api {
namespace {

using Version2::Product::Model::DozurOvozaProduct;
using Version2::Product::Model::SubscriptionsOffer;
using Models = Testing::ApiGame;

TEST_F(Models, ThePrimaryOfferIsTheLastFirstTimeOfferOrElseTheFirstUsableOne) {
    const auto offer = [](const std::string& id, const std::string& tag) {
        return R"({"pricingPhases":[],"offerId":")" + id + R"(","offerTags":[null,")" + tag + R"("]})";
    };
    const std::vector<std::pair<Story, Host::Text>> cases{
        {{offer("a", "x"), offer("b", "freeTrial"), offer("c", "singlePayment")}, "c"},
        {{offer("a", "freeTrial"), offer("b", "x")}, "a"},
        {{"null", R"({"offerId":"a","offerTags":["freeTrial"]})", offer("b", "x"), offer("c", "x")}, "b"},
        {{}, std::nullopt},
    };
    for (const auto& [offers, expected] : cases) {
        const auto text = R"({"subscriptionsOffers":[)" + Host::Join(offers, ",") + "]}";
        const auto primary = JsonUtility::Deserialize<DozurOvozaProduct>(text).PrimarySubscriptionOffer();
        EXPECT_EQ(primary ? primary->OfferId : std::nullopt, expected) << text;
    }
}

TEST_F(Models, AnOfferHasAFirstTimePhaseOnlyWhenItIsTagged) {
    auto offer = JsonUtility::Deserialize<SubscriptionsOffer>(R"({"offerTags":["singlePayment"],"pricingPhases":[null,
        {"recurrenceMode":2,"billingCycleCount":1,"priceAmountMicros":1},
        {"recurrenceMode":2,"billingCycleCount":3,"priceAmountMicros":2}]})");
    EXPECT_FALSE(offer.IsFreeTrialOfferExists());
    EXPECT_EQ(offer.FirstTimeOfferPricingPhase().value().PriceAmountMicros, 1);

    offer.OfferTags.reset();
    EXPECT_FALSE(offer.FirstTimeOfferPricingPhase());
    EXPECT_EQ(offer.GeneralPricingPhases().value().PriceAmountMicros, 2);
}

TEST_F(Models, AnOrderNamesItsPaymentTypeByTheServicesWordOrNotAtAll) {
    using Engine::Purchasing::PaymentType;
    const std::pair<PaymentType, Host::Text> cases[] = {
        {PaymentType::KorinPoint, "korinpoint"}, {PaymentType::CreditCard, "credit"}, {PaymentType{5}, std::nullopt}};
    for (const auto& [type, sent] : cases) {
        EXPECT_EQ(Version2::Order::Model::OrderProduct(std::nullopt, "offer", type, "", "ja-JP").PayType, sent);
    }
}

TEST_F(Models, ALookupFindsTheFirstMatchAndSkipsAbsentEntries) {
    const auto skus = JsonUtility::Deserialize<Version1::Product::Model::StockKeepingUnitListModel>(
        R"({"skus":[{"productId":"x","title":"first"},{"productId":"x"}]})");
    EXPECT_EQ(skus.FindSku("x").value().Title, "first");
    EXPECT_FALSE(skus.FindSku("y"));

    const auto products =
        JsonUtility::Deserialize<Version2::Product::Model::ProductList>(R"({"products":[null,{},{"productId":"x"}]})");
    EXPECT_TRUE(products.FindProduct("x"));
    EXPECT_FALSE(products.FindProduct(std::nullopt));

    const auto receipts = JsonUtility::Deserialize<Version2::Receipt::Model::ReceiptList>(
        R"({"receipts":[null,{"products":[]},{"products":[null]},{"products":[{"productId":"x"},{"productId":"y"}]}]})");
    EXPECT_TRUE(receipts.FindReceiptFromProductId("x"));
    EXPECT_FALSE(receipts.FindReceiptFromProductId("y"));
    EXPECT_FALSE(receipts.FindReceiptFromProductId(std::nullopt));
}

TEST_F(Models, ReceiptListsArePairedAsFarAsBothGo) {
    Version1::Receipt::Model::ReceiptList list;
    list.InappPurchaseDataList = {{R"({"orderId":"a"})", R"({"purchaseTime":1706670000000})"}};
    EXPECT_FALSE(list.ConvertToReceiptModelArray());

    list.InappDataSignatureList = {{"first", "second", "surplus"}};
    const auto receipts = list.ConvertToReceiptModelArray().value();
    ASSERT_EQ(receipts.size(), 2U);
    EXPECT_EQ(receipts[1].InappDataSignature, "second");
    EXPECT_EQ(receipts[1].ReceiptInfo.value().PurchaseTime, 1'706'670'000'000);
    EXPECT_EQ(Errors().size(), 1U);

    list.InappDataSignatureList->resize(1);
    EXPECT_EQ(list.ConvertToReceiptModelArray().value().size(), 1U);
    list.InappPurchaseDataList.reset();
    EXPECT_EQ(list.ConvertToReceiptModelArray().value().size(), 0U);
}

TEST_F(Models, TheUnifiedReceiptCarriesTheSignedDataAndNotItsDecoding) {
    const auto payload = JsonUtility::Serialize(Version1::Receipt::Model::PurchaseReceiptModel("{}", "s"));
    EXPECT_EQ(JsonUtility::Serialize(Engine::Purchasing::PurchaseEventModel("t", payload)),
              R"({"Payload":"{\"inappDataSignature\":\"s\",\"inappPurchaseData\":\"{}\"}",)"
              R"("Store":"DozurOvozaInAppPurchase","TransactionID":"t"})");
}

TEST_F(Models, ErrorBodiesOfBothVersionsAreRead) {
    using Version2::BaseResultModel;
    for (const auto& body : std::vector<Host::Text>{std::nullopt, "", "<html>", "null", R"({"status":"x"})"}) {
        EXPECT_FALSE(BaseResultModel::CreateInstance(body));
    }
    EXPECT_FALSE(BaseResultModel::CreateInstance(R"({"error":{}})").value().IsErrorOccurred());
    EXPECT_TRUE(BaseResultModel::CreateInstance(R"({"error":{"errorCode":"E-1"}})").value().IsErrorOccurred());

    const auto body = JsonUtility::Deserialize<Version1::Error::Model::ErrorModel>(
        R"({"error":{"code":402,"errors":[{"gwCode":"G-1"}]}})");
    EXPECT_EQ(body.Error.value().Details.value().at(0).value().GwCode, "G-1");
}

} // namespace
} // namespace Korin::Games::Sdk::Tessera::Api
