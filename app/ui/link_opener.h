#pragma once

#include "engine/core/component.h"
#include "engine/data/component_fields.h"
#include "engine/ui/pointer_handlers.h"

namespace zarvolt::app {

// Makes the links of the rich text element on its object clickable: a click on a link opens the
// link's id as an address; a click on plain text opens nothing.
class LinkOpener : public engine::Component, public engine::PointerClickHandler {
public:
    void onPointerClick(const engine::PointerEventData& eventData) override;
};

void declareFields(engine::ComponentFields<LinkOpener>& fields);

}  // namespace zarvolt::app
