/*
 * Checks FrameLimiter on a fake clock: sleeping is recorded and moves the clock on, so no real
 * time passes.
 */
#include "apps/zarvolt/frame_limiter.h"

#include <vector>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

namespace zarvolt::program {
namespace {

using ::testing::DoubleNear;
using ::testing::ElementsAre;

// Frames of given lengths at 10 frames a second, on a clock that sleeping moves on.
struct Loop {
    // The limiter's callbacks use the clock and the list, so both are declared before it.
    double now = 0;
    std::vector<double> sleeps;
    FrameLimiter limiter{10.0, [this] { return now; },
                         [this](double seconds) {
                             sleeps.push_back(seconds);
                             now += seconds;
                         }};

    void frame(double work) {
        now += work;
        limiter.wait();
    }
};

TEST(FrameLimiter, SleepsWhatIsLeftOfEachFrame) {
    Loop loop;
    // A frame lasts 1 / 10 = 0.1 s, so 0.02 s of work leaves 0.08 s.
    loop.frame(0.02);
    loop.frame(0.07);
    EXPECT_THAT(loop.sleeps, ElementsAre(DoubleNear(0.08, 1e-9), DoubleNear(0.03, 1e-9)));
    EXPECT_NEAR(loop.now, 0.2, 1e-9);
}

TEST(FrameLimiter, ALoopThatFellBehindStartsAfreshInsteadOfRushing) {
    Loop loop;
    // Already past 0.1 s, so no sleep; the next frame counts from 0.5 and sleeps 0.1 - 0.01 = 0.09
    // s.
    loop.frame(0.5);
    loop.frame(0.01);
    EXPECT_THAT(loop.sleeps, ElementsAre(DoubleNear(0.09, 1e-9)));
}

}  // namespace
}  // namespace zarvolt::program
