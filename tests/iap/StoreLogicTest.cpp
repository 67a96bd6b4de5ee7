#include "tests/support/MountedService.h"

#include <korin/api/v1/Order.h>
#include <korin/common/DozurOvozaSdkUtil.h>
#include <korin/iap/dialogs/toolkit/LogoManager.h>
#include <korin/iap/state/DozurOvozaIapUtil.h>
#include <korin/iap/state/StoreLogicUtil.h>
#include <korin/iap/store/StoreLogic.h>

#include <gmock/gmock.h>

namespace Korin::Games::Sdk::Engine::Purchasing {
namespace {

using Host::Purchasing::EntitlementStatus;
using Host::Purchasing::ProductDefinition;
using Host::Purchasing::ProductType;
using Sandbox::Fault;
using testing::ElementsAre;

struct StoreLogicTest : testing::Test, Testing::MemoryGame {
    StoreLogicTest() {
        DozurOvozaSdkUtil::SetApiToken(Service.Credentials.ApiKey);
        DozurOvozaSdkUtil::SetOpenId(Service.Credentials.OpenId);
        DozurOvozaSdkUtil::SetAccessToken(Service.Credentials.AccessToken);

        const auto noteFailure = [this](const auto& info) {
            Heard.push_back("failed: " + Host::OrEmpty(info.Message));
        };
        const auto noteCount = [this](const auto& info) { Heard.push_back(std::to_string(info.Products.size())); };
        Connecting.SetInitializeSuccessCallback([this] { Heard.emplace_back("connected"); });
        Connecting.SetInitializeFailerCallback(noteFailure);
        Products.SetProductsFetchSuccessCallback(noteCount);
        Products.SetProductFetchedFailedCallback(noteFailure);
        Purchases.SetPurchaseFetchSuccessCallback(noteCount);
        Purchases.SetPurchaseFetchFailureCallback(noteFailure);
        Finishing.SetFinishTransactionSuccessCallback([this](const auto&) { Heard.emplace_back("finished"); });
        Finishing.SetFinishTransactionFailureCallback(
            [this](const auto&, auto, auto) { Heard.emplace_back("refused"); });
    }

    /// Lets the operation run out, and gives all that it reported.
    std::vector<std::string> Outcomes() {
        RunFrames(60);
        return std::exchange(Heard, {});
    }

    auto RequestsTo(std::string_view path) const {
        return std::ranges::count_if(Http->Requests, [path](const auto& sent) { return sent.Url.ends_with(path); });
    }

    void PayFor(const ProductDefinition& item) {
        const auto ignore = [](const auto&...) {};
        Tessera::Api::Version1::Order::CreateOrder("ja-JP", item.Id, 1, "{}").Request(ignore, ignore, ignore);
        RunFrames(5);
        Tessera::Api::Version1::Receipt::CreateReceipt(Service.Orders.at(0).Id, "", "").Request(ignore, ignore, ignore);
        RunFrames(5);
    }

    Testing::MountedService Service{*this};
    std::vector<std::string> Heard;
    StoreInitializeLogic Connecting;
    StoreProductsFetchLogic Products;
    StorePurchaseFetchLogic Purchases;
    StoreFinishTransactionLogic Finishing;
    const ProductDefinition Gems{"gems_100", ProductType::Consumable};
    const ProductDefinition Pass{"pass_plain", ProductType::Subscription};
};

TEST_F(StoreLogicTest, ConnectingGivesUpAfterThreeRetriesAndThenLearnsTheAudience) {
    Service.Player.IsAdult = true;
    Service.Faults.Add("GET", "/v2/sdk/initialize", Fault::LostBeforeEffect(), 4);
    Connecting.InitializeSdk(0);
    EXPECT_THAT(Outcomes(), ElementsAre("failed: Connection"));
    EXPECT_EQ(RequestsTo("/v2/sdk/initialize"), 4);
    EXPECT_EQ(StoreLogicUtil::Error()->GetErrorCode(), 300);

    Connecting.InitializeSdk(0);
    EXPECT_THAT(Outcomes(), ElementsAre("connected"));
    EXPECT_EQ(DozurOvozaIapUtil::GamesId(), "1001");
    EXPECT_EQ(Tessera::Ui::LogoManager::Get(), Tessera::Ui::LogoManager::Load(true));
}

TEST_F(StoreLogicTest, ProductsComeInBatchesOfAHundred) {
    std::vector wanted{Pass};
    for (int i = 0; i < 250; ++i) {
        wanted.emplace_back("item_" + std::to_string(i), ProductType::Consumable);
        Service.Catalogue.Items.push_back({wanted.back().Id, "Item", 10});
    }
    Service.Faults.Add("POST", "/v1/batch/skus", Fault::LostAfterEffect());

    Products.ProductsFetch(wanted);

    EXPECT_THAT(Outcomes(), ElementsAre("251"));
    EXPECT_EQ(RequestsTo("/v1/batch/skus"), 4);
}

TEST_F(StoreLogicTest, EachFailureIsReportedOnceWithItsCode) {
    const std::vector<std::tuple<std::string, Fault, std::int32_t, Host::Text>> cases = {
        {"/v1/batch/skus", Fault::V1Error(400, "500435"), 500435, std::nullopt},
        {"/v1/batch/skus", Fault::Status(500, "<html>"), 100, std::nullopt},
        {"/v1/batch/skus", Fault::Maintenance(), 503, std::nullopt},
        {"/v2/products/search", Fault::V2Error(422, "E-1"), -1, "E-1"},
        {"/v2/products/search", Fault::Garbage("null"), 200, std::nullopt},
    };
    for (const auto& [path, fault, code, subscriptionCode] : cases) {
        Service.Faults.Add("POST", path, fault);
        Products.ProductsFetch({Gems, Pass});
        EXPECT_THAT(Outcomes(), ElementsAre(testing::StartsWith("failed")));
        EXPECT_EQ(StoreLogicUtil::Error()->GetErrorCode(), code);
        EXPECT_EQ(StoreLogicUtil::Error()->GetSubscriptionExtendErrorCode(), subscriptionCode);
    }
}

TEST_F(StoreLogicTest, APaidItemIsRestoredAndConsumedByItsOwnTransactionOnly) {
    PayFor(Gems);
    Products.ProductsFetch({Gems, Pass});
    Outcomes();
    Purchases.PurchasesFetch(std::vector{Gems, Pass});
    EXPECT_THAT(Outcomes(), ElementsAre("2"));
    EXPECT_EQ(StoreLogicUtil::CheckEntitlement(Gems), EntitlementStatus::EntitledUntilConsumed);

    Finishing.FinishTransaction(Gems, "another", 0);
    EXPECT_THAT(Outcomes(), ElementsAre("refused"));
    EXPECT_EQ(StoreLogicUtil::Error()->GetErrorCode(), 400);

    Finishing.FinishTransaction(Gems, StoreLogicUtil::TryGetReceipt(Gems.Id).value().TransactionId, 0);
    EXPECT_THAT(Outcomes(), ElementsAre("finished"));
    EXPECT_TRUE(Service.Receipts.at(0).IsConsumed);
    EXPECT_EQ(StoreLogicUtil::CheckEntitlement(Gems), EntitlementStatus::NotEntitled);
}

} // namespace
} // namespace Korin::Games::Sdk::Engine::Purchasing
