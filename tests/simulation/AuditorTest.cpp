#include "tests/simulation/Auditor.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string_view>

namespace Testing {
namespace {

bool Complains(const Auditor& auditor) {
    try {
        auditor.RaiseComplaint();
        return false;
    } catch (const std::runtime_error&) {
        return true;
    }
}

/// A payment that the game heard confirmed, and whose receipt the service has deleted, is one that the store must not
/// deliver again, unless a later confirmation of that payment failed: then the store delivers it again, as it promises.
TEST(Auditor, AllowsAnotherDeliveryOfADeletedReceiptOnlyAfterItsConfirmationFailed) {
    ShopGame game;
    game.Open();
    const auto order = game.BuyItem("gems_100");
    const auto other = game.BuyItem("gems_550");
    ShopGame::Store().ConfirmPurchase(order);
    game.Outcomes();
    ASSERT_TRUE(game.Service.Receipts.at(0).IsConsumed);
    // What the game heard of the confirmations: c confirmed, f failed, o the other payment's failed.
    for (const auto& [heard, isComplaint] :
         {std::pair{"c", true}, {"cf", false}, {"fc", true}, {"cfc", true}, {"co", true}}) {
        Auditor auditor(game);
        for (const char what : std::string_view(heard)) {
            if (what == 'c') {
                auditor.OnConfirmed(order);
            } else {
                auditor.OnConfirmFailed(what == 'f' ? order : other);
            }
        }
        auditor.OnDelivered(order, false);
        EXPECT_EQ(Complains(auditor), isComplaint) << "after " << heard;
    }
}

} // namespace
} // namespace Testing
