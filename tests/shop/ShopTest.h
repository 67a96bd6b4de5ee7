#pragma once

#include "tests/shop/ShopGame.h"

#include <gmock/gmock.h>

namespace Testing {

/// A test that plays the shop game. Only test programs include it: the benchmarks link the game without GoogleTest.
struct ShopTest : testing::Test, ShopGame {
    /// The game gets this one answer, and has its screen back.
    void ExpectEnd(const std::string& outcome) {
        EXPECT_THAT(Outcomes(), testing::ElementsAre(outcome));
        EXPECT_THAT(OnScreen(), testing::IsEmpty());
    }

    /// The store logs a cancelled purchase as an error. A fixture whose tests cancel freely calls this from its
    /// TearDown, so that no other error goes unseen.
    void ExpectNoErrorButCancellations() const { EXPECT_THAT(Errors(), testing::Each(testing::HasSubstr("code=809"))); }
};

} // namespace Testing
