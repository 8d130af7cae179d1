/*
 * Turns an attribute value as it stands in the XML source into escaped inner markup, in two
 * passes. readValue first decodes references and white space, then appendInnerMarkup escapes the
 * result. This order gives different spellings one form: "&#60;" and "&lt;" both come out as
 * "&lt;", and a bare '&' becomes "&amp;".
 */
#include "app/localization/inner_markup.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <optional>
#include <utility>

namespace zarvolt::app::DTools {

namespace {

// The ';' is part of each name, so a prefix test is enough: "&ampx" matches no entry.
constexpr std::array<std::pair<std::string_view, char>, 5> kNamedReferences = {{
    {"amp;", '&'},
    {"apos;", '\''},
    {"gt;", '>'},
    {"lt;", '<'},
    {"quot;", '"'},
}};

// A code point in UTF-8 as pugixml writes it: no check of its range, so one above U+10FFFF keeps
// only what fits in four bytes.
void appendUtf8(std::string& out, std::uint32_t code) {
    const auto put = [&out](std::uint32_t byte) {
        out.push_back(static_cast<char>(static_cast<std::uint8_t>(byte)));
    };
    if (code < 0x80) {
        put(code);
    } else if (code < 0x800) {
        put(0xC0 | (code >> 6));
        put(0x80 | (code & 0x3F));
    } else if (code < 0x10000) {
        // U+20AC takes this branch and gives the bytes E2 82 AC.
        put(0xE0 | (code >> 12));
        put(0x80 | ((code >> 6) & 0x3F));
        put(0x80 | (code & 0x3F));
    } else {
        put(0xF0 | (code >> 18));
        put(0x80 | ((code >> 12) & 0x3F));
        put(0x80 | ((code >> 6) & 0x3F));
        put(0x80 | (code & 0x3F));
    }
}

std::optional<std::uint32_t> digitValue(char c, std::uint32_t base) {
    if (c >= '0' && c <= '9') {
        return static_cast<std::uint32_t>(c - '0');
    }
    // Setting bit 0x20 maps 'A' to 'F' onto 'a' to 'f', so one range test serves both cases.
    const char lower = static_cast<char>(c | ' ');
    if (base == 16 && lower >= 'a' && lower <= 'f') {
        return static_cast<std::uint32_t>(lower - 'a' + 10);
    }
    return std::nullopt;
}

// A character reference's code point, wrapping in 32 bits as pugixml's does, and its length; none
// without a digit or the closing ';'. `reference` starts after "&#".
std::optional<std::pair<std::uint32_t, std::size_t>> characterReference(
    std::string_view reference) {
    const bool hex = reference.starts_with('x');
    const std::uint32_t base = hex ? 16 : 10;
    std::size_t at = hex ? 1 : 0;
    const std::size_t firstDigit = at;
    std::uint32_t code = 0;
    for (; at < reference.size(); ++at) {
        const std::optional<std::uint32_t> digit = digitValue(reference[at], base);
        if (!digit) {
            break;
        }
        code = code * base + *digit;
    }
    // Fails when no digit was read, when the input ran out, or when the digits stop at something
    // other than ';'.
    if (at == firstDigit || at == reference.size() || reference[at] != ';') {
        return std::nullopt;
    }
    // The length counts the 'x', the digits and the ';': "x41;" gives code 65 and length 4.
    return std::pair{code, at + 1};
}

// The value read: references decoded, white space as spaces, cut at a decoded U+0000.
std::string readValue(std::string_view written) {
    std::string value;
    // No reference decodes to more bytes than it is written with, so this one reservation is
    // enough.
    value.reserve(written.size());
    for (std::size_t at = 0; at < written.size();) {
        const char c = written[at++];
        if (c == '\r') {
            // `at` is already past the CR, so stepping over a following LF makes the pair a single
            // space.
            at += at < written.size() && written[at] == '\n' ? 1 : 0;
            value.push_back(' ');
        } else if (c == '\n' || c == '\t') {
            value.push_back(' ');
        } else if (c != '&') {
            value.push_back(c);
        } else if (const std::string_view rest = written.substr(at); rest.starts_with('#')) {
            const auto reference = characterReference(rest.substr(1));
            if (!reference) {
                // Just the '&' is copied; the loop goes on at the '#', so the rest of the
                // malformed reference follows as plain characters.
                value.push_back(c);
            } else if (reference->first == 0) {
                // A number that wraps to zero ends the value too, as "&#4294967296;" does.
                return value;
            } else {
                appendUtf8(value, reference->first);
                // `at` stands just after the '&', so the 1 skips the '#' and the length skips the
                // rest.
                at += 1 + reference->second;
            }
        } else {
            const auto named = std::ranges::find_if(kNamedReferences, [rest](const auto& entity) {
                return rest.starts_with(entity.first);
            });
            // A decoded character is never scanned again, so "&amp;lt;" reads as "&lt;" and not as
            // '<'.
            value.push_back(named == kNamedReferences.end() ? c : named->second);
            at += named == kNamedReferences.end() ? 0 : named->first.size();
        }
    }
    return value;
}

}  // namespace

// Copies whole runs between markup characters; `plain` marks the start of what is not yet copied.
// The result is added to what `out` already holds.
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

std::string innerMarkupOfWritten(std::string_view written) {
    std::string markup;
    appendInnerMarkup(markup, readValue(written));
    return markup;
}

}  // namespace zarvolt::app::DTools
