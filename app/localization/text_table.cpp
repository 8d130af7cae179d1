#include "app/localization/text_table.h"

#include <algorithm>
#include <array>
#include <optional>
#include <pugixml.hpp>

#include "platform/log.h"

namespace zarvolt::app::DTools {

namespace {

constexpr std::string_view kDefaultCode = "EN";
constexpr std::array<std::string_view, 6> kKnownCodes = {"EN", "RU", "CN", "JP", "DE", "PT"};
constexpr std::string_view kDuplicateLine =
    "В словаре локализации есть дубликаты! Они будут пропущены.";

// Only what attribute values need: entity and character references, and white space in values
// read as XML reads it (a line end, CR LF included, or a tab is a space). Text between elements,
// CDATA sections and their line ends are never read.
constexpr unsigned kParseOptions = pugi::parse_escapes | pugi::parse_wconv_attribute;

// Names the place of a row in the document for a person: its element and its line.
class RowNames {
public:
    RowNames(std::string_view document, std::string_view resource)
        : m_document(document), m_resource(resource) {}

    std::string prefix() const { return "Text source \"" + std::string(m_resource) + "\": "; }

    // Rows are named in document order, so counting goes on from the last row named.
    std::string lineOf(std::ptrdiff_t offset) {
        const std::size_t end = static_cast<std::size_t>(
            std::clamp<std::ptrdiff_t>(offset, 0, static_cast<std::ptrdiff_t>(m_document.size())));
        if (end < m_countedTo) {
            m_countedTo = 0;
            m_lines = 1;
        }
        m_lines += std::count(m_document.begin() + m_countedTo, m_document.begin() + end, '\n');
        m_countedTo = end;
        return std::to_string(m_lines);
    }

    std::string row(const pugi::xml_node& node) {
        return "the row <" + std::string(node.name()) + "> at line " + lineOf(node.offset_debug());
    }

private:
    std::string_view m_document;
    std::string_view m_resource;
    std::size_t m_countedTo = 0;
    std::ptrdiff_t m_lines = 1;
};

void splitColumns(const pugi::xml_node& firstRow, TextTable& table) {
    for (const pugi::xml_attribute& attribute : firstRow.attributes()) {
        std::vector<std::string>& columns =
            isKnownLanguageCode(attribute.name()) ? table.languageCodes : table.extraKeys;
        columns.emplace_back(attribute.name());
    }
}

bool isRow(const pugi::xml_node& node) {
    return node.type() == pugi::node_element;
}

bool hasColumn(const TextTable& table, std::string_view code) {
    return std::ranges::find(table.languageCodes, code) != table.languageCodes.end();
}

// The row's extra key values, or nothing (after an error line) when it lacks one.
std::optional<std::vector<std::string>> extraKeysOf(const pugi::xml_node& row,
                                                    const TextTable& table, RowNames& names,
                                                    platform::Log& log) {
    std::vector<std::string> values;
    values.reserve(table.extraKeys.size());
    for (const std::string& column : table.extraKeys) {
        const pugi::xml_attribute value = row.attribute(column.c_str());
        if (!value) {
            log.error(names.prefix() + names.row(row) + " has no " + column +
                      " attribute, which the first row gives as a key; it is left out");
            return std::nullopt;
        }
        appendInnerMarkup(values.emplace_back(), value.value());
    }
    return values;
}

void fillText(std::string& text, const pugi::xml_node& row, const TextTable& table, RowNames& names,
              platform::Log& log) {
    appendInnerMarkup(text, row.attribute(table.language.c_str()).value());
    if (!text.empty()) {
        return;
    }
    const pugi::xml_attribute fallback = row.attribute(kDefaultCode.data());
    if (!fallback && table.language != kDefaultCode) {
        log.error(names.prefix() + names.row(row) + " has an empty " + table.language +
                  " text and no EN text to fall back on");
    }
    appendInnerMarkup(text, fallback.value());
}

void addRows(const pugi::xml_node& root, TextTable& table, RowNames& names, platform::Log& log) {
    const std::string query = "*[@" + table.language + "]";
    const pugi::xpath_node_set rows = root.select_nodes(query.c_str());
    table.dictionary.reserve(rows.size());
    for (const pugi::xpath_node& selected : rows) {
        const pugi::xml_node row = selected.node();
        std::optional<std::vector<std::string>> more = extraKeysOf(row, table, names, log);
        if (!more) {
            continue;
        }
        std::string* text = table.dictionary.add(row.name(), std::move(*more));
        if (!text) {
            log.info(kDuplicateLine);
            continue;
        }
        fillText(*text, row, table, names, log);
    }
}

}  // namespace

bool isKnownLanguageCode(std::string_view code) {
    return std::ranges::find(kKnownCodes, code) != kKnownCodes.end();
}

void appendInnerMarkup(std::string& out, std::string_view value) {
    const auto isMarkup = [](char c) { return c == '&' || c == '<' || c == '>'; };
    auto plain = value.begin();
    for (auto at = std::find_if(plain, value.end(), isMarkup); at != value.end();
         at = std::find_if(plain, value.end(), isMarkup)) {
        out.append(plain, at);
        out.append(*at == '&' ? "&amp;" : *at == '<' ? "&lt;" : "&gt;");
        plain = at + 1;
    }
    out.append(plain, value.end());
}

TextTable readTextTable(std::string_view document, std::string_view resource, std::string language,
                        platform::Log& log) {
    TextTable table;
    RowNames names(document, resource);
    pugi::xml_document xml;
    const pugi::xml_parse_result parsed =
        xml.load_buffer(document.data(), document.size(), kParseOptions);
    const pugi::xml_node root = xml.document_element();
    const pugi::xml_node firstRow = parsed ? root.find_child(isRow) : pugi::xml_node();
    if (!parsed) {
        log.error(names.prefix() + "not well-formed XML at line " + names.lineOf(parsed.offset) +
                  " (offset " + std::to_string(parsed.offset) + "): " + parsed.description());
    } else if (!firstRow) {
        log.error(names.prefix() + "the root <" + std::string(root.name()) +
                  "> holds no rows, so it has no texts");
    } else {
        splitColumns(firstRow, table);
    }
    table.language = hasColumn(table, language) ? std::move(language) : std::string(kDefaultCode);
    if (firstRow) {
        addRows(root, table, names, log);
    }
    return table;
}

}  // namespace zarvolt::app::DTools
