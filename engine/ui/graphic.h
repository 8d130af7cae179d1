#pragma once

#include <memory>

#include <glm/vec2.hpp>

#include "engine/core/component.h"
#include "engine/render/color.h"
#include "engine/render/image_geometry.h"
#include "engine/render/material.h"
#include "engine/ui/baked_picture.h"

namespace zarvolt::engine {

class RectTransform;
class Texture;
class UiFonts;

// What the renderer lends a graphic while it is drawn.
struct GraphicDrawContext {
    // Device pixels per canvas unit along the element's own axes, for pictures made at draw time
    // (text) so that they come out sharp.
    glm::vec2 pixelScale{1.0f};
    // One opaque white pixel, the picture of an image without a sprite.
    const Texture& white;
    UiFonts& fonts;
};

// What a graphic draws in one frame. The pieces' destinations count in canvas units from the top-
// left corner of the element's rectangle, y down, the way ImageGeometry counts; the renderer
// places them with the element's rotation, scale and mirroring.
struct GraphicDraw {
    const Texture* texture = nullptr;
    ImageGeometry geometry;
    // The graphic's own tint; the renderer multiplies in the panels' alpha.
    Color tint;
    // Known to have no transparent pixel (a camera picture), so scaling it needs no blending.
    bool opaque = false;
};

// A UI element that is drawn and can be hit by the pointer: an image, a raw image, a text. It is
// drawn in hierarchy order (a parent before its children), tinted by its colour, by its material's
// colour and by the state tint a button gives its target graphic. Material is null for the
// default look.
class Graphic : public Component {
public:
    Color color = Color::white();
    std::shared_ptr<Material> material;
    // Whether the pointer can hit it at all.
    bool raycastTarget = true;

    RectTransform& rectTransform() const;

    Color stateTint() const { return m_stateTint; }
    void setStateTint(Color tint) { m_stateTint = tint; }

    // False when it draws nothing this frame.
    virtual bool prepareDraw(const GraphicDrawContext& context, GraphicDraw& draw) = 0;

    // Out of sight, it lets go of its composite at once. A graphic overriding this calls it too.
    void onDisable() override { m_baked.letGo(); }

protected:
    // Colour, state tint and the material's colour together.
    Color drawTint() const { return tintOver(color); }
    // The state tint and the material's colour over another base colour.
    Color tintOver(Color base) const;
    MaterialEffect materialEffect() const {
        return material ? material->effect() : MaterialEffect::None;
    }

private:
    friend class UiRenderer;

    Color m_stateTint = Color::white();
    BakedPicture m_baked;
};

}  // namespace zarvolt::engine
