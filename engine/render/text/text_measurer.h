#pragma once

#include <compare>
#include <string_view>

namespace zarvolt::engine {

// One font of a font set at one pixel size and style.
struct FontKey {
    int font = 0;
    int size = 16;
    bool bold = false;
    bool italic = false;

    auto operator<=>(const FontKey&) const = default;
};

// In pixels; descent is below the baseline and positive.
struct FontMetrics {
    float ascent = 0.0f;
    float descent = 0.0f;
    float lineSkip = 0.0f;
};

// What layout needs to know of fonts, so that it can be tested without them. Fonts are numbered in
// fallback order: a glyph comes from the first font that has it.
class TextMeasurer {
public:
    virtual ~TextMeasurer() = default;
    virtual int fontCount() const = 0;
    virtual bool providesGlyph(int font, char32_t codePoint) const = 0;
    virtual FontMetrics metrics(const FontKey& key) const = 0;
    // The advance of UTF-8 text drawn in one font.
    virtual float width(const FontKey& key, std::string_view utf8) const = 0;
};

}  // namespace zarvolt::engine
