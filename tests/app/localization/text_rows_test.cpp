#include "app/localization/text_rows.h"

#include <gtest/gtest.h>

#include <array>
#include <string>
#include <string_view>
#include <vector>

namespace zarvolt::app::DTools {
namespace {

struct Selected {
    std::string row;
    std::string text;
    bool operator==(const Selected&) const = default;
};

std::vector<Selected> walked(const pugi::xml_node& root, const std::string& language) {
    std::vector<Selected> rows;
    forEachRowOf(root, language.c_str(),
                 [&rows](const pugi::xml_node& row, const pugi::xml_attribute& text) {
                     rows.push_back({row.name(), text.value()});
                 });
    return rows;
}

std::vector<Selected> selectedByXPath(const pugi::xml_node& root, const std::string& language) {
    std::vector<Selected> rows;
    for (const pugi::xpath_node& row : root.select_nodes(("*[@" + language + "]").c_str())) {
        rows.push_back({row.node().name(), row.node().attribute(language.c_str()).value()});
    }
    return rows;
}

// The walk picks the rows the XPath picks, in the same order and with the same attribute, in every
// shape a document's root may hold.
TEST(TextRowsTest, TheWalkSelectsWhatTheXPathSelects) {
    const char* const documents[] = {
        // Rows with and without the attribute, a repeated key, an empty text.
        R"(<t><a EN="1" DE="A"/><b EN="2"/><a DE="again"/><c DE=""/></t>)",
        // Nested elements are not rows, nor is the root's own attribute.
        R"(<t DE="root"><a EN="1"><inner DE="no"/></a><b DE="B"><c DE="deeper"/></b></t>)",
        // Text, CDATA, comments, processing instructions and a declaration between rows.
        (R"(<t>words<a DE="A"/><![CDATA[<x DE="no"/>]]><!-- <y DE="no"/> --><?pi DE="no"?>)"
         R"(<?xml version="1.0" DE="no"?>more words<b DE="B"/>  </t>)"),
        // A repeated attribute: the first one counts.
        R"(<t><a DE="first" DE="second"/></t>)",
        // A name that only starts like the language, and one that only ends like it.
        R"(<t><a DEU="no" XDE="no"/><b de="no"/><c DE="C"/></t>)",
        // No rows at all.
        R"(<t/>)",
        R"(<t>only words</t>)",
    };
    const std::array<std::string, 6> languages = {"EN", "RU", "DE", "PT", "JP", "CN"};
    for (const char* text : documents) {
        SCOPED_TRACE(text);
        pugi::xml_document document;
        ASSERT_TRUE(document.load_string(text, kTextDocumentParsing));
        const pugi::xml_node root = document.document_element();
        for (const std::string& language : languages) {
            EXPECT_EQ(walked(root, language), selectedByXPath(root, language)) << language;
        }
        EXPECT_GE(rowsAtMost(root), selectedByXPath(root, "DE").size());
    }
}

}  // namespace
}  // namespace zarvolt::app::DTools
