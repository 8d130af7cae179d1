/*
 * Splits one script line into words in a single left-to-right pass, after checking the entire line
 * for UTF-8, so no word is built from broken bytes. One index, `at`, moves through the line: the
 * splitter skips spaces with it, lends it to the quoted-string reader by reference and gets it
 * back just past the closing quote. The first error ends the split and is returned in place of the
 * words.
 */
#include "apps/zarvolt/script_words.h"

#include <algorithm>
#include <optional>

namespace zarvolt::program {
namespace {

struct Utf8Lead {
    unsigned char mask;
    unsigned char bits;
    std::size_t length;
    char32_t lowest;  // below it the sequence is an overlong form
};

constexpr Utf8Lead kUtf8Leads[] = {
    {0xE0, 0xC0, 2, 0x80}, {0xF0, 0xE0, 3, 0x800}, {0xF8, 0xF0, 4, 0x10000}};

// The length of the well-formed UTF-8 sequence that starts `text`, or 0: overlong forms,
// surrogates and code points past U+10FFFF are not well-formed.
std::size_t utf8SequenceLength(std::string_view text) {
    auto first = static_cast<unsigned char>(text[0]);
    if (first < 0x80) {
        return 1;
    }
    auto lead = std::ranges::find_if(kUtf8Leads, [first](const Utf8Lead& candidate) {
        return (first & candidate.mask) == candidate.bits;
    });
    if (lead == std::end(kUtf8Leads)) {
        return 0;
    }
    std::size_t length = lead->length;
    // Clearing the mask bits leaves the lead byte's share of the code point: 0xC3 gives 0x03, and
    // a following 0xA9 makes (0x03 << 6) | 0x29 = 0xE9.
    char32_t codePoint = first & static_cast<unsigned char>(~lead->mask);
    if (text.size() < length) {
        return 0;
    }
    for (std::size_t i = 1; i < length; ++i) {
        auto next = static_cast<unsigned char>(text[i]);
        if ((next & 0xC0) != 0x80) {
            return 0;
        }
        codePoint = (codePoint << 6) | (next & 0x3F);
    }
    bool surrogate = codePoint >= 0xD800 && codePoint <= 0xDFFF;
    // This can be judged only on the finished code point: 0xC0 0x80 has the right bit patterns but
    // decodes to 0, below 0x80, so it is refused.
    if (codePoint < lead->lowest || codePoint > 0x10FFFF || surrogate) {
        return 0;
    }
    return length;
}

bool isUtf8(std::string_view text) {
    while (!text.empty()) {
        std::size_t length = utf8SequenceLength(text);
        if (length == 0) {
            return false;
        }
        text.remove_prefix(length);
    }
    return true;
}

bool isSpace(char c) {
    return c == ' ' || c == '\t' || c == '\r' || c == '\v' || c == '\f';
}

// Reads the quoted string that starts at `at` into `text` and leaves `at` past its closing quote.
std::optional<std::string> readQuoted(std::string_view line, std::size_t& at, std::string& text) {
    for (++at; at < line.size(); ++at) {
        char c = line[at];
        if (c == '"') {
            ++at;
            return std::nullopt;
        }
        // Stepping onto the escaped character here keeps an escaped quote from reaching the
        // closing test above. A backslash that ends the line falls through and is reported as an
        // unclosed string.
        if (c == '\\' && ++at < line.size()) {
            c = line[at];
            if (c != '"' && c != '\\') {
                return "a quoted string accepts only the escapes \\\" and \\\\";
            }
        }
        text += c;
    }
    return "a quoted string is not closed";
}

}  // namespace

std::variant<std::vector<ScriptWord>, std::string> splitScriptLine(std::string_view line) {
    if (!isUtf8(line)) {
        return "the line is not valid UTF-8";
    }
    std::vector<ScriptWord> words;
    std::size_t at = 0;
    while (true) {
        while (at < line.size() && isSpace(line[at])) {
            ++at;
        }
        // `#` opens a comment only where a word would start: `a#b` is one word, while `a #b` is
        // just `a`.
        if (at == line.size() || line[at] == '#') {
            return words;
        }
        ScriptWord word;
        if (line[at] == '"') {
            word.quoted = true;
            if (auto error = readQuoted(line, at, word.text)) {
                return *error;
            }
        } else {
            while (at < line.size() && !isSpace(line[at]) && line[at] != '"') {
                word.text += line[at++];
            }
        }
        // Catches both sides: `a"b"` stops the plain word at the quote, and `"a"b` leaves `at` on
        // the b.
        if (at < line.size() && !isSpace(line[at])) {
            return "a quoted string must be a word of its own, apart from the words around it";
        }
        words.push_back(std::move(word));
    }
}

}  // namespace zarvolt::program
