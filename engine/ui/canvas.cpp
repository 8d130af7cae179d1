/*
 * Gives the canvas its rectangle on creation, from the size the run's UiSystem reports, so it does
 * not wait for a frame's layout.
 */
#include "engine/ui/canvas.h"

#include "engine/core/engine.h"
#include "engine/ui/ui_system.h"

namespace zarvolt::engine {

void Canvas::layOut(glm::vec2 canvasSize) {
    RectTransform& rect = object().addRectTransform();
    rect.setAnchors({0, 0}, {0, 0});
    rect.setPivot({0, 0});
    rect.setSizeDelta(canvasSize);
    rect.setAnchoredPosition({0, 0});
}

void Canvas::onCreate() {
    layOut(engine().runState<UiSystem>().canvasSize());
}

}  // namespace zarvolt::engine
