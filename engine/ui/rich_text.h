#pragma once

#include <string>

#include <glm/vec2.hpp>

#include "engine/data/component_fields.h"
#include "engine/ui/text_element.h"

namespace zarvolt::engine {

// A rich text element: its tags are always applied, and the stretches inside link tags are
// regions a click can find (findLinkAt) by the link's id.
class RichText : public TextElement {
public:
    // The index of the link under a canvas point, -1 outside every link (and without fonts).
    int findLinkAt(glm::vec2 sp);
    int linkCount();
    // The value written in the link's tag; empty for an index that is no link.
    std::string linkId(int index);

protected:
    bool parsesTags() const override { return true; }
};

void declareFields(ComponentFields<RichText>& fields);

}  // namespace zarvolt::engine
