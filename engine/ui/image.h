#pragma once

#include <memory>
#include <optional>

#include "engine/data/component_fields.h"
#include "engine/render/image_geometry.h"
#include "engine/render/sprite.h"
#include "engine/ui/graphic.h"
#include "engine/ui/hit_test_filter.h"

namespace zarvolt::engine {

// A sprite drawn in the element's rectangle, simple, sliced (9-slice border), tiled or filled;
// without a sprite, a rectangle of its colour. A sprite pixel counts as one canvas unit for the
// sliced borders and the tiles. With an alpha threshold above 0 it takes the pointer only where
// the sprite pixel under it has at least that alpha: a shaped control.
class Image : public Graphic, public HitTestFilter {
public:
    std::shared_ptr<Sprite> sprite;
    ImageType type = ImageType::Simple;
    FillMethod fillMethod = FillMethod::Horizontal;
    FillOrigin fillOrigin = FillOrigin::Left;
    float fillAmount = 1.0f;
    bool fillClockwise = true;
    // Sliced images only: whether the middle of the nine pieces is drawn.
    bool fillCenter = true;
    // Simple and filled images keep the sprite's shape inside the rectangle, placed by the pivot.
    bool preserveAspect = false;
    float alphaHitTestMinimumThreshold = 0.0f;

    bool prepareDraw(const GraphicDrawContext& context, GraphicDraw& draw) override;
    bool isRaycastLocationValid(glm::vec2 sp) override;

    // The pixel of the sprite's texture (counted from its lower-left corner, y up, as Texture
    // reads pixels) drawn at a canvas point, with the stretching of the draw type; none without a
    // sprite or off the element's plane.
    std::optional<glm::vec2> spriteTexelAt(glm::vec2 sp) const;

private:
    // Where the picture lies in the rectangle, as GraphicDraw counts.
    RectF pictureArea() const;

    bool m_reportedUnreadable = false;
};

void declareFields(ComponentFields<Image>& fields);

}  // namespace zarvolt::engine
