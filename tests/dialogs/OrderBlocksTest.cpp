/*
 * Checks which price and coupon blocks the order dialog shows for a given choice of coupon. The
 * fixture's constructor fills the shared CouponListSingleton with one coupon and selects it, so
 * that state is in place before the test body runs. The test then shows the dialog for each case,
 * runs frames, and compares the names of the visible blocks with the expected ones.
 */
#include "tests/dialogs/DialogFixture.h"
#include "tests/driver/DialogNames.h"

#include <korin/iap/dialogs/coupon/CouponListSingleton.h>
#include <korin/iap/dialogs/purchase/ShowOrderDialog.h>

namespace {

namespace Dialogs = Testing::Dialogs;
namespace Ui = Korin::Games::Sdk::Tessera::Ui;
namespace Model = Korin::Games::Sdk::Tessera::Api::Version1::Coupon::Model;
using Texts = std::vector<std::string>;

class OrderBlocksTest : public Testing::DialogFixture {
protected:
    OrderBlocksTest() {
        auto& coupons = Ui::CouponListSingleton::Instance();
        coupons.CreateCouponListData(std::vector<std::optional<Model::CouponModel>>{
            Model::CouponModel{.Discount = Model::DiscountProduct{.DiscountAmount = 200, .DiscountedAmount = 1000},
                               .Id = "known",
                               .IsAvailable = true,
                               .Title = "known"}});
        // The list must exist first, because the selection is made from what the lookup finds in
        // it.
        coupons.Select(coupons.FindCouponListData(std::string("known")));
    }

    static Texts Blocks() {
        Texts shown;
        // The expected lists must keep this order, since vectors compare element by element.
        for (const char* block : {"_totalInfo", "_couponTotalInfo", "_couponInfo", "_couponUseInfo", "_couponBadge"}) {
            if (Testing::UiDriver::IsShown(Dialogs::Order, block)) {
                shown.emplace_back(block);
            }
        }
        return shown;
    }
};

// A choice that the order cannot use, or that the coupons no longer hold, is shown as no choice.
TEST_F(OrderBlocksTest, AChoiceCountsOnlyWhereTheOrderTakesCouponsAndTheCouponIsKnown) {
    struct Case {
        const char* CouponId;
        std::int32_t CouponCounts;
        Texts Blocks;
    };
    const Case cases[] = {{"known", 3, {"_couponTotalInfo", "_couponUseInfo"}},
                          {"known", 0, {"_totalInfo", "_couponBadge"}},
                          {"unknown", 3, {"_totalInfo", "_couponInfo"}}};
    for (const auto& [couponId, couponCounts, blocks] : cases) {
        SCOPED_TRACE(couponId + std::to_string(couponCounts));
        Ui::ShowOrderDialog::Show(
            {.ProductPoint = 1200, .CouponCounts = couponCounts, .CouponId = couponId, .IsSelectCoupon = true});
        RunFrames();
        EXPECT_EQ(Blocks(), blocks);
        Ui::ShowOrderDialog::Hide();
        RunFrames();
    }
    // The 1200 points less the discount of 200 equal the coupon's own DiscountedAmount of 1000.
    // Change these numbers together, or the two expected texts no longer agree.
    Ui::ShowOrderDialog::Show({.ProductPoint = 1200, .CouponCounts = 3, .CouponId = "known", .IsSelectCoupon = true});
    RunFrames();
    EXPECT_EQ(Player.TextOf(Dialogs::Order, "_couponTotalText[1]"), "-200 pt");
    EXPECT_EQ(Player.TextOf(Dialogs::Order, "_couponTotalText[2]"), "1,000 pt");
}

} // namespace
