#include "engine/ui/aspect_ratio_fitter.h"

#include <algorithm>

#include "engine/core/object.h"

namespace zarvolt::engine {
namespace {

// Ratios beyond these make a rectangle of no use; bad data is held to them.
constexpr float kMinRatio = 0.001f;
constexpr float kMaxRatio = 1000.0f;

glm::vec2 parentSize(const Object& object) {
    const Object* parent = object.parent();
    const RectTransform* layout = parent ? parent->rectTransform() : nullptr;
    return layout ? layout->size() : glm::vec2{0.0f};
}

// The size delta that gives the rectangle this length along one axis with its current anchors.
float sizeDeltaFor(const RectTransform& rect, glm::vec2 parent, int axis, float length) {
    return length - parent[axis] * (rect.anchorMax()[axis] - rect.anchorMin()[axis]);
}

}  // namespace

void AspectRatioFitter::apply() {
    if (aspectMode == AspectMode::None) {
        return;
    }
    RectTransform& rect = object().addRectTransform();
    const float ratio = std::clamp(aspectRatio, kMinRatio, kMaxRatio);
    const glm::vec2 parent = parentSize(object());
    glm::vec2 sizeDelta = rect.sizeDelta();
    switch (aspectMode) {
        case AspectMode::None:
            break;
        case AspectMode::WidthControlsHeight:
            sizeDelta.y = sizeDeltaFor(rect, parent, 1, rect.size().x / ratio);
            break;
        case AspectMode::HeightControlsWidth:
            sizeDelta.x = sizeDeltaFor(rect, parent, 0, rect.size().y * ratio);
            break;
        case AspectMode::FitInParent:
        case AspectMode::EnvelopeParent: {
            rect.setAnchors({0, 0}, {1, 1});
            rect.setAnchoredPosition({0, 0});
            sizeDelta = {0, 0};
            const bool parentIsWider = parent.y * ratio < parent.x;
            // Fitting a wider parent keeps the height; enveloping it keeps the width.
            if (parentIsWider == (aspectMode == AspectMode::FitInParent)) {
                sizeDelta.x = parent.y * ratio - parent.x;
            } else {
                sizeDelta.y = parent.x / ratio - parent.y;
            }
            break;
        }
    }
    rect.setSizeDelta(sizeDelta);
}

}  // namespace zarvolt::engine
