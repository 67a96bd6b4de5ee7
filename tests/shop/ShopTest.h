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
};

} // namespace Testing
