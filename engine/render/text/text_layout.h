#pragma once

#include <optional>
#include <string>
#include <vector>

#include <glm/vec2.hpp>

#include "engine/render/color.h"
#include "engine/render/rect_f.h"
#include "engine/render/text/styled_text.h"
#include "engine/render/text/text_measurer.h"

namespace zarvolt::engine {

// Where text sits in its rectangle (the UI toolkit's names).
enum class TextAnchor {
    UpperLeft,
    UpperCenter,
    UpperRight,
    MiddleLeft,
    MiddleCenter,
    MiddleRight,
    LowerLeft,
    LowerCenter,
    LowerRight,
};

struct TextLayoutSettings {
    // The rectangle's size in pixels.
    glm::vec2 size{0.0f, 0.0f};
    float fontSize = 14.0f;
    TextAnchor alignment = TextAnchor::UpperLeft;
    // A multiple of each line's natural height.
    float lineSpacing = 1.0f;
    // Lines break at spaces (and between CJK characters) to stay within the width; text that is too
    // tall runs past the rectangle's bottom or top as the anchor places it.
    bool wrap = true;
};

// A stretch of one font and style at its place. Positions count from the rectangle's top-left
// corner with y down; `position` is the top of the font's box, its ascent above the baseline.
struct PlacedRun {
    std::string text;
    FontKey font;
    std::optional<Color> color;
    int link = -1;
    glm::vec2 position{0.0f, 0.0f};
    float width = 0.0f;
};

// Where a link lies on one line.
struct LinkRect {
    int link = -1;
    RectF rect;
};

struct TextLayout {
    std::vector<PlacedRun> runs;
    std::vector<LinkRect> linkRects;
    std::vector<std::string> linkIds;
    // The lines' extent, as aligned.
    RectF bounds;

    // The index of the link under a point in the rectangle's space, or -1.
    int linkAt(glm::vec2 point) const;
};

TextLayout layoutText(const StyledText& text, const TextLayoutSettings& settings,
                      const TextMeasurer& measurer);

// The largest whole font size from minSize to maxSize at which the text, wrapped as the settings
// say, fits its rectangle; minSize when none does. Sizes set by tags stay as they are.
int bestFitFontSize(const StyledText& text, TextLayoutSettings settings,
                    const TextMeasurer& measurer, int minSize, int maxSize);

// Whether a line may break before this code point, after that one, with nothing in between.
bool mayBreakBetween(char32_t before, char32_t after);

}  // namespace zarvolt::engine
