#pragma once

#include <cstddef>
#include <pugixml.hpp>

namespace zarvolt::app::DTools {

// What a text document is parsed for: elements and their attributes, with values left as written.
// Decoding references and converting white space in every value took about a fifth of the parse,
// and few texts hold either: those few are read by innerMarkupOfWritten. Text between elements and
// CDATA sections are never read; nor are comments, processing instructions and declarations kept,
// so only elements carry attributes.
constexpr unsigned kTextDocumentParsing = pugi::parse_minimal;

// The rows of a text document are the child elements of its root.
inline bool isRow(const pugi::xml_node& node) {
    return node.type() == pugi::node_element;
}

// At least the rows under `root`: every child counts, and few that are not rows are kept.
inline std::size_t rowsAtMost(const pugi::xml_node& root) {
    std::size_t children = 0;
    for (pugi::xml_node child = root.first_child(); child; child = child.next_sibling()) {
        ++children;
    }
    return children;
}

// Calls visit(row, text) for each row that carries the attribute `language`, in document order,
// with the first attribute of that name: for a language code, the rows the XPath "*[@" + language
// + "]" selects from the root, found without compiling a query or building a node set. In a
// document parsed with kTextDocumentParsing only rows carry attributes, so a child with the
// attribute is a row.
template <class Visit>
void forEachRowOf(const pugi::xml_node& root, const char* language, Visit&& visit) {
    for (pugi::xml_node row = root.first_child(); row; row = row.next_sibling()) {
        if (const pugi::xml_attribute text = row.attribute(language)) {
            visit(row, text);
        }
    }
}

}  // namespace zarvolt::app::DTools
