/*
 * Checks, with tables of sizes, how a wanted window is scaled down to a display and where it is
 * then put. The first table covers the size alone; the second adds the display's origin and the
 * window's frame.
 */
#include "apps/zarvolt/window_placement.h"

#include <gtest/gtest.h>

namespace zarvolt::program {
namespace {

TEST(WindowPlacement, AWindowTooBigForTheDisplayShrinksAtItsShapeAndNeverGrows) {
    // The tighter side sets the scale and fractions are dropped: 720x1280 in 690 rows gives 720 *
    // 690 / 1280 = 388.1, so 388. A 0x0 room leaves the wanted size as it is.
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

TEST(WindowPlacement, AShrunkWindowIsCentredInTheUsableAreaWithItsFrame) {
    // The window is centred together with its frame, but the placed position is that of the
    // content. In the third row the framed height is 862 + 24 + 2 = 888, so y is 32 + (1048 - 888)
    // / 2 + 24 = 136.
    const struct {
        const char* what;
        WindowSize wanted;
        DisplayArea usable;
        WindowFrame frame;
        WindowPlacement placed;
    } cases[] = {
        {"a portrait window on a 1280x720 display without a window manager",
         {720, 1280},
         {0, 0, 1280, 720},
         {},
         {437, 0, {405, 720}}},
        {"the same under a 30-pixel title bar",
         {720, 1280},
         {0, 0, 1280, 720},
         {30, 0, 0, 0},
         {446, 30, {388, 690}}},
        {"a second display to the right, with a panel at its top",
         {2400, 1080},
         {1920, 32, 1920, 1048},
         {24, 2, 2, 2},
         {1922, 136, {1916, 862}}},
        {"a window that fits", {1280, 720}, {0, 0, 1920, 1080}, {}, {320, 180, {1280, 720}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(placeOnDisplay(c.wanted, c.usable, c.frame), c.placed);
    }
}

}  // namespace
}  // namespace zarvolt::program
