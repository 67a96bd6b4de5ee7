// What a game does around its purchases: connecting, finishing, restoring, reading receipts and logging out.

#include "tests/driver/DialogNames.h"
#include "tests/shop/ShopGame.h"

#include <host/core/Errors.h>
#include <korin/common/DozurOvozaSdkUtil.h>

#include <gmock/gmock.h>

namespace Testing {
namespace {

using Host::Purchasing::EntitlementStatus;
using Host::Purchasing::ProductType;
using Host::Purchasing::PurchasesFetchFailureReason;
using Korin::Games::Sdk::DozurOvozaSdk;
using Korin::Games::Sdk::Menu;
using Korin::Games::Sdk::MenuEventData;
using Sandbox::Fault;
using testing::Contains;
using testing::ElementsAre;
using testing::HasSubstr;
using testing::IsEmpty;

struct StoreTest : testing::Test, ShopGame {
    /// Adds the answers to fetches of purchases to what the game hears.
    void ListenToRestores() {
        Store().PurchasesFetched.Add([this](const auto& orders) {
            Heard.emplace_back("restored");
            for (const auto& order : orders.Pending) {
                Heard.back() += ", pending " + order.ProductId();
            }
            for (const auto& order : orders.Confirmed) {
                Heard.back() += ", owned " + order.ProductId();
            }
        });
        Store().PurchasesFetchFailed.Add([this](const auto& failure) {
            Heard.emplace_back("not restored");
            RestoreFailure = failure.Reason;
        });
    }

    Host::Purchasing::Entitlement EntitlementTo(const std::string& productId) {
        std::optional<Host::Purchasing::Entitlement> answer;
        const auto listener = Store().EntitlementChecked.Add([&](const auto& given) { answer = given; });
        Store().CheckEntitlement(productId);
        Store().EntitlementChecked.Remove(listener);
        return answer.value();
    }

    static MenuEventData OpenPage(Menu menu) {
        std::optional<MenuEventData> answer;
        DozurOvozaSdk::OpenOtherDevice(menu, [&](const auto& given) { answer = given; });
        return answer.value();
    }

    std::optional<PurchasesFetchFailureReason> RestoreFailure;
};

TEST_F(StoreTest, TheControllerIsMadeOnceAndConnectsOnlyAfterSignIn) {
    EXPECT_EQ(Iap::StoreController(), nullptr);
    EXPECT_THAT(Errors(), ElementsAre(HasSubstr("CreateStoreController not executed")));

    auto& store = Iap::CreateStoreController(Service.Credentials.ApiKey);
    EXPECT_THROW(store.Connect(), Host::InvalidOperationError);
    EXPECT_EQ(&Iap::CreateStoreController("another-key"), &store);
    EXPECT_EQ(Korin::Games::Sdk::DozurOvozaSdkUtil::ApiToken(), Service.Credentials.ApiKey);
    EXPECT_THAT(Warnings(), Contains(HasSubstr("StoreController already created")));

    SignIn();
    Service.Faults.Add("GET", "/v2/sdk/initialize", Fault::Maintenance());
    const auto refused = store.Connect();
    EXPECT_EQ(store.State(), Host::Purchasing::ConnectionState::Connecting);
    Outcomes();
    EXPECT_FALSE(refused.GetResult());
    EXPECT_EQ(store.State(), Host::Purchasing::ConnectionState::Disconnected);
    EXPECT_EQ(Iap::GamesId(), std::nullopt);

    Connect();
    EXPECT_EQ(Iap::GamesId(), "1001");
    EXPECT_EQ(Iap::ViewerId(), "2002");
    EXPECT_EQ(Iap::AppId(), "4242");
}

TEST_F(StoreTest, AnUnconsumedItemComesBackAfterEveryFetchUntilItIsFinished) {
    Open();
    const auto paid = BuyItem("gems_100");
    BuyItem("starter_pack");
    Outcomes();
    Restart();

    Open();
    ListenToRestores();
    Store().ProductsFetched.Add([this](const auto&) { Heard.emplace_back("listed"); });
    Fetch();
    ASSERT_THAT(Outcomes(), ElementsAre("paid gems_100", "listed", "paid gems_100"));
    EXPECT_EQ(Pending.back().TransactionId(), paid.TransactionId());
    EXPECT_EQ(Iap::GetInAppPurchaseData(Pending.back()), Iap::GetInAppPurchaseData(paid));

    Service.Faults.Add("DELETE", "/v1/receipts/*", Fault::V1Error(500, "999999"));
    Store().ConfirmPurchase(Pending.back());
    EXPECT_THAT(Outcomes(), ElementsAre("unconfirmed gems_100 999999"));
    Store().ConfirmPurchase(Pending.back());
    EXPECT_THAT(Outcomes(), ElementsAre("confirmed gems_100"));
    EXPECT_TRUE(Service.Receipts.at(0).IsConsumed);
    Fetch();
    EXPECT_THAT(Outcomes(), ElementsAre("listed"));
}

TEST_F(StoreTest, AGameThatFinishesEveryDeliveryOfAnOrderHearsItConfirmedEachTime) {
    Open();
    BuyItem("gems_100");
    Fetch();
    ASSERT_THAT(Outcomes(), ElementsAre("paid gems_100", "paid gems_100"));
    ASSERT_EQ(Pending.at(0).TransactionId(), Pending.at(1).TransactionId());
    Iap::ClearError();

    for (const auto& order : Pending) {
        Store().ConfirmPurchase(order);
    }
    EXPECT_THAT(Outcomes(), ElementsAre("confirmed gems_100", "confirmed gems_100"));
    EXPECT_EQ(Iap::Error(), nullptr);

    // An order that names no transaction is still refused.
    Store().ConfirmPurchase({{Pending.at(0).Cart, nullptr}});
    EXPECT_THAT(Outcomes(), ElementsAre("unconfirmed gems_100 400"));
}

TEST_F(StoreTest, RestoringListsWhatThePlayerOwnsAndReplaysNothing) {
    Open();
    ListenToRestores();
    BuyItem("gems_100");
    Store().ConfirmPurchase(BuyItem("gems_550"));
    Store().ConfirmPurchase(BuyItem("starter_pack"));
    Outcomes();

    Store().FetchPurchases();
    EXPECT_THAT(Outcomes(), ElementsAre("restored, pending gems_100, owned starter_pack"));
    EXPECT_FALSE(Service.Receipts.at(2).IsConsumed);

    // A restore that overlaps a replay takes nothing from it, and gets its own answer.
    Store().ProductsFetched.Add([](const auto&) { Store().FetchPurchases(); });
    Fetch();
    EXPECT_THAT(Outcomes(), ElementsAre("paid gems_100", "restored, pending gems_100, owned starter_pack"));
}

TEST_F(StoreTest, AFailedReplayIsOnlyLoggedAndAFailedRestoreIsReported) {
    SignIn();
    Connect();
    ListenToRestores();
    Service.Faults.Add("GET", "/v1/receipts", Fault::Status(500));
    Fetch();
    EXPECT_THAT(Outcomes(), IsEmpty());
    EXPECT_THAT(Warnings(), Contains(HasSubstr("pendingReplay")));

    const std::vector<std::tuple<std::string, Fault, PurchasesFetchFailureReason>> cases = {
        {"/v1/receipts", Fault::Status(500), PurchasesFetchFailureReason::Unknown},
        {"/v1/receipts", Fault::LostBeforeEffect(), PurchasesFetchFailureReason::PurchasingUnavailable},
        {"/v2/receipts/subscriptions", Fault::LostBeforeEffect(), PurchasesFetchFailureReason::StoreNotConnected},
    };
    for (const auto& [path, fault, reason] : cases) {
        Service.Faults.Clear();
        Service.Faults.Add("GET", path, fault, Sandbox::FaultPlan::Always);
        Store().FetchPurchases();
        EXPECT_THAT(Outcomes(), ElementsAre("not restored"));
        EXPECT_EQ(RestoreFailure, reason);
    }
}

TEST_F(StoreTest, EntitlementsAndOrdersGoByTheGamesOwnIds) {
    Products = {{"gems", "gems_100", ProductType::Consumable},
                {"pack", "starter_pack", ProductType::NonConsumable},
                {"unsold", "store_unsold", ProductType::Consumable}};
    Open();
    EXPECT_EQ(EntitlementTo("gems").Status, EntitlementStatus::NotEntitled);
    EXPECT_EQ(EntitlementTo("gems").Message, "");
    EXPECT_EQ(EntitlementTo("unsold").Status, EntitlementStatus::Unknown);
    EXPECT_EQ(EntitlementTo("unsold").Message, "Unknown product, [store_unsold]");

    const auto gems = BuyItem("gems");
    EXPECT_EQ(EntitlementTo("gems").Status, EntitlementStatus::EntitledUntilConsumed);
    Store().ConfirmPurchase(BuyItem("pack"));
    Store().ConfirmPurchase(gems);
    EXPECT_THAT(Outcomes(), ElementsAre("paid gems", "paid pack", "confirmed pack", "confirmed gems"));
    EXPECT_EQ(EntitlementTo("gems").Status, EntitlementStatus::NotEntitled);
    EXPECT_EQ(EntitlementTo("pack").Status, EntitlementStatus::FullyEntitled);
}

TEST_F(StoreTest, ASubscriptionIsFoundByEitherIdAndOneWithoutAnOfferIsNotSold) {
    Products = {{"trial", "pass_trial", ProductType::Subscription}};
    Open();
    for (const auto* id : {"trial", "pass_trial"}) {
        EXPECT_EQ(Iap::GetPrimarySubscriptionOffer(id).value().BasePlanId, "pass_trial") << id;
    }
    for (const Host::Text& id : {Host::Text(), Host::Text(""), Host::Text("gems_100"), Host::Text("unknown")}) {
        EXPECT_EQ(Iap::GetPrimarySubscriptionOffer(id), std::nullopt) << id.value_or("absent");
    }

    // The service describes the next plan without any offer.
    Http->Server = [this](const auto& request) {
        auto answer = Service.Handle(request);
        if (request.Url.ends_with("/v2/products/search")) {
            answer.Body = Host::ReplaceAll(answer.Body, "subscriptionsOffers", "withheld");
        }
        return answer;
    };
    Products = {{"plain", "pass_plain", ProductType::Subscription}};
    Fetch();
    EXPECT_EQ(Iap::GetPrimarySubscriptionOffer("plain"), std::nullopt);

    std::string details;
    Store().PurchaseFailed.Add([&](const auto& order) { details = order.Details; });
    Store().Purchase("plain");
    EXPECT_THAT(Outcomes(), ElementsAre("failed plain ProductUnavailable 812"));
    EXPECT_EQ(details, "product : plain is not available.");
    EXPECT_EQ(Iap::Error()->GetErrorKind(), "PurchaseItemNotFound");
    EXPECT_EQ(Iap::Error()->GetErrorMessage(), "");
    EXPECT_THAT(OnScreen(), IsEmpty());
    EXPECT_TRUE(Service.Orders.empty());
}

TEST_F(StoreTest, TheGameGetsTheSignedTextAndItsSignatureUnchanged) {
    Open();
    std::string answers;
    Http->Server = [&](const auto& request) {
        auto answer = Service.Handle(request);
        answers += answer.Body;
        return answer;
    };
    const auto order = BuyItem("gems_100");
    const auto& issued = Service.Receipts.at(0);
    EXPECT_THAT(order.Receipt(), HasSubstr(R"("Store":"DozurOvozaInAppPurchase","TransactionID":")" + issued.Id));
    EXPECT_EQ(Iap::GetInAppPurchaseData(order), issued.PurchaseData);
    EXPECT_THAT(answers, HasSubstr(R"("inappDataSignature":")" + Iap::GetInAppDataSignature(order).value() + '"'));

    const std::string subscription = R"({"Payload":"{\"originalJson\":\"text\",\"signature\":\"seal\"}"})";
    EXPECT_EQ(Iap::GetInAppPurchaseData(subscription), "text");
    EXPECT_EQ(Iap::GetInAppDataSignature(subscription), "seal");
    EXPECT_THROW(Iap::GetInAppPurchaseData("no receipt"), Host::Json::ReadError);
}

TEST_F(StoreTest, TwoPagesOpenInTheBrowserOnceTheStoreHasConnected) {
    SignIn();
    EXPECT_FALSE(OpenPage(Menu::LaurelRankPage).IsSuccess);
    EXPECT_THAT(OpenPage(Menu::LaurelRankPage).Error.value(), HasSubstr("not initialized"));

    Connect();
    EXPECT_TRUE(OpenPage(Menu::LaurelRankPage).IsSuccess);
    DozurOvozaSdk::OpenOtherDevice(Menu::SubscriptionContractPage, nullptr);
    const auto other = OpenPage(Menu::PointCharge);
    EXPECT_FALSE(other.IsSuccess);
    EXPECT_EQ(other.Menu, Menu::PointCharge);
    EXPECT_EQ(other.Error, "対応していないMenu : PointCharge");
    EXPECT_THAT(System->OpenedUrls,
                ElementsAre("https://www.general.test/laurel-rank", "https://www.general.test/subscriptions"));
}

TEST_F(StoreTest, APageWhoseLinkIsMissingOrNoWebPageFailsWithoutRaising) {
    const auto table = Service.LinkTable();
    for (const auto& [from, to] : {std::pair{R"("URL_LAUREL_RANK_GENERAL")", R"("NOT_A_LINK_TYPE")"},
                                   {"https://www.general.test/laurel-rank", "intent://www.general.test/laurel-rank"}}) {
        SCOPED_TRACE(to);
        System->Assets[Sandbox::LinkTableAsset] = Host::ReplaceAll(table, from, to);
        Restart();
        System->ClearLog();
        Open();
        const auto answer = OpenPage(Menu::LaurelRankPage);
        EXPECT_FALSE(answer.IsSuccess);
        EXPECT_EQ(answer.Error, "対応していないMenu : LaurelRankPage");
        EXPECT_THAT(System->OpenedUrls, IsEmpty());
        EXPECT_THAT(Errors(), Contains(HasSubstr("OpenNativeBrowser.OpenURL:exception")));
    }
}

TEST_F(StoreTest, LogoutStopsNewPurchasesButOneThatIsPaidStillReports) {
    Open();
    Begin("gems_100");
    Press(Dialogs::Order, "_positiveButton");
    Await(Dialogs::Complete);
    ASSERT_NE(Iap::PointChargeUrl(), std::nullopt);

    std::optional<bool> wasInitialized;
    EXPECT_TRUE(
        DozurOvozaSdk::Store::LogoutForStandaloneAuth([&](bool) { wasInitialized = DozurOvozaSdk::IsInitialized(); }));
    EXPECT_EQ(wasInitialized, false);
    EXPECT_EQ(Iap::GamesId(), std::nullopt);
    EXPECT_EQ(Iap::AppId(), std::nullopt);
    EXPECT_EQ(Iap::PointChargeUrl(), std::nullopt);
    EXPECT_EQ(Korin::Games::Sdk::DozurOvozaSdkUtil::PointChargeUrl(), std::nullopt);

    Press(Dialogs::Complete, "_returnButton");
    ASSERT_THAT(Outcomes(), ElementsAre("paid gems_100"));
    EXPECT_THROW(Iap::GetInAppPurchaseData(Pending.back()), Host::InvalidOperationError);
    EXPECT_NE(Iap::GetInAppDataSignature(Pending.back()), std::nullopt);
    EXPECT_EQ(EntitlementTo("gems_100").Status, EntitlementStatus::EntitledUntilConsumed);

    Store().Purchase("gems_550");
    EXPECT_THAT(Outcomes(), ElementsAre("failed gems_550 Unknown 810"));
    EXPECT_THAT(OnScreen(), IsEmpty());
    EXPECT_EQ(Service.Orders.size(), 1);

    // Nobody is signed in until the next sign-in, so the store cannot connect in the old player's name.
    EXPECT_EQ(DozurOvozaSdk::AccessToken(), std::nullopt);
    Http->Requests.clear();
    EXPECT_THROW(Store().Connect(), Host::InvalidOperationError);
    Outcomes();
    EXPECT_THAT(Http->Requests, IsEmpty());
}

} // namespace
} // namespace Testing
