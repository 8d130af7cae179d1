#include "engine/render/text/font_fallback.h"

#include <gtest/gtest.h>

#include "tests/engine/render/text/fake_text_measurer.h"

namespace zarvolt::engine {
namespace {

TEST(FontFallback, EachGlyphTakesTheFirstFontThatHasItPunctuationStaysPut) {
    struct Case {
        std::u32string text;
        std::vector<int> fonts;
    };
    const Case cases[] = {
        {U"Hi Привет", {0, 0, 0, 0, 0, 0, 0, 0, 0}},
        {U"你好", {1, 1}},
        // Comma and space stay with the CJK run; Latin goes back to the first font.
        {U"你, ok", {1, 1, 1, 0, 0}},
        {U"ok, 你", {0, 0, 0, 0, 1}},
        // The ideographic full stop is in the CJK font only, so it switches.
        {U"ok\u3002", {0, 0, 1}},
        // A glyph no font has stays in the current font.
        {U"a\U000E0001", {0, 0}},
        {U"\U000E0001", {0}},
    };
    const FakeTextMeasurer fonts;
    for (const Case& c : cases) {
        EXPECT_EQ(chooseFonts(c.text, fonts), c.fonts) << encodeUtf8(c.text);
    }
}

}  // namespace
}  // namespace zarvolt::engine
