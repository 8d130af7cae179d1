#include "app/localization/text_table.h"

#include <algorithm>
#include <optional>
#include <pugixml.hpp>

#include "platform/log.h"

namespace zarvolt::app::DTools {

namespace {

constexpr std::string_view kDefaultCode = "EN";
constexpr std::string_view kDuplicateLine =
    "В словаре локализации есть дубликаты! Они будут пропущены.";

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

// The row's key, or nothing (after an error line) when it lacks an extra key attribute.
std::optional<DTextSource::Key> keyOf(const pugi::xml_node& row, const TextTable& table,
                                      RowNames& names, platform::Log& log) {
    DTextSource::Key key;
    key._allKeys.reserve(table.extraKeys.size() + 1);
    key._allKeys.emplace_back(row.name());
    for (const std::string& column : table.extraKeys) {
        const pugi::xml_attribute value = row.attribute(column.c_str());
        if (!value) {
            log.error(names.prefix() + names.row(row) + " has no " + column +
                      " attribute, which the first row gives as a key; it is left out");
            return std::nullopt;
        }
        appendInnerMarkup(key._allKeys.emplace_back(), value.value());
    }
    return key;
}

std::string textOf(const pugi::xml_node& row, const TextTable& table, RowNames& names,
                   platform::Log& log) {
    std::string text;
    appendInnerMarkup(text, row.attribute(table.language.c_str()).value());
    if (!text.empty()) {
        return text;
    }
    const pugi::xml_attribute fallback = row.attribute(kDefaultCode.data());
    if (!fallback && table.language != kDefaultCode) {
        log.error(names.prefix() + names.row(row) + " has an empty " + table.language +
                  " text and no EN text to fall back on");
    }
    appendInnerMarkup(text, fallback.value());
    return text;
}

void addRows(const pugi::xml_node& root, TextTable& table, RowNames& names, platform::Log& log) {
    const std::string query = "*[@" + table.language + "]";
    const pugi::xpath_node_set rows = root.select_nodes(query.c_str());
    table.dictionary.reserve(rows.size());
    table.order.reserve(rows.size());
    for (const pugi::xpath_node& selected : rows) {
        const pugi::xml_node row = selected.node();
        std::optional<DTextSource::Key> key = keyOf(row, table, names, log);
        if (!key) {
            continue;
        }
        auto [entry, added] = table.dictionary.try_emplace(std::move(*key));
        if (!added) {
            log.info(kDuplicateLine);
            continue;
        }
        entry->second = textOf(row, table, names, log);
        table.order.push_back(&entry->second);
    }
}

}  // namespace

void appendInnerMarkup(std::string& out, std::string_view value) {
    out.reserve(out.size() + value.size());
    for (std::size_t at = value.find_first_of("&<>"); at != std::string_view::npos;
         at = value.find_first_of("&<>")) {
        out.append(value.substr(0, at));
        switch (value[at]) {
            case '&':
                out.append("&amp;");
                break;
            case '<':
                out.append("&lt;");
                break;
            default:
                out.append("&gt;");
                break;
        }
        value.remove_prefix(at + 1);
    }
    out.append(value);
}

TextTable readTextTable(std::string_view document, std::string_view resource, std::string language,
                        platform::Log& log) {
    TextTable table;
    RowNames names(document, resource);
    pugi::xml_document xml;
    const pugi::xml_parse_result parsed = xml.load_buffer(document.data(), document.size());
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
