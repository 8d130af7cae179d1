#pragma once

#include <optional>
#include <string>
#include <vector>

#include "engine/render/color.h"

namespace zarvolt::engine {

// How a stretch of text is drawn; unset parts take the text element's own colour and size.
struct TextStyle {
    std::optional<Color> color;
    bool bold = false;
    bool italic = false;
    std::optional<float> size;
    // Index into StyledText::linkIds, -1 outside every link.
    int link = -1;

    bool operator==(const TextStyle&) const = default;
};

struct StyledSpan {
    std::string text;
    TextStyle style;

    bool operator==(const StyledSpan&) const = default;
};

// Text cut into stretches of one style, with the ids of the links it holds in order of appearance.
struct StyledText {
    std::vector<StyledSpan> spans;
    std::vector<std::string> linkIds;

    std::string plainText() const;
};

// One span in the default style: a text element without rich text shows tags as they are written.
StyledText unstyledText(std::string text);

}  // namespace zarvolt::engine
