#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/render/text/text_measurer.h"
#include "engine/result.h"

namespace zarvolt::engine {

struct FontFile {
    std::string path;
    // The face inside a collection (.ttc).
    long faceIndex = 0;
    // Named in the error line when the file is missing.
    std::string debianPackage;
};

// How much each pixel of drawn text is covered by glyphs, 0..255, rows from the top. The top row is
// the font's ascent line.
struct GlyphCoverage {
    int width = 0;
    int height = 0;
    std::vector<std::uint8_t> alpha;
};

// DejaVu Sans (Latin, Cyrillic, Greek), then WenQuanYi Micro Hei (Chinese, Japanese, Korean).
std::vector<FontFile> defaultFontFiles();

// Fonts in fallback order through SDL2_ttf, each opened at a size and style on first use. Bold and
// italic are synthesized by FreeType.
class FontSet : public TextMeasurer {
public:
    // Fails on the first file that is missing or not a font, naming it.
    static Result<std::unique_ptr<FontSet>> open(const std::vector<FontFile>& files);
    ~FontSet() override;
    FontSet(const FontSet&) = delete;
    FontSet& operator=(const FontSet&) = delete;

    int fontCount() const override;
    bool providesGlyph(int font, char32_t codePoint) const override;
    FontMetrics metrics(const FontKey& key) const override;
    float width(const FontKey& key, std::string_view utf8) const override;

    // Antialiased, with the font's kerning; empty for empty text.
    GlyphCoverage render(const FontKey& key, std::string_view utf8) const;

private:
    struct Fonts;
    explicit FontSet(std::unique_ptr<Fonts> fonts);
    std::unique_ptr<Fonts> m_fonts;
};

}  // namespace zarvolt::engine
