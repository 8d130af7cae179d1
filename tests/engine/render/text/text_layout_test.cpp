/*
 * Runs layoutText and bestFitFontSize against a fake measurer with fixed glyph widths, so each
 * expected position can be worked out by hand. Markup or plain text becomes styled text, which the
 * layout breaks into lines, splits into runs of one font and color, and places in the box by its
 * anchor. Positions are the top left corner of a run's font box, with y growing downwards. Link
 * areas come out of the same pass, so they follow the wrapping.
 */
#include "engine/render/text/text_layout.h"

#include <gtest/gtest.h>

#include "engine/render/text/rich_text_parser.h"
#include "tests/engine/render/text/fake_text_measurer.h"
#include "tests/support/render_printers.h"

namespace zarvolt::engine {
namespace {

// Glyphs are 10 wide and lines 12 high at size 10 (see FakeTextMeasurer).
TextLayoutSettings box(float width, float height, TextAnchor alignment = TextAnchor::UpperLeft) {
    TextLayoutSettings settings;
    settings.size = {width, height};
    settings.fontSize = 10;
    settings.alignment = alignment;
    return settings;
}

// A placed run cut down to text and position, so that the wrapping and alignment tests don't
// depend on font, color or width.
struct RunAt {
    std::string text;
    glm::vec2 position;
    bool operator==(const RunAt&) const = default;
};

// GoogleTest finds this overload by argument-dependent lookup and uses it to show runs readably
// when a comparison fails.
void PrintTo(const RunAt& run, std::ostream* out) {
    *out << "\"" << run.text << "\" at (" << run.position.x << ", " << run.position.y << ")";
}

std::vector<RunAt> runsOf(const TextLayout& layout) {
    std::vector<RunAt> runs;
    for (const PlacedRun& run : layout.runs) {
        runs.push_back({run.text, run.position});
    }
    return runs;
}

TEST(TextLayout, WrapsAtSpacesAndBetweenCjkCharacters) {
    struct Case {
        const char* name;
        std::string text;
        float width;
        std::vector<RunAt> runs;
    };
    // The top of a line's font box is its top plus (line ascent - run ascent): 0 for one size.
    const Case cases[] = {
        {"fits", "ab cd", 100, {{"ab cd", {0, 0}}}},
        {"breaks at the space, which is dropped", "ab cd", 40, {{"ab", {0, 0}}, {"cd", {0, 12}}}},
        {"spaces past the line's end are dropped",
         "ab   cd",
         40,
         {{"ab", {0, 0}}, {"cd", {0, 12}}}},
        {"a newline breaks, leading spaces indent",
         "ab\n  cd",
         100,
         {{"ab", {0, 0}}, {"  cd", {0, 12}}}},
        {"a word wider than the line is cut",
         "abcdefg",
         30,
         {{"abc", {0, 0}}, {"def", {0, 12}}, {"g", {0, 24}}}},
        {"CJK breaks anywhere", "你好世界", 30, {{"你好世", {0, 0}}, {"界", {0, 12}}}},
        {"closing punctuation never starts a line",
         "你好世。",
         30,
         {{"你好", {0, 0}}, {"世。", {0, 12}}}},
        {"no wrap without width", "ab cd", 0, {{"ab cd", {0, 0}}}},
    };
    const FakeTextMeasurer measurer;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(runsOf(layoutText(unstyledText(c.text), box(c.width, 100), measurer)), c.runs);
    }
}

TEST(TextLayout, AlignsEachLineAndTheBlockByItsAnchor) {
    struct Case {
        TextAnchor anchor;
        glm::vec2 first, second;
    };
    // "abcd efgh" in 60 x 100: lines 40 wide, the block 24 high.
    const Case cases[] = {
        {TextAnchor::UpperLeft, {0, 0}, {0, 12}},       {TextAnchor::UpperRight, {20, 0}, {20, 12}},
        {TextAnchor::MiddleCenter, {10, 38}, {10, 50}}, {TextAnchor::LowerLeft, {0, 76}, {0, 88}},
        {TextAnchor::LowerCenter, {10, 76}, {10, 88}},
    };
    const FakeTextMeasurer measurer;
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.anchor));
        // The free space is 60 - 40 = 20 across and 100 - 24 = 76 down. Left and upper anchors use
        // none of it, centered ones half (10 and 38), right and lower ones all of it.
        const TextLayout layout =
            layoutText(unstyledText("abcd efgh"), box(60, 100, c.anchor), measurer);
        EXPECT_EQ(runsOf(layout), (std::vector<RunAt>{{"abcd", c.first}, {"efgh", c.second}}));
        // The bounds enclose the text, not the box given in the settings. Both lines are equally
        // wide, so the first run's corner is also the corner of the block.
        EXPECT_EQ(layout.bounds, (RectF{c.first.x, c.first.y, 40, 24}));
    }
}

TEST(TextLayout, LineSpacingAndMixedSizesShareABaseline) {
    TextLayoutSettings settings = box(200, 100);
    settings.lineSpacing = 1.5f;
    const FakeTextMeasurer measurer;
    // "a" has an ascent of 8 on a line whose ascent is 16, so its top moves down by 8 to put both
    // glyphs on one baseline. Line spacing scales the distance to the next line and leaves the
    // first line at the top, so "c" lands at 36.
    const TextLayout layout =
        layoutText(parseRichText("a<size=20>B</size>\nc"), settings, measurer);
    // Line 1 is sized by its 20-pixel glyph: ascent 16, height 24 x 1.5 = 36.
    EXPECT_EQ(runsOf(layout), (std::vector<RunAt>{{"a", {0, 8}}, {"B", {10, 0}}, {"c", {0, 36}}}));
    EXPECT_EQ(layout.runs[1].font.size, 20);
}

TEST(TextLayout, RunsSplitByFontAndColour) {
    const FakeTextMeasurer measurer;
    const TextLayout layout =
        layoutText(parseRichText("ab你好<color=red>cd</color>"), box(200, 100), measurer);
    // "ab" and "你好" share a style but need different fonts, so the run is split there; "cd"
    // differs from its neighbor in both font and color.
    ASSERT_EQ(layout.runs.size(), 3u);
    EXPECT_EQ(layout.runs[0].font.font, 0);
    EXPECT_EQ(layout.runs[1].text, "你好");
    EXPECT_EQ(layout.runs[1].font.font, 1);
    EXPECT_EQ(layout.runs[2].color, (Color{1, 0, 0, 1}));
    // Runs follow on from each other: four glyphs of 10 come before "cd".
    EXPECT_EQ(layout.runs[2].position.x, 40);
}

TEST(TextLayout, LinksKnowWhereTheyAreAfterWrapping) {
    const FakeTextMeasurer measurer;
    // 110 wide: "see policy" fills line 1 and "page now" wraps, so the link lies on both lines.
    const TextLayout layout =
        layoutText(parseRichText("see <link=u>policy page</link> now"), box(110, 100), measurer);
    ASSERT_EQ(layout.linkRects.size(), 2u);
    EXPECT_EQ(layout.linkRects[0].rect, (RectF{40, 0, 60, 12}));
    EXPECT_EQ(layout.linkRects[1].rect, (RectF{0, 12, 40, 12}));

    struct Probe {
        glm::vec2 point;
        int link;
    };
    // The right edge is exclusive: x = 99 still hits the link and x = 100 doesn't. The other
    // misses lie in "see " and in the space after "page".
    const Probe probes[] = {
        {{45, 5}, 0}, {{99, 11}, 0}, {{5, 15}, 0}, {{35, 5}, -1}, {{100, 5}, -1}, {{45, 15}, -1},
    };
    for (const Probe& p : probes) {
        EXPECT_EQ(layout.linkAt(p.point), p.link) << p.point.x << ", " << p.point.y;
    }
    EXPECT_EQ(layout.linkIds, std::vector<std::string>{"u"});
}

TEST(TextLayout, BestFitTakesTheLargestSizeThatFits) {
    const FakeTextMeasurer measurer;
    // "ab cd" in 40 x 30 wraps to two lines 1.2 sizes high each: 12 fits (28.8), 13 does not.
    EXPECT_EQ(bestFitFontSize(unstyledText("ab cd"), box(40, 30), measurer, 5, 40), 12);
    // The upper limit wins over the size that would fit, 12.
    EXPECT_EQ(bestFitFontSize(unstyledText("ab cd"), box(40, 30), measurer, 5, 10), 10);
    // Nothing in the range fits a 4 x 3 box, so the lower limit comes back although the text
    // overflows.
    EXPECT_EQ(bestFitFontSize(unstyledText("ab cd"), box(4, 3), measurer, 5, 40), 5);
}

TEST(TextLayout, EmptyTextHasNoRuns) {
    const FakeTextMeasurer measurer;
    // The tags enclose no text, so the layout is empty; it must still answer a hit test with -1.
    const TextLayout layout = layoutText(parseRichText("<b></b>"), box(100, 100), measurer);
    EXPECT_TRUE(layout.runs.empty());
    EXPECT_EQ(layout.linkAt({0, 0}), -1);
}

}  // namespace
}  // namespace zarvolt::engine
