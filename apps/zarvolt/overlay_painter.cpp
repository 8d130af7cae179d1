#include "apps/zarvolt/overlay_painter.h"

#include <algorithm>
#include <cmath>

#include "engine/render/image_geometry.h"
#include "engine/render/render_device.h"
#include "engine/render/text/font_set.h"
#include "engine/render/text/styled_text.h"
#include "engine/render/text/text_layout.h"
#include "engine/render/text/text_rasterizer.h"
#include "engine/ui/ui_fonts.h"

namespace zarvolt::program {
namespace {

// The corner picture's radius in texture pixels; a box scales it to the radius it asks for.
constexpr int kCornerRadius = 16;

// A white disc of the corner radius with a soft edge, whose quarters are a box's corners.
engine::Texture roundCorners() {
    const int side = 2 * kCornerRadius + 1;
    engine::Texture disc(side, side);
    const float centre = static_cast<float>(kCornerRadius) + 0.5f;
    for (int y = 0; y < side; ++y) {
        for (int x = 0; x < side; ++x) {
            const float distance = std::hypot(static_cast<float>(x) + 0.5f - centre,
                                              static_cast<float>(y) + 0.5f - centre);
            const float coverage =
                std::clamp(static_cast<float>(kCornerRadius) + 0.5f - distance, 0.0f, 1.0f);
            disc.setPixel(x, y, {1.0f, 1.0f, 1.0f, coverage});
        }
    }
    return disc;
}

// The smallest rectangle of whole pixels around it, so a text is copied pixel for pixel.
engine::RectF wholePixels(const engine::RectF& rect) {
    const float x = std::floor(rect.x);
    const float y = std::floor(rect.y);
    return {x, y, std::ceil(rect.xMax()) - x, std::ceil(rect.yMax()) - y};
}

}  // namespace

OverlayPainter::OverlayPainter(engine::UiFonts& fonts)
    : m_fonts(fonts), m_roundCorners(roundCorners()) {}

// Fills, not stretched pictures: the software renderer blends a stretched copy a pixel at a time,
// which costs milliseconds over a whole screen.
void OverlayPainter::fill(engine::RenderDevice& device, const engine::RectF& rect,
                          engine::Color color) {
    device.fillRects({&rect, 1}, color);
}

// The corners from the disc's quarters, the rest as three fills that do not overlap, so a
// see-through box is the same colour everywhere.
void OverlayPainter::roundedBox(engine::RenderDevice& device, const engine::RectF& box,
                                float radius, engine::Color color) {
    // On whole pixels: corners and middle placed at fractions round apart and leave notches.
    const float left = std::round(box.x);
    const float top = std::round(box.y);
    const engine::RectF rect{left, top, std::round(box.xMax()) - left,
                             std::round(box.yMax()) - top};
    const float r = std::round(std::clamp(radius, 0.0f, std::min(rect.width, rect.height) / 2.0f));
    const auto quarter = static_cast<float>(kCornerRadius);
    const auto far = static_cast<float>(kCornerRadius + 1);
    engine::ImageGeometry corners;
    corners.quads = {
        {{0, 0, quarter, quarter}, {rect.x, rect.y, r, r}},
        {{far, 0, quarter, quarter}, {rect.xMax() - r, rect.y, r, r}},
        {{0, far, quarter, quarter}, {rect.x, rect.yMax() - r, r, r}},
        {{far, far, quarter, quarter}, {rect.xMax() - r, rect.yMax() - r, r, r}},
    };
    device.drawImage(m_roundCorners, corners, color);
    const engine::RectF cross[] = {
        {rect.x + r, rect.y, rect.width - 2 * r, rect.height},
        {rect.x, rect.y + r, r, rect.height - 2 * r},
        {rect.xMax() - r, rect.y + r, r, rect.height - 2 * r},
    };
    device.fillRects(cross, color);
}

OverlayPainter::TextPicture OverlayPainter::text(std::string_view text, float pixelSize,
                                                 float maxWidth) {
    const engine::FontSet* fonts = m_fonts.fonts();
    if (fonts == nullptr || text.empty()) {
        return {};
    }
    const int size = std::max(1, static_cast<int>(std::lround(pixelSize)));
    const int width = std::max(1, static_cast<int>(std::lround(maxWidth)));
    auto cached = std::ranges::find_if(m_texts, [&](const auto& entry) {
        return entry->text == text && entry->pixelSize == size && entry->maxWidth == width;
    });
    if (cached == m_texts.end()) {
        engine::TextLayoutSettings settings;
        settings.size = {static_cast<float>(width), 1.0f};
        settings.fontSize = static_cast<float>(size);
        settings.alignment = engine::TextAnchor::UpperCenter;
        const engine::TextLayout layout =
            engine::layoutText(engine::unstyledText(std::string(text)), settings, *fonts);
        const glm::ivec2 pictureSize{
            width, std::max(1, static_cast<int>(std::ceil(layout.bounds.yMax())))};
        m_texts.push_back(std::make_unique<CachedText>(
            CachedText{std::string(text), size, width,
                       engine::Texture(engine::rasterizeText(layout, *fonts, pictureSize,
                                                             engine::Color::white())),
                       wholePixels(layout.bounds)}));
        cached = std::prev(m_texts.end());
    }
    (*cached)->used = true;
    return {&(*cached)->texture, (*cached)->bounds};
}

void OverlayPainter::drawText(engine::RenderDevice& device, const TextPicture& picture,
                              glm::vec2 topLeft, engine::Color color) {
    if (picture.texture == nullptr) {
        return;
    }
    const engine::RectF& source = picture.bounds;
    device.drawImage(
        *picture.texture,
        engine::simpleImage(source, {topLeft.x, topLeft.y, source.width, source.height}), color);
}

void OverlayPainter::drawTextCentred(engine::RenderDevice& device, std::string_view text,
                                     float pixelSize, const engine::RectF& rect,
                                     engine::Color color) {
    const TextPicture picture = this->text(text, pixelSize, rect.width);
    const glm::vec2 topLeft{rect.x + (rect.width - picture.bounds.width) / 2.0f,
                            rect.y + (rect.height - picture.bounds.height) / 2.0f};
    drawText(device, picture, glm::vec2{std::round(topLeft.x), std::round(topLeft.y)}, color);
}

void OverlayPainter::endFrame() {
    std::erase_if(m_texts, [](const auto& entry) { return !entry->used; });
    for (const auto& entry : m_texts) {
        entry->used = false;
    }
}

}  // namespace zarvolt::program
