/*
 * Answers link queries from the current text layout, where a link's index is its position in
 * linkIds; without fonts there is no layout and so no link.
 */
#include "engine/ui/rich_text.h"

namespace zarvolt::engine {

int RichText::findLinkAt(glm::vec2 sp) {
    const TextLayout* layout = currentLayout();
    const std::optional<glm::vec2> point = layoutPointAt(sp);
    // Layout and point share the scale last drawn at.
    return layout != nullptr && point ? layout->linkAt(*point) : -1;
}

int RichText::linkCount() {
    const TextLayout* layout = currentLayout();
    return layout != nullptr ? static_cast<int>(layout->linkIds.size()) : 0;
}

std::string RichText::linkId(int index) {
    const TextLayout* layout = currentLayout();
    if (layout == nullptr || index < 0 || index >= static_cast<int>(layout->linkIds.size())) {
        return {};
    }
    return layout->linkIds[index];
}

}  // namespace zarvolt::engine
