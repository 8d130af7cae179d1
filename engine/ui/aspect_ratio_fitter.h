#pragma once

#include "engine/core/component.h"
#include "engine/data/component_fields.h"

namespace zarvolt::engine {

// How an AspectRatioFitter shapes its element's rectangle to aspectRatio (width / height).
enum class AspectMode {
    None,
    // The width stays; the height follows.
    WidthControlsHeight,
    HeightControlsWidth,
    // As large as fits inside the parent's rectangle, centred on it (by the pivot).
    FitInParent,
    // As small as covers the parent's rectangle.
    EnvelopeParent,
};

// Keeps its element's rectangle at an aspect ratio. The UI applies it every frame before the
// pointer is dispatched and before drawing, so a ratio set during an update shows in that frame.
class AspectRatioFitter : public Component {
public:
    AspectMode aspectMode = AspectMode::None;
    float aspectRatio = 1.0f;

    void apply();

protected:
    void onEnable() override { apply(); }
};

void declareFields(ComponentFields<AspectRatioFitter>& fields);

}  // namespace zarvolt::engine
