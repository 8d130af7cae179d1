#include "app/localization/inner_markup.h"

#include <gtest/gtest.h>

#include <pugixml.hpp>
#include <string>

#include "app/localization/text_rows.h"

namespace zarvolt::app::DTools {
namespace {

struct Case {
    const char* what;
    // The attribute as the document writes it, quotes included.
    std::string written;
    std::string expected;
};

// The value of the root's attribute a, parsed with `options`.
std::string valueOf(const std::string& attribute, unsigned options) {
    pugi::xml_document document;
    const std::string xml = "<t a=" + attribute + "/>";
    EXPECT_TRUE(document.load_buffer(xml.data(), xml.size(), options));
    return document.document_element().attribute("a").value();
}

// Each form a value may take reads as pugixml's own decoding reads it, escaped: the value parsed as
// written, then read by us, against the value pugixml decodes and converts in its parse.
TEST(InnerMarkupTest, AWrittenValueReadsAsPugixmlDecodesIt) {
    const Case cases[] = {
        {"plain", R"("plain text")", "plain text"},
        {"the five named references", R"("&amp;&lt;&gt;&apos;&quot;")", "&amp;&lt;&gt;'\""},
        {"", R"('say "hi" &apos;')", "say \"hi\" '"},
        {"decimal and hex, either case of digits", R"("&#65;&#x42;&#x4e2D;&#1055;")", "AB中П"},
        {"beyond the basic plane", R"("&#x1F600;")", "\xF0\x9F\x98\x80"},
        {"an upper-case X is no hex", R"("&#X41;")", "&amp;#X41;"},
        {"no digit, a digit too few, no ';'", R"("&#;&#x;&#65&#xG;")",
         "&amp;#;&amp;#x;&amp;#65&amp;#xG;"},
        {"a name that breaks off, then a whole one", R"("&am&amp;p")", "&amp;am&amp;p"},
        {"names of no entity and bare ampersands", R"("&nbsp; & alone &")",
         "&amp;nbsp; &amp; alone &amp;"},
        {"a name broken by a line end", "\"&amp\nx\"", "&amp;amp x"},
        {"a reference to U+0000 ends the value", R"("a&#0;b")", "a"},
        {"", R"("&#x0000;b")", ""},
        {"a code wraps in 32 bits", R"("&#4294967361;")", "A"},
        {"beyond U+10FFFF, written unchecked", R"("&#x110000;&#xFFFFFFFF;")",
         "\xF4\x90\x80\x80\xFF\xBF\xBF\xBF"},
        {"a lone surrogate", R"("&#xD800;")", "\xED\xA0\x80"},
        {"white space is a space, CR LF one", "\"one\r\ntwo\rthree\nfour\tfive\r\n\r\n\"",
         "one two three four five  "},
        {"white space by reference stays", R"("&#10;&#13;&#9;")", "\n\r\t"},
        {"a decoded ampersand is escaped again", R"("&#38;amp;")", "&amp;amp;"},
        {"bare < and > are escaped", R"("1 < 2 > 0 &lt;b&gt;")", "1 &lt; 2 &gt; 0 &lt;b&gt;"},
        {"empty", R"("")", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.what) + " " + c.written);
        const std::string written = valueOf(c.written, kTextDocumentParsing);
        std::string byPugixml;
        appendInnerMarkup(byPugixml,
                          valueOf(c.written, pugi::parse_escapes | pugi::parse_wconv_attribute));
        EXPECT_EQ(innerMarkupOfWritten(written), byPugixml);
        EXPECT_EQ(innerMarkupOfWritten(written), c.expected);
    }
}

}  // namespace
}  // namespace zarvolt::app::DTools
