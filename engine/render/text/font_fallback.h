#pragma once

#include <string_view>
#include <vector>

#include "engine/render/text/text_measurer.h"

namespace zarvolt::engine {

// Spaces, punctuation and symbols that every script shares: they stay in the font of the text
// around them when that font has them, so "你好, 世界" does not switch fonts at the comma.
bool isScriptNeutral(char32_t codePoint);

// The font of each code point: the first font that has it, except that a script-neutral one stays
// in the current font when that font has it too. A code point no font has takes the current font
// (or the first), which draws its missing-glyph box.
std::vector<int> chooseFonts(std::u32string_view text, const TextMeasurer& fonts);

}  // namespace zarvolt::engine
