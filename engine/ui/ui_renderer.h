#pragma once

#include <vector>

#include <glm/vec2.hpp>

#include "engine/render/image_geometry.h"
#include "engine/render/texture.h"
#include "engine/ui/graphic.h"

namespace zarvolt::engine {

class CanvasFit;
class ParticleSystem;
class RenderDevice;
class SpriteRenderer;
class UiFonts;
class UiTree;

// Draws the gathered UI through a render device: the frame cleared, each graphic placed by its
// rect transform (rotation, scale, mirroring by a negative scale) on the canvas fitted into the
// device's output, sprite renderers and particles where they are in the canvas's space, all
// tinted and faded by the panels over them, then the letterbox bars over anything that spilled
// past the canvas. The same path serves a window and an offscreen surface.
class UiRenderer {
public:
    UiRenderer();

    void draw(RenderDevice& device, const CanvasFit& fit, const UiTree& tree, UiFonts& fonts);

private:
    void drawGraphic(RenderDevice& device, const CanvasFit& fit, Graphic& graphic, float alpha,
                     UiFonts& fonts);
    void drawRenderer(RenderDevice& device, const CanvasFit& fit, const SpriteRenderer& renderer,
                      float alpha);
    void drawParticles(RenderDevice& device, const CanvasFit& fit, const ParticleSystem& system,
                       float alpha);

    Texture m_white;
    GraphicDraw m_draw{};
    ImageGeometry m_placed;
};

}  // namespace zarvolt::engine
