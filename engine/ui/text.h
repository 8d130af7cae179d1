#pragma once

#include "engine/data/component_fields.h"
#include "engine/ui/text_element.h"

namespace zarvolt::engine {

// A plain text element. With supportRichText its colour, bold, italic and size tags are applied;
// without it tags show as written.
class Text : public TextElement {
public:
    bool supportRichText = true;

protected:
    bool parsesTags() const override { return supportRichText; }
};

void declareFields(ComponentFields<Text>& fields);

}  // namespace zarvolt::engine
