/*
 * Opens real font files through FontSet and checks three things: which code points each font index
 * provides, how widths and metrics follow size and style, and what error text open returns for a
 * file it can't use. The tests on the default set need its font files installed. Each result is
 * asserted before it is dereferenced, so a failed open ends the test with its own message.
 */
#include "engine/render/text/font_set.h"

#include <gtest/gtest.h>

namespace zarvolt::engine {
namespace {

TEST(FontSet, TheDefaultFontsCoverLatinCyrillicAndCjk) {
    const auto fonts = FontSet::open(defaultFontFiles());
    ASSERT_TRUE(fonts) << fonts.error();
    struct Case {
        char32_t codePoint;
        bool inDejaVu, inWenQuanYi;
    };
    const Case cases[] = {
        {U'A', true, true},   {U'Ж', true, true},   {U'你', false, true},
        {U'한', false, true}, {U'の', false, true},
    };
    for (const Case& c : cases) {
        EXPECT_EQ((*fonts)->providesGlyph(0, c.codePoint), c.inDejaVu) << int(c.codePoint);
        EXPECT_EQ((*fonts)->providesGlyph(1, c.codePoint), c.inWenQuanYi) << int(c.codePoint);
    }
    // An index past the two fonts checked above has to answer false.
    EXPECT_FALSE((*fonts)->providesGlyph(2, U'A'));
}

TEST(FontSet, MeasuresBySizeAndStyle) {
    const auto fonts = FontSet::open(defaultFontFiles());
    ASSERT_TRUE(fonts) << fonts.error();
    const FontSet& set = **fonts;
    const FontMetrics metrics = set.metrics({0, 20, false, false});
    EXPECT_GT(metrics.ascent, 10);
    EXPECT_GT(metrics.descent, 0);
    EXPECT_GE(metrics.lineSkip, metrics.ascent + metrics.descent);
    // The factor is 1.8, not 2, so the width need not scale exactly: if size 20 gives 80, size 40
    // must give more than 144.
    EXPECT_GT(set.width({0, 40, false, false}, "Zarvolt"),
              1.8f * set.width({0, 20, false, false}, "Zarvolt"));
    EXPECT_GT(set.width({0, 20, true, false}, "Zarvolt"),
              set.width({0, 20, false, false}, "Zarvolt"));
    EXPECT_EQ(set.width({0, 20, false, false}, ""), 0.0f);
}

TEST(FontSet, AMissingFileIsOneLineNamingItAndItsPackage) {
    const auto fonts = FontSet::open({{"/nonexistent/Font.ttf", 0, "fonts-example"}});
    ASSERT_FALSE(fonts);
    EXPECT_EQ(
        fonts.error(),
        "font file not found: /nonexistent/Font.ttf (install the Debian package fonts-example)");

    const auto notAFont = FontSet::open({{"/etc/hostname", 0, ""}});
    ASSERT_FALSE(notAFont);
    // rfind from position 0 can match only at the start, so this compares the prefix and leaves
    // the rest of the message open.
    EXPECT_EQ(notAFont.error().rfind("not a usable font: /etc/hostname", 0), 0u);

    // A fallback is opened when a text first needs it, but one that is no font at all is still
    // refused at once.
    const auto notAFallback = FontSet::open({defaultFontFiles().front(), {"/etc/hostname", 0, ""}});
    ASSERT_FALSE(notAFallback);
    EXPECT_EQ(notAFallback.error(),
              "not a usable font: /etc/hostname: not a TrueType or OpenType file");
}

}  // namespace
}  // namespace zarvolt::engine
