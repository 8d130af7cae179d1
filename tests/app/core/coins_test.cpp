/*
 * Checks that addCoins holds a sum inside the 32-bit range instead of wrapping, at and past both
 * limits.
 */
#include "app/core/coins.h"

#include <gtest/gtest.h>

#include <limits>

namespace zarvolt::app {
namespace {

constexpr std::int32_t kMost = std::numeric_limits<std::int32_t>::max();
constexpr std::int32_t kLeast = std::numeric_limits<std::int32_t>::min();

TEST(Coins, AdditionStopsAtTheEndsOfThe32BitRange) {
    struct Case {
        std::int32_t count;
        std::int32_t amount;
        std::int32_t sum;
    };
    // kMost - 300 plus 300 lands exactly on the limit; kMost - 299 plus 300 would be one past it
    // and is held at kMost.
    const Case cases[] = {
        {0, 1, 1},
        {kMost - 300, 300, kMost},
        {kMost - 299, 300, kMost},
        {kMost, 1, kMost},
        {kMost, 5, kMost},
        {kMost, kMost, kMost},
        // A count someone stored negative still grows by the amount.
        {kLeast, 300, kLeast + 300},
        {kLeast, -1, kLeast},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(addCoins(c.count, c.amount), c.sum) << c.count << " + " << c.amount;
    }
}

}  // namespace
}  // namespace zarvolt::app
