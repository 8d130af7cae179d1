#include "engine/routine/routine.h"

#include <gtest/gtest.h>

#include "tests/support/engine_harness.h"

namespace zarvolt::engine {
namespace {

using test::EngineHarness;

struct Host : Component {};

Routine countAfter(double delay, int& count) {
    co_await seconds(delay);
    ++count;
}

TEST(Routine, ResumesAfterItsWait) {
    EngineHarness h;
    auto& host = h.add<Host>("Host");
    int count = 0;
    host.startRoutine(countAfter(0.1, count));
    h.advance(0.05);
    EXPECT_EQ(count, 0);
    h.advance(0.15);
    EXPECT_EQ(count, 1);
}

}  // namespace
}  // namespace zarvolt::engine
