// How an offer's phases become the texts of the confirmation, including offers that the sandbox does not make.

#include "tests/support/MemoryGame.h"

#include <korin/iap/flows/SubscriptionItemInfo.h>

#include <gmock/gmock.h>

namespace Testing {
namespace {

namespace Model = Korin::Games::Sdk::Tessera::Api::Version2::Product::Model;
using Korin::Games::Sdk::Tessera::Api::Version2::Order::Model::OrderModel;
using Korin::Games::Sdk::Tessera::Api::Version2::Order::Model::OrderProduct;
using Korin::Games::Sdk::Tessera::Ui::Subscription::GetSubscriptionItemInfo;
using Model::PricingPhases;
using Recurrence = PricingPhases::Recurrence;

// The game's clock stands at noon of 2024/1/31 in Japan.
const PricingPhases Trial{1, "P7D", "0pt", 0, "JPY", Recurrence::FINITE_RECURRING};
// The amount counts millionths of the currency unit. This one sits just under 101 so that the
// expected price of 100 proves that the remainder is dropped, where rounding would give 101.
const PricingPhases Intro{1, "P1M", "100pt", 100'999'999, "JPY", Recurrence::FINITE_RECURRING};
const PricingPhases Regular{0, "P1M", "980pt", 980'000'000, "JPY", Recurrence::INFINITE_RECURRING};

// Tags come in as plain strings and are copied into the optional elements that the offer's model
// wants. The token is the same for all offers because no expectation here looks at it.
Model::SubscriptionsOffer OfferOf(std::vector<std::string> tags, std::vector<std::optional<PricingPhases>> phases) {
    return {.OfferTags = std::vector<std::optional<std::string>>(tags.begin(), tags.end()),
            .OfferToken = "token",
            .PricingPhases = std::move(phases)};
}

struct ItemInfoTest : testing::Test, MemoryGame {};

// A tag decides whether the first phase is a first period. With it, the price is that phase's
// amount and the display price is the last phase's, written with spaces around the slash. Without
// it, the first period's text stays empty and the slash has no spaces.
TEST_F(ItemInfoTest, EachKindOfOfferStatesItsFirstPeriodAndItsRegularPrice) {
    struct Case {
        std::string Name;
        Model::SubscriptionsOffer Offer;
        bool HasFreeTime;
        std::string FreeTime;
        std::int64_t Price;
        std::string DisplayPrice;
        std::string NextBillingDay;
    };
    // P7D from 2024/1/31 gives 2024/2/7. P1M gives 2024/3/1, which is 30 days on, past the 29 days
    // of February in a leap year. In the untagged case with two phases, 980 shows that the regular
    // phase is the one charged.
    const std::vector<Case> cases{
        {"free trial", OfferOf({"freeTrial"}, {Trial, Regular}), true, "無料トライアル / 7日", 0, "980pt / 1か月",
         "2024/2/7"},
        {"first-time price", OfferOf({"singlePayment"}, {Intro, Regular}), true, "初回割引価格 100pt / 1か月", 100,
         "980pt / 1か月", "2024/3/1"},
        {"plain price", OfferOf({}, {Regular}), false, "", 980, "980pt/1か月", "2024/3/1"},
        {"first-time price alone", OfferOf({"singlePayment"}, {Intro}), true, "初回割引価格 100pt / 1か月", 100,
         "100pt / 1か月", "2024/3/1"},
        {"an untagged first phase is no first period", OfferOf({}, {Intro, Regular}), false, "", 980, "980pt/1か月",
         "2024/3/1"},
        {"no phases", OfferOf({}, {}), false, "", 0, "", ""},
    };
    for (const auto& [name, offer, hasFreeTime, freeTime, price, displayPrice, nextBillingDay] : cases) {
        SCOPED_TRACE(name);
        // With no order given, the billing day can come from nothing but the phases and the game's
        // clock.
        const auto info = GetSubscriptionItemInfo(offer, std::nullopt);
        EXPECT_EQ(info.hasFreeTime, hasFreeTime);
        EXPECT_EQ(info.freeTime, freeTime);
        EXPECT_EQ(info.price, price);
        EXPECT_EQ(info.displayPrice, displayPrice);
        EXPECT_EQ(info.nextBillingDay, nextBillingDay);
    }
}

TEST_F(ItemInfoTest, AnOrderGivesTheDayOfTheNextPaymentWhenItNamesOne) {
    const auto offer = OfferOf({"singlePayment"}, {Intro, Regular});
    OrderProduct ordered;
    ordered.NextBillingTime = 1'711'940'400; // 2024/4/1 12:00 in Japan
    // The first order names a time, which wins over the 2024/3/1 that the offer alone would give.
    // An empty product list and an absent one both fall back to the offer's day.
    const std::pair<std::string, OrderModel> cases[] = {
        {"2024/4/1", {.OrderId = "order", .Products = std::vector<std::optional<OrderProduct>>{ordered}}},
        {"2024/3/1", {.OrderId = "order", .Products = std::vector<std::optional<OrderProduct>>{}}},
        {"2024/3/1", {.OrderId = "order", .Products = std::nullopt}},
    };
    for (const auto& [day, order] : cases) {
        EXPECT_EQ(GetSubscriptionItemInfo(offer, order).nextBillingDay, day);
    }

    // A day off the calendar is logged, and the day worked out from the offer stays.
    ordered.NextBillingTime = 1'000'000'000'000'000;
    // The order is built anew because those in the cases hold copies of the product, made before
    // its time was changed.
    EXPECT_EQ(GetSubscriptionItemInfo(offer, OrderModel{.Products = std::vector<std::optional<OrderProduct>>{ordered}})
                  .nextBillingDay,
              "2024/3/1");
    // Exactly one error is expected, so the orders without a product must have fallen back without
    // logging anything.
    EXPECT_THAT(Errors(), ElementsAre(testing::HasSubstr("SubscriptionProcess.BillingDayOf")));
}

} // namespace
} // namespace Testing
