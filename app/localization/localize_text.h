#pragma once

#include <string>

#include "engine/core/component.h"
#include "engine/data/component_fields.h"

namespace zarvolt::app {

// Swaps the text of the plain text element on its own object to `text_ru` on a Russian device,
// once, when it is created; other devices keep the scene's text.
class LocalizeText : public engine::Component {
public:
    // "NEWLINE" stands for a line break.
    std::string text_ru;

protected:
    void onCreate() override;
};

void declareFields(engine::ComponentFields<LocalizeText>& fields);

}  // namespace zarvolt::app
