#pragma once

#include "engine/render/text/text_measurer.h"
#include "engine/render/text/utf8.h"

namespace zarvolt::engine {

// Two monospace fonts: 0 has everything below U+2E80 (Latin, Cyrillic, punctuation), 1 has CJK and
// ASCII; nothing beyond U+FFFF. A glyph is as wide as the size; a line box is 1.2 sizes, ascent
// 0.8, descent 0.2.
class FakeTextMeasurer : public TextMeasurer {
public:
    int fontCount() const override { return 2; }
    bool providesGlyph(int font, char32_t c) const override {
        return font == 0 ? c < 0x2E80 : ((c >= 0x2E80 && c <= 0xFFFF) || c < 0x80);
    }
    FontMetrics metrics(const FontKey& key) const override {
        return {0.8f * key.size, 0.2f * key.size, 1.2f * key.size};
    }
    float width(const FontKey& key, std::string_view utf8) const override {
        return static_cast<float>(decodeUtf8(utf8).size() * key.size);
    }
};

}  // namespace zarvolt::engine
