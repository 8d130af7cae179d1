/*
 * Checks parseColor on a table of texts and the RGBA bytes each must give, with nullopt for a text
 * it must refuse.
 */
#include "engine/render/color.h"

#include <gtest/gtest.h>

namespace zarvolt::engine {
namespace {

TEST(Color, ParsesHexFormsAndNames) {
    struct Case {
        const char* text;
        std::optional<std::array<std::uint8_t, 4>> rgba;
    };
    // A short form doubles each digit, so #f008 gives ff 00 00 88; without alpha digits, alpha is
    // ff.
    const Case cases[] = {
        {"#0099ff", {{0x00, 0x99, 0xff, 0xff}}},
        {"#0099FF80", {{0x00, 0x99, 0xff, 0x80}}},
        {"#f00", {{0xff, 0x00, 0x00, 0xff}}},
        {"#f008", {{0xff, 0x00, 0x00, 0x88}}},
        {"red", {{0xff, 0x00, 0x00, 0xff}}},
        {"LightBlue", {{0xad, 0xd8, 0xe6, 0xff}}},
        {"#0099f", std::nullopt},
        {"#gg0000", std::nullopt},
        {"#", std::nullopt},
        {"", std::nullopt},
        {"reddish", std::nullopt},
    };
    for (const Case& c : cases) {
        const auto color = parseColor(c.text);
        // Stops at a mismatch, so c.rgba holds a value wherever it is dereferenced below.
        ASSERT_EQ(color.has_value(), c.rgba.has_value()) << c.text;
        if (color) {
            EXPECT_EQ(color->toRgba8(), *c.rgba) << c.text;
        }
    }
}

}  // namespace
}  // namespace zarvolt::engine
