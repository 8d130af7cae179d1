#include "engine/ui/ui_renderer.h"

#include <algorithm>
#include <cmath>
#include <span>

#include "engine/core/object.h"
#include "engine/render/canvas_fit.h"
#include "engine/render/render_device.h"
#include "engine/ui/ui_tree.h"

namespace zarvolt::engine {
namespace {

// Below this an axis's tilt is rounding, not a rotation.
constexpr float kAxisTolerance = 1e-4f;

// A point of a graphic's draw space (from its rectangle's top-left corner, y down, canvas units) on
// the device's output: origin + x * right + y * down.
struct Placement {
    glm::vec2 origin{0.0f};
    glm::vec2 right{1.0f, 0.0f};
    glm::vec2 down{0.0f, 1.0f};

    glm::vec2 at(glm::vec2 point) const { return origin + point.x * right + point.y * down; }
    // Only scaled and moved, not turned or mirrored: pieces stay rectangles.
    bool axisAligned() const {
        return std::abs(right.y) < kAxisTolerance && std::abs(down.x) < kAxisTolerance &&
               right.x > 0.0f && down.y > 0.0f;
    }
    RectF at(const RectF& rect) const {
        const glm::vec2 corner = at(glm::vec2{rect.x, rect.y});
        return {corner.x, corner.y, rect.width * right.x, rect.height * down.y};
    }
};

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
    return tint != Color::white() || (!opaque && std::any_of(quads.begin(), quads.end(), isScaled));
}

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
        if (element.panels.alpha > 0.0f) {
            drawElement(device, fit, *element.graphic, element.panels.alpha, fonts);
        }
    }
    const std::vector<RectF> bars = fit.bars();
    if (!bars.empty()) {
        device.fillRects(bars, Color::black());
    }
}

void UiRenderer::drawElement(RenderDevice& device, const CanvasFit& fit, Graphic& graphic,
                             float alpha, UiFonts& fonts) {
    const Placement placement = placementOf(graphic, fit);
    const GraphicDrawContext context{
        {glm::length(placement.right), glm::length(placement.down)}, m_white, fonts};
    m_draw.geometry.quads.clear();
    m_draw.geometry.triangles.clear();
    m_draw.opaque = false;
    if (!graphic.prepareDraw(context, m_draw) || m_draw.texture == nullptr) {
        return;
    }
    Color tint = m_draw.tint;
    tint.a *= alpha;
    if (tint.a <= 0.0f) {
        return;
    }
    m_placed.quads.clear();
    m_placed.triangles.clear();
    if (placement.axisAligned()) {
        for (const TexturedQuad& quad : m_draw.geometry.quads) {
            m_placed.quads.push_back({quad.source, placement.at(quad.destination)});
        }
        m_placed.triangles = m_draw.geometry.triangles;
    } else {
        m_placed.triangles = toTriangles(m_draw.geometry);
    }
    for (TexturedVertex& vertex : m_placed.triangles) {
        vertex.position = placement.at(vertex.position);
    }
    if (m_placed.triangles.empty() && needsBaking(m_placed.quads, tint, m_draw.opaque)) {
        RectF at;
        const Texture& baked = graphic.m_baked.bake(*m_draw.texture, m_placed.quads, tint, at);
        device.drawImage(baked, simpleImage({0, 0, at.width, at.height}, at), Color::white());
        return;
    }
    device.drawImage(*m_draw.texture, m_placed, tint);
}

}  // namespace zarvolt::engine
