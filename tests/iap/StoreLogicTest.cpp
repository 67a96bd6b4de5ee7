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
        Tessera::Api::Version1::Receipt::CreateReceipt(Service.Orders.back().Id, "", "")
            .Request(ignore, ignore, ignore);
        RunFrames(5);
    }

    /// The transaction of the receipt that is stored for the gems.
    Host::Text Stored() const { return StoreLogicUtil::TryGetReceipt(Gems.Id).value_or(StoredReceipt{}).TransactionId; }

    void FetchGems() {
        Products.ProductsFetch({Gems});
        Outcomes();
        Purchases.PurchasesFetch(std::vector{Gems});
        Outcomes();
    }

    /// Gives the transaction, once its receipt is stored.
    std::string BuyGems() {
        PayFor(Gems);
        FetchGems();
        return Stored().value();
    }

    /// A new session, as after a logout and a sign-in.
    void SignInAgain() {
        DozurOvozaIapUtil::Reset();
        Connecting.InitializeSdk(0);
        Outcomes();
    }

    std::vector<std::string> Finish(const std::string& transaction) {
        Finishing.FinishTransaction(Gems, transaction, 0);
        return Outcomes();
    }

    /// The service acts on the next request about receipts at once. Its answer arrives when the result is called.
    Host::Action<> HoldBackAnswer(const Host::Action<>& start) { return HoldBack(start, true); }

    /// The next request about receipts reaches the service only when the result is called, and is answered then.
    Host::Action<> HoldBackRequest(const Host::Action<>& start) { return HoldBack(start, false); }

    Host::Action<> HoldBack(const Host::Action<>& start, bool reachesServiceNow) {
        std::optional<Host::Net::WebResponse> answer;
        const auto server = Http->Server;
        Http->Server = [&](const auto& request) -> std::optional<Host::Net::WebResponse> {
            if (request.Url.find("/v1/receipts") == std::string::npos) {
                return server(request);
            }
            if (reachesServiceNow) {
                answer = server(request).value();
            }
            return std::nullopt;
        };
        start();
        RunFrames(5);
        Http->Server = server;
        const auto [request, deliver] = Http->Waiting.at(0);
        Http->Waiting.clear();
        return [server, request, deliver, answer] { deliver(answer ? *answer : server(request).value()); };
    }

    Host::Action<> SlowReceiptList() {
        return HoldBackAnswer([this] { Purchases.PurchasesFetch(std::vector{Gems}); });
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

TEST_F(StoreLogicTest, ADeleteWhoseAnswerWasLostStillFinishesThePurchase) {
    const auto transaction = BuyGems();
    Service.Faults.Add("DELETE", "/v1/receipts/*", Fault::LostAfterEffect());

    EXPECT_THAT(Finish(transaction), ElementsAre("finished"));
    EXPECT_EQ(Stored(), std::nullopt);
    EXPECT_EQ(StoreLogicUtil::Error(), nullptr);
}

TEST_F(StoreLogicTest, AFailedFinishKeepsTheReceiptForTheNextTry) {
    for (const auto& fault :
         {Fault::Garbage(), Fault::Status(404), Fault::V1Error(404, "500435"), Fault::V1Error(503, "500441")}) {
        const auto transaction = BuyGems();
        SCOPED_TRACE(transaction);
        Service.Faults.Add("DELETE", "/v1/receipts/*", fault);
        EXPECT_THAT(Finish(transaction), ElementsAre("refused"));
        EXPECT_EQ(Stored(), transaction);

        EXPECT_THAT(Finish(transaction), ElementsAre("finished"));
        EXPECT_EQ(Stored(), std::nullopt);
    }
}

TEST_F(StoreLogicTest, ASlowListCannotBringBackAConsumedReceipt) {
    const auto first = BuyGems();
    const auto lists = {SlowReceiptList(), SlowReceiptList()};
    Finish(first);

    for (const auto& deliverList : lists) {
        deliverList();
        EXPECT_THAT(Outcomes(), ElementsAre("1"));
        EXPECT_EQ(Stored(), std::nullopt);
        Finish(BuyGems()); // So the second list is two purchases behind.
    }
}

TEST_F(StoreLogicTest, ASlowFinishErasesOnlyItsOwnReceiptAndThatForGood) {
    const auto first = BuyGems();
    const auto deliverList = SlowReceiptList();
    const auto deliverFinish = HoldBackAnswer([&] { Finishing.FinishTransaction(Gems, first, 0); });
    const auto second = BuyGems();
    ASSERT_NE(second, first);

    deliverFinish();
    EXPECT_THAT(Outcomes(), ElementsAre("finished"));
    EXPECT_EQ(Stored(), second);

    deliverList();
    EXPECT_THAT(Outcomes(), ElementsAre("1"));
    EXPECT_EQ(Stored(), second);
}

TEST_F(StoreLogicTest, AReceiptThatALaterListLeavesOutStaysUntilItIsFinished) {
    const auto transaction = BuyGems();
    Service.Receipts.at(0).IsConsumed = true; // As by another device of the player.
    FetchGems();
    EXPECT_EQ(Stored(), transaction);
    EXPECT_EQ(StoreLogicUtil::CheckEntitlement(Gems), EntitlementStatus::EntitledUntilConsumed);

    EXPECT_THAT(Finish(transaction), ElementsAre("finished"));
    EXPECT_EQ(Stored(), std::nullopt);
}

TEST_F(StoreLogicTest, AReceiptThatAnotherPlayerCouldNotFindComesBackWithItsOwner) {
    const auto transaction = BuyGems();
    Service.Faults.Add("DELETE", "/v1/receipts/*", Fault::V1Error(404, "500441"));
    Finish(transaction);

    DozurOvozaIapUtil::Reset();
    Connecting.InitializeSdk(0);
    FetchGems();

    EXPECT_EQ(Stored(), transaction);
}

/// The session of a delete and of a list is that in which it was asked for, whenever the answer comes.
TEST_F(StoreLogicTest, AReceiptComesBackWithItsOwnerOnlyByAListOfTheNewSession) {
    // Finished twice at once under another player, it comes back once, and is then deleted for good.
    auto transaction = BuyGems();
    Service.Faults.Add("DELETE", "/v1/receipts/*", Fault::V1Error(404, "500441"), 2);
    Finishing.FinishTransaction(Gems, transaction, 0);
    Finishing.FinishTransaction(Gems, transaction, 0);
    EXPECT_THAT(Outcomes(), ElementsAre("finished", "finished"));
    SignInAgain();
    FetchGems();
    ASSERT_EQ(Stored(), transaction);
    const auto deletes = RequestsTo("/v1/receipts/" + transaction);
    EXPECT_THAT(Finish(transaction), ElementsAre("finished"));
    EXPECT_EQ(RequestsTo("/v1/receipts/" + transaction), deletes + 1);
    FetchGems();
    EXPECT_EQ(Stored(), std::nullopt);

    // Not found under another player, with the answer after the new sign-in.
    transaction = BuyGems();
    Service.Faults.Add("DELETE", "/v1/receipts/*", Fault::V1Error(404, "500441"));
    const auto deliverFinish = HoldBackAnswer([&] { Finishing.FinishTransaction(Gems, transaction, 0); });
    SignInAgain();
    deliverFinish();
    EXPECT_THAT(Outcomes(), ElementsAre("finished"));
    FetchGems();
    EXPECT_EQ(Stored(), transaction);
    Finish(transaction);

    // Consumed for good, and named by a list asked for before the new sign-in.
    transaction = BuyGems();
    const auto deliverList = SlowReceiptList();
    Finish(transaction);
    SignInAgain();
    deliverList();
    Outcomes();
    EXPECT_EQ(Stored(), std::nullopt);
}

/// A list of the new session reaches the service before a delete of the receipt does, and arrives after its answer.
TEST_F(StoreLogicTest, AListAskedBeforeTheLastDeleteWasAnsweredCannotBringItsReceiptBack) {
    // The delete of the old session.
    auto transaction = BuyGems();
    auto deliverFinish = HoldBackRequest([&] { Finishing.FinishTransaction(Gems, transaction, 0); });
    SignInAgain();
    auto deliverList = SlowReceiptList();
    deliverFinish();
    ASSERT_THAT(Outcomes(), ElementsAre("finished"));
    deliverList();
    Outcomes();
    EXPECT_EQ(Stored(), std::nullopt);
    EXPECT_THAT(Finish(transaction), ElementsAre("finished"));
    EXPECT_EQ(RequestsTo("/v1/receipts/" + transaction), 1);

    // Another player's delete is answered "not found" after the owner's own delete was asked for.
    transaction = BuyGems();
    Service.Faults.Add("DELETE", "/v1/receipts/*", Fault::V1Error(404, "500441"));
    const auto deliverNotFound = HoldBackAnswer([&] { Finishing.FinishTransaction(Gems, transaction, 0); });
    SignInAgain();
    deliverFinish = HoldBackRequest([&] { Finishing.FinishTransaction(Gems, transaction, 0); });
    deliverNotFound();
    ASSERT_THAT(Outcomes(), ElementsAre("finished"));
    deliverList = SlowReceiptList();
    deliverFinish();
    ASSERT_THAT(Outcomes(), ElementsAre("finished"));
    ASSERT_TRUE(Service.Receipts.back().IsConsumed);
    deliverList();
    Outcomes();
    EXPECT_EQ(Stored(), std::nullopt);
}

TEST_F(StoreLogicTest, AnErrorBodyComesDownToACodeAndAMessage) {
    const auto v1 = StoreLogicUtil::Disassembly;
    const auto v2 = StoreLogicUtil::DisassemblyForSubscription;
    const auto detailed = [](const std::string& gwCode) {
        return R"({"error":{"code":7,"message":"outer","errors":[{"message":"x","gwMessage":"g","gwCode":)" + gwCode +
               R"(},{"gwCode":"1"}]}})";
    };
    const std::string plain = R"({"error":{"code":7,"message":"outer","errors":[]}})";
    const auto refusal = Sandbox::V2ErrorBody(422, "E-1", "m");
    const std::string uncoded = R"({"status":422,"error":{"message":"m"}})";
    const auto page = DozurOvozaIapUtil::MaintenanceUrl();

    const std::vector<std::tuple<decltype(v1), int, std::string, ServiceError>> cases = {
        {v1, 400, detailed(R"("500435")"), {.Code = 500435, .Message = "g"}},
        {v1, 400, detailed(R"("")"), {.Code = -1, .Message = "g"}},
        {v1, 400, detailed("null"), {.Code = -1, .Message = "g"}},
        {v1, 400, detailed(R"("12a")"), {.Code = 0, .Message = "g"}},
        {v1, 400, detailed(R"("2147483648")"), {.Code = 0, .Message = "g"}},
        {v1, 503, detailed(R"("500435")"), {.Code = 503, .Message = "x"}},
        {v1, 503, plain, {.Code = 7, .Message = "outer"}},
        {v1, 500, "{}", {.Code = 100, .Message = "{}"}},
        {v1, 500, "null", {.Code = 100, .Message = "null"}},
        {v1, 500, "", {.Code = 100, .Message = ""}},
        {v1, 503, "<html>", {.Code = 503, .Message = page}},
        {v2, 422, refusal, {-1, "E-1", "m"}},
        {v2, 503, refusal, {503, "E-1", "m"}},
        {v2, 500, "{}", {.Code = 100, .Message = "{}"}},
        {v2, 422, uncoded, {.Code = 100, .Message = uncoded}},
        {v2, 500, "", {.Code = 100, .Message = ""}},
        {v2, 503, "<html>", {.Code = 503, .Message = page}},
    };
    for (const auto& [read, status, body, expected] : cases) {
        EXPECT_THAT(read(status, body), testing::FieldsAre(expected.Code, expected.CodeString, expected.Message))
            << status << ' ' << body;
    }
}

} // namespace
} // namespace Korin::Games::Sdk::Engine::Purchasing
