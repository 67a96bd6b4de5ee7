#include "tests/shop/ShopGame.h"

#include <gmock/gmock.h>

namespace Testing {
namespace {

using testing::ElementsAre;
using testing::IsEmpty;

struct PurchaseTest : testing::Test, ShopGame {};

TEST_F(PurchaseTest, Smoke) {
    Open();
    Begin("gems_550");
    Press("ShowOrderDialog", "_couponSelectChangeButton");
    Press("ShowCouponListDialog", "_showCouponData[0]._couponToggle");
    Press("ShowCouponListDialog", "_decideButton");
    Press("ShowOrderDialog", "_positiveButton");
    Press("ShowCompleteDialog", "_returnButton");
    EXPECT_THAT(Outcomes(), ElementsAre("paid gems_550"));
    EXPECT_EQ(Service.Player.Balance, 4520);

    Begin("pass_trial");
    Press("ShowSelectOrderMethodDialog", "_cardButton");
    Press("ShowContinueDialog", "_continueButton");
    Press("ShowOrderConfirmDialog", "_bottomButton");
    Press("ShowOrderCompleteDialog", "_returnButton");
    EXPECT_THAT(Outcomes(), ElementsAre("paid pass_trial"));
    EXPECT_THAT(OnScreen(), IsEmpty());
    EXPECT_THAT(Errors(), IsEmpty());
}

} // namespace
} // namespace Testing
