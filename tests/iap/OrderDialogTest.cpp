/*
 * Drives the order dialog, and the charge and completion dialogs that follow it, as a player
 * would, and compares the texts, blocks and icons on screen with the state given to the fake
 * service. A test changes the service's player or catalogue, or the payload, before it begins a
 * purchase, because the dialog shows what held when it came up. Rounds that share one test leave
 * the dialog and drain the outcomes in between, so that nothing of one round is counted in the
 * next. The fixture opens the shop in its constructor and checks the logged errors when a test
 * ends.
 */
#include "tests/driver/DialogNames.h"
#include "tests/shop/ShopTest.h"

#include <host/core/Format.h>

#include <gmock/gmock.h>

namespace Testing {
namespace {

using Sandbox::Fault;
using testing::ElementsAre;
using testing::IsEmpty;
using Texts = std::vector<std::string>;

struct OrderDialogTest : ShopTest {
    OrderDialogTest() { Open(); }

    void TearDown() override { ExpectNoErrorButCancellations(); }

    static std::string Text(std::string_view field) { return UiDriver::TextOf(Dialogs::Order, field); }

    /// Those of `fields` that the player sees.
    static Texts Visible(Texts fields) {
        // Erasing keeps the order of the fields, so the tests can compare the result with
        // ElementsAre in the order in which the fields were listed.
        std::erase_if(fields, [](const std::string& field) { return !UiDriver::IsShown(Dialogs::Order, field); });
        return fields;
    }

    // The blocks of the order dialog that come and go with coupons, rank points and balance. The
    // expected lists of the tests follow the order given here.
    static Texts Blocks() {
        return Visible({"_totalInfo", "_couponTotalInfo", "_couponInfoSpace", "_couponInfo", "_couponUseInfo",
                        "_couponBadge", "_userRankInfo", "_userRankNotes", "_pointShortage"});
    }

    void Leave(std::string_view dialog = Dialogs::Order) {
        Press(dialog, "_cancelButton");
        // Reading the outcomes also empties them, so the cancellation is not taken for a result of
        // the next purchase.
        Outcomes();
    }
};

TEST_F(OrderDialogTest, OffersToBuyWhatTheBalanceCoversAndToChargeOtherwise) {
    Service.Catalogue.Coupons.clear();
    // Ten digits show that the balance is grouped by thousands throughout, and they cover the
    // price of 10,000 by far.
    Service.Player.Balance = 1'234'567'890;
    Begin("gems_12000");
    EXPECT_EQ(Text("_productTitle"), "ジェム 12,000個");
    EXPECT_EQ(Text("_productPoint"), "10,000 pt");
    EXPECT_EQ(Text("_availablePoint"), "1,234,567,890 pt利用可能");
    EXPECT_EQ(Text("_positiveButtonText"), "購入の確定");
    EXPECT_THAT(Blocks(), ElementsAre("_totalInfo", "_couponBadge", "_userRankInfo", "_userRankNotes"));
    Leave();

    // One point short of the price of 10,000. The button turns to charging, and the rank blocks
    // give way to the shortage.
    Service.Player.Balance = 9999;
    Begin("gems_12000");
    EXPECT_EQ(Text("_positiveButtonText"), "ポイントチャージ");
    EXPECT_THAT(Blocks(), ElementsAre("_totalInfo", "_couponBadge", "_pointShortage"));
}

TEST_F(OrderDialogTest, CountsTheCouponsOnOfferAndItemisesTheChosenOne) {
    Begin("gems_12000");
    EXPECT_THAT(Blocks(),
                ElementsAre("_totalInfo", "_couponInfoSpace", "_couponInfo", "_couponBadge", "_pointShortage"));
    EXPECT_EQ(Text("_couponUseCountText"), "利用可能なクーポン4件");

    // 20% of 10,000 would be 2,000, so the cap of 1,500 decides and the total is 8,500. The
    // default balance of 5,000 does not cover that either, which is why the shortage block stays.
    Service.Catalogue.CouponById("rate_20").MaxDiscount = 1500;
    Press(Dialogs::Order, "_couponSelectChangeButton");
    Press(Dialogs::CouponList, "_showCouponData[0]._couponToggle");
    Press(Dialogs::CouponList, "_decideButton");
    Await(Dialogs::Order);
    EXPECT_THAT(Blocks(), ElementsAre("_couponTotalInfo", "_couponInfoSpace", "_couponUseInfo", "_pointShortage"));
    EXPECT_EQ(Text("_couponNameText"), "感謝祭 20%OFF");
    EXPECT_EQ(Text("_couponTotalText[0]"), "10,000 pt");
    EXPECT_EQ(Text("_couponTotalText[1]"), "-1,500 pt");
    EXPECT_EQ(Text("_couponTotalText[2]"), "8,500 pt");
}

TEST_F(OrderDialogTest, ShowsTheRankPointsOrSaysThatItCouldNotGetThem) {
    Begin("gems_550");
    EXPECT_EQ(Text("_userRankMainText"), "LAURELランク特典・<b>ゴールド</b>");
    EXPECT_EQ(Text("_userRankPointText"), "+<b>6</b> LRポイント");
    Leave();

    // A refusal and an answer without the expected content must look the same to the player: the
    // main text says that the rank failed and the points stay blank.
    for (const auto& fault : {Fault::Status(500), Fault::Garbage("{}")}) {
        Service.Faults.Add("POST", "/v1/orders/confirm", fault);
        Begin("gems_550");
        EXPECT_EQ(Text("_userRankMainText"), "LAURELランクの取得に失敗しました。");
        EXPECT_EQ(Text("_userRankPointText"), "");
        Leave();
    }
}

TEST_F(OrderDialogTest, OpensEachPageOfTheTermsAndStaysUp) {
    Begin("gems_100");
    EXPECT_EQ(Text("_periodTimeDescription"), "有効期限なし");
    for (const auto* link : {"_termOfPayment", "_termOfDelivery", "_returnPolicy"}) {
        Press(Dialogs::Order, link);
    }
    EXPECT_THAT(System->OpenedUrls,
                ElementsAre("https://game.test/payment", "https://game.test/delivery", "https://game.test/returns"));
    // Opening the terms is no way out of the purchase: the game has heard nothing and the dialog
    // is still there.
    EXPECT_THAT(Outcomes(), IsEmpty());
    EXPECT_TRUE(UiDriver::IsShown(Dialogs::Order));
    EXPECT_THAT(Warnings(), IsEmpty());
}

TEST_F(OrderDialogTest, HidesEachTermThatThePayloadLacksAndWarnsOfIt) {
    struct Case {
        const char* Payload;
        Texts Shown;
        Texts Warnings;
    };
    // A payload that cannot be read, or is null, gives one warning for the whole payload, and one
    // without the terms object gives one for that object. Single terms are named once the object
    // exists.
    const std::vector<Case> cases{
        {"not JSON", {}, {"DeveloperPayload is not set."}},
        {"null", {}, {"DeveloperPayload is not set."}},
        {"{}", {}, {"DozurOvozaTerms is not set."}},
        {R"({"dozurOvozaTerms":{"termOfPayment":"https://game.test/payment","returnPolicy":""}})",
         {"_termOfPayment"},
         {"PeriodTimeDescription is not set.", "TermOfDelivery is not set.", "ReturnPolicy is not set."}},
        {R"({"dozurOvozaTerms":{"periodTimeDescription":"30日間","termOfDelivery":"https://game.test/delivery"}})",
         {"_periodTimeDescription", "_termOfDelivery"},
         {"TermOfPayment is not set.", "ReturnPolicy is not set."}}};

    for (const auto& [payload, shown, warnings] : cases) {
        SCOPED_TRACE(payload);
        Iap::SetPayload(payload);
        // The warnings of the round before must go, as the list is compared as a whole and in
        // order.
        System->ClearLog();
        Begin("gems_100");
        EXPECT_EQ(Visible({"_periodTimeDescription", "_termOfPayment", "_termOfDelivery", "_returnPolicy"}), shown);
        EXPECT_EQ(Warnings(), warnings);
        Leave();
    }
}

TEST_F(OrderDialogTest, TheChargeDialogRepeatsTheItemWithItsIconAndPeriod) {
    const auto iconOf = [](const char* dialog) {
        return UiDriver::Find(dialog, "_productIcon").Get<Host::Ui::RawImage>()->Texture();
    };
    const auto icon = Host::Ui::DecodeTexture("<svg/>").Texture;
    Iap::SetProductIcon("gems_12000", icon);
    // The charge then adds nothing, so the balance stays at 5,000 and below the price of 10,000.
    Service.Player.ChargeAmount = 0;

    Begin("gems_12000");
    EXPECT_EQ(iconOf(Dialogs::Order), icon);
    Press(Dialogs::Order, "_positiveButton");
    Await(Dialogs::ChargeContinue);
    EXPECT_EQ(iconOf(Dialogs::ChargeContinue), icon);
    EXPECT_EQ(UiDriver::TextOf(Dialogs::ChargeContinue, "_productTitle"), "ジェム 12,000個");
    EXPECT_EQ(UiDriver::TextOf(Dialogs::ChargeContinue, "_subTitle"), "有効期限なし");
    Leave(Dialogs::ChargeContinue);

    Iap::SetPayload(R"({"dozurOvozaTerms":{}})");
    // Without points even the item for 120 leads to the charge dialog.
    Service.Player.Balance = 0;
    Begin("gems_100");
    // No icon was set for this item, yet both dialogs must show some texture.
    EXPECT_NE(iconOf(Dialogs::Order), nullptr);
    // The order dialog has warned of the missing terms by now. Clearing the log here leaves the
    // one warning that the charge dialog gives itself.
    System->ClearLog();
    Press(Dialogs::Order, "_positiveButton");
    Await(Dialogs::ChargeContinue);
    EXPECT_NE(iconOf(Dialogs::ChargeContinue), nullptr);
    EXPECT_FALSE(UiDriver::IsShown(Dialogs::ChargeContinue, "_subTitle"));
    EXPECT_THAT(Warnings(), ElementsAre("PeriodTimeDescription is not set."));
}

TEST_F(OrderDialogTest, TheCompletionNamesTheAudiencesBrandAndEitherButtonEndsIt) {
    // The second round buys another item, because gems_100 stays unconsumed after the first and
    // would be refused.
    for (const auto& [isAdult, brand, button, item] : {std::tuple{false, "KORIN", "_returnButton", "gems_100"},
                                                       std::tuple{true, "VELMO", "_cancelButton", "gems_550"}}) {
        Service.Player.IsAdult = isAdult;
        // The audience is changed before the restart, so that the shop comes up anew with it.
        Restart();
        Open();
        Heard.clear();
        Begin(item);
        Press(Dialogs::Order, "_positiveButton");
        Await(Dialogs::Complete);
        EXPECT_EQ(UiDriver::TextOf(Dialogs::Complete, "_paymentContinueText"),
                  Host::Format("引き続き、{0} GAMESをお楽しみください。", brand));
        Press(Dialogs::Complete, button);
        // Closing the completion with its cancel button is still a paid purchase, not a cancelled
        // one.
        EXPECT_THAT(Outcomes(), ElementsAre(Host::Format("paid {0}", item)));
    }
}

} // namespace
} // namespace Testing
