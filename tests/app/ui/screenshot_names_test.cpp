/*
 * Checks the two picture names against tables, one made from the running time and one from a local
 * date and time.
 */
#include "app/ui/screenshot_names.h"

#include <gtest/gtest.h>

namespace zarvolt::app {
namespace {

// The milliseconds are written with up to seven significant digits and the decimal point is
// dropped: 12.3456 s is 12345.6 ms and gives 123456, while 1/60 s is 16.66667 ms and gives
// 1666667.
TEST(ScreenshotNamesTest, ASharedPictureIsNamedAfterTheRunningTimeInMilliseconds) {
    const struct {
        double seconds;
        const char* name;
    } cases[] = {
        {0.0, "img_0"},
        {12.3456, "img_123456"},
        {0.5, "img_500"},
        {1.0 / 60.0, "img_1666667"},
        {9999.0, "img_9999000"},
        // From 10 000 s on the count has 8 integer digits: the general format's exponent form.
        {12345.678, "img_1234568E+07"},
        {10000.0, "img_1E+07"},
        {123456.7, "img_1234567E+08"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(shareImageName(c.seconds), c.name) << c.seconds;
    }
}

// The year is padded to four digits and the other parts to two, so year 999 becomes 0999.
TEST(ScreenshotNamesTest, ASavedPictureIsNamedAfterTheLocalMomentWithDigitsOfTwo) {
    const struct {
        platform::LocalDateTime moment;
        const char* name;
    } cases[] = {
        {{2024, 5, 1, 13, 45, 7}, "img_2024-05-01 13_45_07.png"},
        {{2025, 12, 31, 23, 59, 59}, "img_2025-12-31 23_59_59.png"},
        {{999, 1, 2, 0, 0, 0}, "img_0999-01-02 00_00_00.png"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(savedImageName(c.moment), c.name) << c.name;
    }
}

}  // namespace
}  // namespace zarvolt::app
