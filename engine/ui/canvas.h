#pragma once

#include <glm/vec2.hpp>

#include "engine/core/component.h"
#include "engine/data/component_fields.h"

namespace zarvolt::engine {

// The root of a UI. Its rectangle is the canvas (the reference height, 720 unless the run's
// UiSystem says otherwise, and the screen's shape) with its lower-left corner at the world origin,
// so the world units of every element under it are canvas points; the renderer scales the canvas
// uniformly onto the screen.
// Canvases are drawn in the order of sortingOrder, then in scene order, each above the ones
// before; a canvas under another canvas is just part of it.
class Canvas : public Component {
public:
    int sortingOrder = 0;

    // Places the canvas's rectangle over the whole canvas; the UI does this every frame, so a
    // resized screen is laid out again in the next frame.
    void layOut(glm::vec2 canvasSize);

protected:
    void onCreate() override;
};

void declareFields(ComponentFields<Canvas>& fields);

}  // namespace zarvolt::engine
