/*
 * Draws one frame of the UI: it clears the device to black, walks the tree's elements in order and
 * paints the canvas fit's bars last. An element goes down one of three routes, as a graphic, a
 * sprite or particles, with its panels' alpha multiplied into its tint. Graphics are prepared in
 * their own draw space and then placed on the output; sprites and particles are projected by
 * depth. The members m_draw and m_placed are scratch space reused from element to element, so each
 * route clears what it uses first.
 */
#include "engine/ui/ui_renderer.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <span>

#include <glm/trigonometric.hpp>

#include "engine/core/object.h"
#include "engine/particles/particle_system.h"
#include "engine/render/canvas_fit.h"
#include "engine/render/render_device.h"
#include "engine/ui/sprite_renderer.h"
#include "engine/ui/ui_tree.h"

namespace zarvolt::engine {
namespace {

// Below this an axis's tilt is rounding, not a rotation.
constexpr float kAxisTolerance = 1e-4f;

// A point of a graphic's draw space (from its rectangle's top-left corner, y down, canvas units) on
// the device's output: origin + x * right + y * down.
struct Placement {
    glm::vec2 origin{0.0f};
    // Output steps for one canvas unit along each draw axis; their lengths are the pixel scale
    // given to prepareDraw.
    glm::vec2 right{1.0f, 0.0f};
    glm::vec2 down{0.0f, 1.0f};

    glm::vec2 at(glm::vec2 point) const { return origin + point.x * right + point.y * down; }
    // Only scaled and moved, not turned or mirrored: pieces stay rectangles.
    bool axisAligned() const {
        // The sign tests matter as well: a half turn has no tilt, but both of its steps are
        // negative.
        return std::abs(right.y) < kAxisTolerance && std::abs(down.x) < kAxisTolerance &&
               right.x > 0.0f && down.y > 0.0f;
    }
    // Valid just when axisAligned() holds, since the size ignores right.y and down.x.
    RectF at(const RectF& rect) const {
        const glm::vec2 corner = at(glm::vec2{rect.x, rect.y});
        return {corner.x, corner.y, rect.width * right.x, rect.height * down.y};
    }
};

// Maps three points, the origin and one unit along each axis, and keeps the differences as steps.
// World depth is dropped, so a graphic does not shrink with depth as sprites and particles do.
Placement placementOf(const Graphic& graphic, const CanvasFit& fit) {
    const glm::mat4 toWorld = graphic.transform().localToWorld();
    const RectF rect = graphic.rectTransform().rect();
    // Draw space to the element's own space flips y and starts at the rectangle's top-left.
    const auto toScreen = [&](glm::vec2 point) {
        const glm::vec4 world = toWorld * glm::vec4(rect.x + point.x, rect.yMax() - point.y, 0, 1);
        return fit.canvasToScreen(glm::vec2(world));
    };
    const glm::vec2 origin = toScreen({0, 0});
    return {origin, toScreen({1, 0}) - origin, toScreen({0, 1}) - origin};
}

// Only plain copies take the software renderer's fast path, and scaled copies that need no
// blending.
bool needsBaking(std::span<const TexturedQuad> quads, Color tint, bool opaque) {
    // An opaque camera picture tinted plain white goes straight to the device even when scaled;
    // the same picture at alpha 0.5 is baked.
    return tint != Color::white() || (!opaque && std::any_of(quads.begin(), quads.end(), isScaled));
}

// A quad's two triangles from its corners in the order top-left, top-right, bottom-right,
// bottom-left, with the source's texels (top-left first, y down).
void appendQuad(std::vector<TexturedVertex>& out, const std::array<glm::vec2, 4>& corners,
                const RectF& source) {
    const std::array<glm::vec2, 4> texels{glm::vec2{source.x, source.y},
                                          {source.xMax(), source.y},
                                          {source.xMax(), source.yMax()},
                                          {source.x, source.yMax()}};
    // Both triangles share the diagonal from top-left to bottom-right.
    for (const int corner : {0, 1, 2, 0, 2, 3}) {
        out.push_back({corners[corner], texels[corner]});
    }
}

// A point in the canvas's world, drawn smaller or larger about `centre` by the depth of it.
glm::vec2 projected(glm::vec3 point, glm::vec3 centre, const CanvasFit& fit) {
    // The centre's depth sets one scale for all the points, so the centre stays put and the shape
    // keeps its proportions: at depth 1000, a corner 40 units to the right of it is drawn 20 to
    // the right.
    const glm::vec2 flat =
        glm::vec2(centre) + (glm::vec2(point) - glm::vec2(centre)) * depthScale(centre.z);
    return fit.canvasToScreen(flat);
}

Color faded(Color tint, float alpha) {
    tint.a *= alpha;
    return tint;
}

// Gives shapes without a picture something to sample, so that their tint shows as a plain colour.
Texture whitePixel() {
    Texture white(1, 1);
    white.setPixel(0, 0, Color::white());
    return white;
}

}  // namespace

UiRenderer::UiRenderer() : m_white(whitePixel()) {}

void UiRenderer::draw(RenderDevice& device, const CanvasFit& fit, const UiTree& tree,
                      UiFonts& fonts) {
    device.clear(Color::black());
    for (const UiElement& element : tree.elements()) {
        const float alpha = element.panels.alpha;
        // Skips prepareDraw too, so a fully faded text is neither laid out nor rasterized here.
        if (alpha <= 0.0f) {
            continue;
        }
        // The first of the three that is set wins; an element with a graphic does not draw its
        // sprite or particles.
        if (element.graphic != nullptr) {
            drawGraphic(device, fit, *element.graphic, alpha, fonts);
        } else if (element.renderer != nullptr) {
            drawRenderer(device, fit, *element.renderer, alpha);
        } else if (element.particles != nullptr) {
            drawParticles(device, fit, *element.particles, alpha);
        }
    }
    // Painted after the elements, to cover whatever reaches past the canvas.
    const std::vector<RectF> bars = fit.bars();
    if (!bars.empty()) {
        device.fillRects(bars, Color::black());
    }
}

void UiRenderer::drawGraphic(RenderDevice& device, const CanvasFit& fit, Graphic& graphic,
                             float alpha, UiFonts& fonts) {
    const Placement placement = placementOf(graphic, fit);
    // Lengths rather than single components: a graphic turned by 90 degrees has a right.x of 0 but
    // still needs its real scale.
    const GraphicDrawContext context{
        {glm::length(placement.right), glm::length(placement.down)}, m_white, fonts};
    m_draw.geometry.quads.clear();
    m_draw.geometry.triangles.clear();
    // A graphic need not set this, and texts do not, so a camera picture's true would otherwise
    // carry over to the next graphic.
    m_draw.opaque = false;
    if (!graphic.prepareDraw(context, m_draw) || m_draw.texture == nullptr) {
        return;
    }
    const Color tint = faded(m_draw.tint, alpha);
    if (tint.a <= 0.0f) {
        return;
    }
    m_placed.quads.clear();
    m_placed.triangles.clear();
    // Quads that stay rectangles are kept as quads, which the baking below needs; a turned or
    // mirrored graphic becomes triangles as a whole.
    if (placement.axisAligned()) {
        for (const TexturedQuad& quad : m_draw.geometry.quads) {
            m_placed.quads.push_back({quad.source, placement.at(quad.destination)});
        }
        m_placed.triangles = m_draw.geometry.triangles;
    } else {
        m_placed.triangles = toTriangles(m_draw.geometry);
    }
    // On both branches the triangles are still in draw space until this loop.
    for (TexturedVertex& vertex : m_placed.triangles) {
        vertex.position = placement.at(vertex.position);
    }
    if (m_placed.triangles.empty() && needsBaking(m_placed.quads, tint, m_draw.opaque)) {
        RectF at;
        const Texture& baked =
            graphic.m_baked.bake(device, *m_draw.texture, m_placed.quads, tint, at);
        // The tint is in the baked picture already, so white keeps it from being applied twice.
        device.drawImage(baked, simpleImage({0, 0, at.width, at.height}, at), Color::white());
        return;
    }
    // Drawn directly this time, so the graphic's baked picture is not needed.
    graphic.m_baked.letGo();
    device.drawImage(*m_draw.texture, m_placed, tint);
}

void UiRenderer::drawRenderer(RenderDevice& device, const CanvasFit& fit,
                              const SpriteRenderer& renderer, float alpha) {
    const Sprite* sprite = renderer.sprite.get();
    if (sprite == nullptr || !sprite->texture || sprite->rect.empty()) {
        return;
    }
    const glm::mat4 toWorld = renderer.transform().localToWorld();
    const glm::vec3 centre = toWorld * glm::vec4(0, 0, 0, 1);
    // The pivot is a fraction of the sprite's size: a 40 x 20 sprite with pivot (0.5, 0) spans -20
    // to 20 in x and 0 to 20 in y around the object's origin.
    const glm::vec2 low = -sprite->pivot * glm::vec2{sprite->rect.width, sprite->rect.height};
    const glm::vec2 high = low + glm::vec2{sprite->rect.width, sprite->rect.height};
    const auto corner = [&](float x, float y) {
        return projected(toWorld * glm::vec4(x, y, 0, 1), centre, fit);
    };
    m_placed.triangles.clear();
    // Object space has y up, so high.y belongs to the top corners and to the source's first row.
    appendQuad(m_placed.triangles,
               {corner(low.x, high.y), corner(high.x, high.y), corner(high.x, low.y),
                corner(low.x, low.y)},
               sprite->drawSource());
    device.drawTriangles(*sprite->texture, m_placed.triangles, faded(renderer.tint(), alpha));
}

void UiRenderer::drawParticles(RenderDevice& device, const CanvasFit& fit,
                               const ParticleSystem& system, float alpha) {
    const Sprite* sprite = system.sprite.get();
    const bool hasPicture = sprite != nullptr && sprite->texture;
    // Without a sprite, particles are plain squares of their tint.
    const Texture& texture = hasPicture ? *sprite->texture : m_white;
    const RectF source = hasPicture ? sprite->drawSource() : RectF{0, 0, 1, 1};
    const Color tint = system.tint();
    for (const Particle& particle : system.particles()) {
        const float half = particle.size / 2;
        const float turn = glm::radians(particle.rotation);
        // Counter-clockwise on the canvas, like a turn about the object's z axis.
        const glm::vec2 right = glm::vec2{std::cos(turn), std::sin(turn)} * half;
        // A quarter turn from right, so the particle stays square: size 10 at 90 degrees gives
        // right (0, 5) and up (-5, 0).
        const glm::vec2 up{-right.y, right.x};
        const glm::vec3 centre = particle.position;
        const auto corner = [&](glm::vec2 offset) {
            // Offsets have no depth, so particles face the canvas flat.
            return projected(centre + glm::vec3(offset, 0), centre, fit);
        };
        m_placed.triangles.clear();
        appendQuad(
            m_placed.triangles,
            {corner(up - right), corner(up + right), corner(right - up), corner(-right - up)},
            source);
        // One call for each particle, because the tint belongs to the call and particles have
        // their own colours.
        device.drawTriangles(texture, m_placed.triangles, faded(particle.color * tint, alpha));
    }
}

}  // namespace zarvolt::engine
