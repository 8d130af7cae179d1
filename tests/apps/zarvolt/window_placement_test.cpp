#include "apps/zarvolt/window_placement.h"

#include <gtest/gtest.h>

namespace zarvolt::program {
namespace {

TEST(WindowPlacement, AWindowTooBigForTheDisplayShrinksAtItsShapeAndNeverGrows) {
    const struct {
        WindowSize wanted, room, opened;
    } cases[] = {
        {{1280, 720}, {1920, 1040}, {1280, 720}},
        // A portrait phone's window on a 720-pixel-high display with a 30-pixel title bar.
        {{720, 1280}, {1280, 690}, {388, 690}},
        {{2400, 1080}, {1920, 1040}, {1920, 864}},
        {{1280, 720}, {0, 0}, {1280, 720}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.wanted.width << "x" << c.wanted.height);
        EXPECT_EQ(fitIntoDisplay(c.wanted, c.room), c.opened);
    }
}

}  // namespace
}  // namespace zarvolt::program
