/*
 * Gives each code point of a text a font index in one walk, carrying the font in use along. When
 * that font does not stay, the search starts again at font 0, so an earlier font wins whenever it
 * has the character.
 */
#include "engine/render/text/font_fallback.h"

namespace zarvolt::engine {
namespace {

bool isAsciiAlphanumeric(char32_t c) {
    return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
}

}  // namespace

bool isScriptNeutral(char32_t c) {
    if (c < 0x80) {
        return !isAsciiAlphanumeric(c);
    }
    return (c >= 0x00A0 && c <= 0x00BF) ||  // Latin-1 punctuation and signs
           (c >= 0x2000 && c <= 0x206F) ||  // general punctuation
           (c >= 0x3000 && c <= 0x303F) ||  // CJK symbols and punctuation
           (c >= 0xFF01 && c <= 0xFF0F) || (c >= 0xFF1A && c <= 0xFF20) ||  // fullwidth forms
           (c >= 0xFF3B && c <= 0xFF40) || (c >= 0xFF5B && c <= 0xFF65);
}

std::vector<int> chooseFonts(std::u32string_view text, const TextMeasurer& fonts) {
    std::vector<int> chosen;
    chosen.reserve(text.size());
    int current = -1;
    for (char32_t c : text) {
        // Control characters below 0x20, such as a newline, stay without being looked up. At the
        // start of the text no font is current yet, so even a comma is searched for.
        const bool stays =
            current >= 0 && isScriptNeutral(c) && (c < 0x20 || fonts.providesGlyph(current, c));
        if (!stays) {
            int found = -1;
            for (int font = 0; font < fonts.fontCount() && found < 0; ++font) {
                if (fonts.providesGlyph(font, c)) {
                    found = font;
                }
            }
            if (found >= 0) {
                current = found;
            } else if (current < 0) {
                current = 0;
            }
        }
        chosen.push_back(current);
    }
    return chosen;
}

}  // namespace zarvolt::engine
