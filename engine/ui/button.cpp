/*
 * Turns pointer events into a held flag and a click, and writes the matching state colour into the
 * target graphic, which multiplies it in when drawn.
 */
#include "engine/ui/button.h"

#include "engine/core/object.h"
#include "engine/ui/panel.h"

namespace zarvolt::engine {

bool Button::isInteractable() const {
    return interactable && Panel::stateOf(object()).interactable;
}

void Button::onCreate() {
    if (!targetGraphic) {
        targetGraphic = getComponent<Graphic>();
    }
}

void Button::onPointerPress(const PointerEventData&) {
    m_pressed = isInteractable();
    applyTint();
}

void Button::onPointerRelease(const PointerEventData&) {
    m_pressed = false;
    applyTint();
}

void Button::onPointerClick(const PointerEventData&) {
    // Asked again at the click, because a handler run since the press may have disabled the button
    // or a panel over it.
    if (isActiveAndEnabled() && isInteractable()) {
        onClick.invoke();
    }
}

void Button::onDisable() {
    m_pressed = false;
    if (Graphic* graphic = targetGraphic.get()) {
        // White leaves the graphic's own colour unchanged; applyTint() would return early here.
        graphic->setStateTint(Color::white());
    }
}

void Button::applyTint() {
    Graphic* graphic = targetGraphic.get();
    if (graphic == nullptr || !isActiveAndEnabled()) {
        return;
    }
    if (!isInteractable()) {
        graphic->setStateTint(disabledColor);
    } else {
        graphic->setStateTint(m_pressed ? pressedColor : normalColor);
    }
}

}  // namespace zarvolt::engine
