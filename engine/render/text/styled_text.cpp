/*
 * Joins spans back into one string, and wraps a plain string as one span; an empty string gives no
 * span.
 */
#include "engine/render/text/styled_text.h"

namespace zarvolt::engine {

std::string StyledText::plainText() const {
    std::string text;
    for (const StyledSpan& span : spans) {
        text += span.text;
    }
    return text;
}

StyledText unstyledText(std::string text) {
    StyledText styled;
    if (!text.empty()) {
        styled.spans.push_back({std::move(text), {}});
    }
    return styled;
}

}  // namespace zarvolt::engine
