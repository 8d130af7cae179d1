#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>
#include <vector>

#include <pugixml.hpp>

#include "app/localization/inner_markup.h"
#include "app/localization/text_rows.h"
#include "app/localization/text_table.h"
#include "platform/fake/fake_log.h"

// Any bytes as a text document and the keys looked up in it: a language byte, the document up to
// the first NUL, then keys one a line with their parts split by tabs. The table is whole (every
// entry once, in order), no text or key part carries a bare '<' or '>', and a key finds the same
// entry as a view of its parts or as a Key, and every entry is found by its own key. The two parses
// agree on the outcome, and in a well-formed document every attribute value, parsed as the table
// parses it, reads as pugixml decodes it. Never a crash or a leak.
namespace zarvolt::app::DTools {
namespace {

constexpr std::string_view kLanguages[] = {"EN", "RU", "DE", "PT", "JP", "CN", "KO", ""};

void require(bool holds) {
    if (!holds) {
        std::abort();
    }
}

std::vector<std::string_view> split(std::string_view text, char separator) {
    std::vector<std::string_view> parts;
    for (std::size_t at = text.find(separator); at != std::string_view::npos;
         at = text.find(separator)) {
        parts.push_back(text.substr(0, at));
        text.remove_prefix(at + 1);
    }
    parts.push_back(text);
    return parts;
}

bool markupIsEscaped(std::string_view text) {
    return text.find_first_of("<>") == std::string_view::npos;
}

// The two trees have the same shape, since decoding changes values only; walked together without
// recursion, as a document may nest deeper than a stack.
void compareValues(const pugi::xml_document& written, const pugi::xml_document& decoded) {
    pugi::xml_node a = written.first_child();
    pugi::xml_node b = decoded.first_child();
    while (a) {
        require(b && std::string_view(a.name()) == b.name());
        pugi::xml_attribute x = a.first_attribute();
        pugi::xml_attribute y = b.first_attribute();
        for (; x; x = x.next_attribute(), y = y.next_attribute()) {
            require(y);
            std::string byPugixml;
            appendInnerMarkup(byPugixml, y.value());
            require(innerMarkupOfWritten(x.value()) == byPugixml);
        }
        require(!y);
        if (a.first_child()) {
            a = a.first_child();
            b = b.first_child();
            continue;
        }
        while (a && !a.next_sibling()) {
            require(!b.next_sibling());
            a = a.parent();
            b = b.parent();
        }
        a = a.next_sibling();
        b = b.next_sibling();
    }
    require(!b);
}

void compareWithPugixmlDecoding(std::string_view document) {
    pugi::xml_document written;
    pugi::xml_document decoded;
    const pugi::xml_parse_result a =
        written.load_buffer(document.data(), document.size(), kTextDocumentParsing);
    const pugi::xml_parse_result b = decoded.load_buffer(
        document.data(), document.size(), pugi::parse_escapes | pugi::parse_wconv_attribute);
    require(a.status == b.status && a.offset == b.offset);
    // A parse that fails leaves the value it stopped in half converted, and the table reads none.
    if (a) {
        compareValues(written, decoded);
    }
}

void lookUp(const TextTable& table, std::string_view line) {
    const std::vector<std::string_view> parts = split(line, '\t');
    const DTextSource::KeyView view{parts.front(), std::span(parts).subspan(1)};
    const DTextSource::Key key(std::vector<std::string>(parts.begin(), parts.end()));
    require(table.dictionary.find(view) == table.dictionary.find(key._allKeys));
    require(!key.ToString().empty());
}

}  // namespace
}  // namespace zarvolt::app::DTools

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace zarvolt::app::DTools;
    if (size == 0) {
        return 0;
    }
    const std::string_view language = kLanguages[data[0] % std::size(kLanguages)];
    std::string_view input(reinterpret_cast<const char*>(data) + 1, size - 1);
    const std::size_t end = input.find('\0');
    const std::string_view document = input.substr(0, end);
    const std::string_view keys = end == std::string_view::npos ? "" : input.substr(end + 1);

    zarvolt::platform::FakeLog log;
    const TextTable table = readTextTable(document, "fuzz", std::string(language), log);
    for (std::size_t i = 0; i < table.dictionary.size(); ++i) {
        const TextDictionary::Entry entry = table.dictionary.at(i);
        require(markupIsEscaped(entry.text) && markupIsEscaped(entry.first));
        for (std::string_view part : entry.more) {
            require(markupIsEscaped(part));
        }
        std::vector<std::string> parts{std::string(entry.first)};
        parts.insert(parts.end(), entry.more.begin(), entry.more.end());
        const std::string_view* found = table.dictionary.find(parts);
        require(found && found->data() == entry.text.data() && found->size() == entry.text.size());
    }
    compareWithPugixmlDecoding(document);
    if (!keys.empty()) {
        for (std::string_view line : split(keys, '\n')) {
            lookUp(table, line);
        }
    }
    return 0;
}
