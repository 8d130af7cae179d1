#include "app/localization/text_table.h"

#include <algorithm>
#include <array>
#include <cstring>
#include <functional>
#include <memory>
#include <pugixml.hpp>

#include "app/localization/inner_markup.h"
#include "app/localization/text_rows.h"
#include "platform/log.h"

namespace zarvolt::app::DTools {

namespace {

constexpr std::string_view kDefaultCode = "EN";
constexpr std::array<std::string_view, 6> kKnownCodes = {"EN", "RU", "CN", "JP", "DE", "PT"};
constexpr std::string_view kDuplicateLine =
    "В словаре локализации есть дубликаты! Они будут пропущены.";

// A text document parsed in place in a copy of its bytes, so the rows' names and values stay in the
// copy and the table keeps just the copy, in place of a copy of every text. The copy ends in a NUL,
// as pugixml's own copy does, so a document parses as it would from a read-only buffer: the same
// tree, the same error offsets. (Below four bytes pugixml guesses no encoding, so the NUL must not
// make it guess one.) A document in another encoding than UTF-8 is parsed into pugixml's own
// converted copy, and the table keeps the parsed document instead.
class ParsedDocument {
public:
    explicit ParsedDocument(std::string_view document)
        : m_bytes(std::make_unique_for_overwrite<char[]>(document.size() + 1)),
          m_size(document.size()) {
        std::memcpy(m_bytes.get(), document.data(), document.size());
        m_bytes[document.size()] = '\0';
        const pugi::xml_encoding encoding =
            document.size() < 4 ? pugi::encoding_utf8 : pugi::encoding_auto;
        m_result = m_xml->load_buffer_inplace(m_bytes.get(), document.size() + 1,
                                              kTextDocumentParsing, encoding);
    }

    const pugi::xml_parse_result& result() const { return m_result; }
    pugi::xml_node root() const { return m_xml->document_element(); }

    // Where the row starts in the bytes pugixml parsed.
    std::ptrdiff_t offsetOf(const pugi::xml_node& row) const {
        return inPlace(row.name()) ? row.name() - m_bytes.get() : row.offset_debug();
    }

    // Hands what the names and values lie in to the table.
    void keepIn(TextDictionary& dictionary) {
        if (inPlace(root().name())) {
            dictionary.keep(std::move(m_bytes));
        } else {
            dictionary.keep(std::move(m_xml));
        }
    }

private:
    bool inPlace(const char* name) const {
        const std::less<const char*> before;
        return !before(name, m_bytes.get()) && before(name, m_bytes.get() + m_size);
    }

    std::unique_ptr<char[]> m_bytes;
    std::size_t m_size;
    std::unique_ptr<pugi::xml_document> m_xml = std::make_unique<pugi::xml_document>();
    pugi::xml_parse_result m_result;
};

// Names the place of a row in the document for a person: its element and its line.
class RowNames {
public:
    RowNames(std::string_view document, std::string_view resource, const ParsedDocument& parsed)
        : m_document(document), m_resource(resource), m_parsed(parsed) {}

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
        return "the row <" + std::string(node.name()) + "> at line " +
               lineOf(m_parsed.offsetOf(node));
    }

private:
    std::string_view m_document;
    std::string_view m_resource;
    const ParsedDocument& m_parsed;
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

bool hasColumn(const TextTable& table, std::string_view code) {
    return std::ranges::find(table.languageCodes, code) != table.languageCodes.end();
}

// The inner markup of a value as the document writes it: a view of the document's bytes when they
// are their own inner markup, else the copy read and escaped that the table keeps.
std::string_view innerMarkup(const char* value, TextDictionary& dictionary) {
    const std::size_t plain = std::strcspn(value, kCharactersToRead);
    if (value[plain] == '\0') {
        return {value, plain};
    }
    return dictionary.keep(innerMarkupOfWritten({value, plain + std::strlen(value + plain)}));
}

// The first extra key column the row lacks, or null with the row's values in `values`.
const std::string* readExtraKeys(const pugi::xml_node& row, TextTable& table,
                                 std::vector<std::string_view>& values) {
    values.clear();
    for (const std::string& column : table.extraKeys) {
        const pugi::xml_attribute value = row.attribute(column.c_str());
        if (!value) {
            return &column;
        }
        values.push_back(innerMarkup(value.value(), table.dictionary));
    }
    return nullptr;
}

std::string_view textOf(const pugi::xml_node& row, const pugi::xml_attribute& text,
                        TextTable& table, RowNames& names, platform::Log& log) {
    const std::string_view own = innerMarkup(text.value(), table.dictionary);
    if (!own.empty()) {
        return own;
    }
    const pugi::xml_attribute fallback = row.attribute(kDefaultCode.data());
    if (!fallback && table.language != kDefaultCode) {
        log.error(names.prefix() + names.row(row) + " has an empty " + table.language +
                  " text and no EN text to fall back on");
    }
    return innerMarkup(fallback.value(), table.dictionary);
}

// The table is sized before the first row is added, from a count of the root's children rather
// than a list of the selected rows: a list as long as the table would be memory the load touches
// for the first time, a page fault every few rows in a fresh process.
void addRows(const pugi::xml_node& root, TextTable& table, RowNames& names, platform::Log& log) {
    table.dictionary.reserve(rowsAtMost(root));
    std::vector<std::string_view> more;
    forEachRowOf(
        root, table.language.c_str(),
        [&](const pugi::xml_node& row, const pugi::xml_attribute& text) {
            if (const std::string* missing = readExtraKeys(row, table, more)) {
                log.error(names.prefix() + names.row(row) + " has no " + *missing +
                          " attribute, which the first row gives as a key; it is left out");
                return;
            }
            std::string_view* entry = table.dictionary.add(row.name(), more);
            if (!entry) {
                log.info(kDuplicateLine);
                return;
            }
            *entry = textOf(row, text, table, names, log);
        });
}

}  // namespace

bool isKnownLanguageCode(std::string_view code) {
    return std::ranges::find(kKnownCodes, code) != kKnownCodes.end();
}

TextTable readTextTable(std::string_view document, std::string_view resource, std::string language,
                        platform::Log& log) {
    TextTable table;
    ParsedDocument xml(document);
    RowNames names(document, resource, xml);
    const pugi::xml_parse_result& parsed = xml.result();
    const pugi::xml_node root = xml.root();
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
        xml.keepIn(table.dictionary);
    }
    return table;
}

}  // namespace zarvolt::app::DTools
