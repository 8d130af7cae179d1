#pragma once

#include <memory>

#include "engine/core/component.h"
#include "engine/data/component_fields.h"
#include "engine/render/color.h"
#include "engine/render/material_slot.h"
#include "engine/render/sprite.h"

namespace zarvolt::engine {

// A sprite drawn where its object is rather than laid out in a rectangle: a thrown casing. Under a
// canvas it is drawn in hierarchy order with the UI, one canvas unit a sprite pixel, its pivot on
// the object's origin, turned and scaled by the object's world transform (a turn about a screen
// axis foreshortens it) and made smaller the deeper it lies (see kDepthFocalLength). It takes no
// pointer. `material` is shared from scene data; material.material() is this renderer's own copy.
class SpriteRenderer : public Component {
public:
    std::shared_ptr<Sprite> sprite;
    Color color = Color::white();
    MaterialSlot material;

    // Colour and the material's colour together.
    Color tint() const;
};

// The depth, along the canvas's forward axis, at which a renderer or particle is drawn at half its
// size; one in front of the canvas (negative depth) grows, up to ten times.
inline constexpr float kDepthFocalLength = 1000.0f;
float depthScale(float depth);

void declareFields(ComponentFields<SpriteRenderer>& fields);

}  // namespace zarvolt::engine
