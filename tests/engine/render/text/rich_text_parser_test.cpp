/*
 * Feeds markup strings to parseRichText and compares the spans and link ids that come out. A
 * recognized tag changes the style of the text after it until its closing tag, while anything that
 * doesn't parse as a tag stays in the text as written. Links are kept apart from the spans: a span
 * carries an index, and the id itself sits in linkIds. The small style builders set just the
 * fields under test and leave the others at their defaults.
 */
#include "engine/render/text/rich_text_parser.h"

#include <gtest/gtest.h>

namespace zarvolt::engine {
namespace {

const Color kRed{1, 0, 0, 1};
const Color kLinkBlue = Color::fromRgba8(0x00, 0x99, 0xff);

// A link of -1 stands for text outside a link; other values index StyledText::linkIds.
TextStyle colored(Color color, int link = -1) {
    TextStyle style;
    style.color = color;
    style.link = link;
    return style;
}

TextStyle linked(int link) {
    TextStyle style;
    style.link = link;
    return style;
}

TextStyle sized(float size) {
    TextStyle style;
    style.size = size;
    return style;
}

TEST(RichTextParser, TagsStyleTheirSpans) {
    struct Case {
        const char* markup;
        std::vector<StyledSpan> spans;
    };
    TextStyle bold;
    bold.bold = true;
    TextStyle boldItalic = bold;
    boldItalic.italic = true;
    // Tag and color names ignore case, a value may be quoted, and the short form <#0099ff> is
    // closed by </color>. Styles nest: after the inner color closes, "out" is red again instead of
    // falling back to the default.
    const Case cases[] = {
        {"plain", {{"plain", {}}}},
        {"a <color=red>b</color> c", {{"a ", {}}, {"b", colored(kRed)}, {" c", {}}}},
        {"<color=#0099ff>x</color>", {{"x", colored(kLinkBlue)}}},
        {"<COLOR=\"Red\">x</Color>", {{"x", colored(kRed)}}},
        {"<#0099ff>x</color>", {{"x", colored(kLinkBlue)}}},
        {"<b>a<i>b</i></b>c", {{"a", bold}, {"b", boldItalic}, {"c", {}}}},
        {"<size=30>big</size>", {{"big", sized(30)}}},
        // Tags with nothing between them leave no empty span.
        {"<b></b>x", {{"x", {}}}},
        {"<color=red><color=#0099ff>in</color>out</color>",
         {{"in", colored(kLinkBlue)}, {"out", colored(kRed)}}},
        // Still open at the end: reaches to the end.
        {"<color=red>open", {{"open", colored(kRed)}}},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(parseRichText(c.markup).spans, c.spans) << c.markup;
    }
}

TEST(RichTextParser, MalformedTagsStayAsText) {
    // Each string breaks one rule: an unknown name, a closing tag with nothing open, a bad or zero
    // value, a value on a tag that takes none, or a missing quote or bracket.
    const char* cases[] = {
        "a < b",
        "x <unknown>y</unknown>",
        "</color>stray close",
        "<color=notacolor>x",
        "<color=#12345>x",
        "<size=0>x",
        "<size=12px>x",
        "<b=1>x",
        "<link=\"open>x",
        "<>x",
        "<<b>",
        "tail <color=red",
    };
    for (const char* markup : cases) {
        const StyledText text = parseRichText(markup);
        // Joining the spans leaves it open how the parser cuts literal text into spans; just the
        // visible characters count.
        std::string shown;
        for (const StyledSpan& span : text.spans) {
            shown += span.text;
        }
        // "<<b>" keeps its first '<' as text and reads the second as a tag.
        EXPECT_EQ(shown, std::string(markup) == "<<b>" ? "<" : markup) << markup;
    }
}

TEST(RichTextParser, LinksKeepTheirIdsInOrder) {
    const StyledText text = parseRichText(
        "Read <link=https://example.com/policy?a=1><#0099ff>policy</color></link> or "
        "<link=\"faq\">FAQ</link>.");
    EXPECT_EQ(text.linkIds, (std::vector<std::string>{"https://example.com/policy?a=1", "faq"}));
    // Indexes follow the order of appearance, so "policy" gets 0 and "FAQ" gets 1. The color tag
    // inside the first link adds to the link style and doesn't end it.
    const std::vector<StyledSpan> expected{{"Read ", {}},
                                           {"policy", colored(kLinkBlue, 0)},
                                           {" or ", {}},
                                           {"FAQ", linked(1)},
                                           {".", {}}};
    EXPECT_EQ(text.spans, expected);
    EXPECT_EQ(text.plainText(), "Read policy or FAQ.");
}

// The policy body in Korean and Japanese opens with the link, and its caption may be empty.
TEST(RichTextParser, AnEmptyLinkCaptionStillOpensAndClosesTheLink) {
    const StyledText text = parseRichText("<link=u><#0099ff></color></link> body");
    EXPECT_EQ(text.linkIds, std::vector<std::string>{"u"});
    // The id is recorded even though no span refers to it, and " body" has the default style, so
    // both tags were closed.
    EXPECT_EQ(text.spans, (std::vector<StyledSpan>{{" body", {}}}));
}

}  // namespace
}  // namespace zarvolt::engine
