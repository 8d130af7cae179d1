#pragma once

#include "engine/core/component.h"
#include "engine/data/component_fields.h"
#include "engine/ui/pointer_handlers.h"
#include "engine/ui/ui_event.h"

namespace zarvolt::engine {

// Listeners for the pointer's press, release and click on its object, for controls that act on
// press and release (a trigger held for automatic fire) rather than on a click.
class PointerTrigger : public Component,
                       public PointerPressHandler,
                       public PointerReleaseHandler,
                       public PointerClickHandler {
public:
    UiEvent onPress;
    UiEvent onRelease;
    UiEvent onClick;

    void onPointerPress(const PointerEventData&) override { onPress.invoke(); }
    void onPointerRelease(const PointerEventData&) override { onRelease.invoke(); }
    void onPointerClick(const PointerEventData&) override { onClick.invoke(); }
};

void declareFields(ComponentFields<PointerTrigger>& fields);

}  // namespace zarvolt::engine
