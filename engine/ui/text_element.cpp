/*
 * Lays out a text, rasterizes it in its colour and hands the picture over as one textured quad.
 * The layout is kept under a key of the settings it is made from plus the font set, and the
 * picture under its colour. A new layout drops the picture's colour, which forces a new picture at
 * the next draw. Drawing also stores the pixel scale that later layout and point queries use.
 */
#include "engine/ui/text_element.h"

#include <algorithm>
#include <cmath>

#include "engine/core/engine.h"
#include "engine/render/text/rich_text_parser.h"
#include "engine/render/text/text_rasterizer.h"
#include "engine/ui/ui_fonts.h"

namespace zarvolt::engine {
namespace {

// A text picture is at most this many pixels a side: a rectangle blown up by bad data must not
// exhaust memory.
constexpr int kMaxPictureSide = 4096;

}  // namespace

TextElement::LayoutKey TextElement::currentKey(glm::vec2 scale) const {
    const glm::vec2 size = rectTransform().size();
    // The 0.01 keeps rounding noise from adding a pixel: 100.004 gives 100, while 100.5 gives 101.
    const glm::ivec2 pixels = glm::clamp(glm::ivec2(glm::ceil(size * scale - 0.01f)), glm::ivec2(0),
                                         glm::ivec2(kMaxPictureSide));
    return {text,           fontSize,       alignment,    wrap,   lineSpacing, bestFit,
            bestFitMinSize, bestFitMaxSize, parsesTags(), pixels, scale};
}

void TextElement::makeLayout(const LayoutKey& key, const FontSet& fonts) {
    const StyledText styled = key.tags ? parseRichText(key.text) : unstyledText(key.text);
    TextLayoutSettings settings;
    settings.size = glm::vec2(key.pixels);
    // Layout works in output pixels, so a size of 14 at a scale of 1.5 becomes 21.
    settings.fontSize = std::max(1.0f, std::round(key.fontSize * key.scale.y));
    settings.alignment = key.alignment;
    settings.lineSpacing = key.lineSpacing;
    settings.wrap = key.wrap;
    if (key.bestFit) {
        const auto scaled = [&](int size) {
            return std::max(1, static_cast<int>(std::lround(size * key.scale.y)));
        };
        // Replaces the size set above. The search runs in pixels, so its limits are scaled too: 10
        // to 40 at a scale of 2 is 20 to 80.
        settings.fontSize = static_cast<float>(bestFitFontSize(
            styled, settings, fonts, scaled(key.bestFitMinSize), scaled(key.bestFitMaxSize)));
    }
    m_layout = layoutText(styled, settings, fonts);
}

const TextLayout* TextElement::layoutAt(glm::vec2 scale, const FontSet* fonts) {
    if (fonts == nullptr) {
        return nullptr;
    }
    LayoutKey key = currentKey(scale);
    if (!m_layoutKey || !(*m_layoutKey == key) || fonts != m_fonts) {
        makeLayout(key, *fonts);
        m_layoutKey = std::move(key);
        m_fonts = fonts;
        m_pictureColor.reset();
    }
    // Points at the member, whose contents change with the next new layout.
    return &m_layout;
}

const TextLayout* TextElement::currentLayout() {
    return layoutAt(m_scale, engine().runState<UiFonts>().fonts());
}

std::optional<glm::vec2> TextElement::layoutPointAt(glm::vec2 sp) const {
    const RectTransform& layout = rectTransform();
    const std::optional<glm::vec2> local = layout.screenPointToLocalPoint(sp);
    if (!local) {
        return std::nullopt;
    }
    const RectF rect = layout.rect();
    // Local y points up and layout y down, hence the measure from yMax: with yMax 50 and a scale
    // of 2, a local y of 40 is 20 pixels down.
    return glm::vec2{(local->x - rect.x) * m_scale.x, (rect.yMax() - local->y) * m_scale.y};
}

bool TextElement::prepareDraw(const GraphicDrawContext& context, GraphicDraw& draw) {
    if (text.empty() || context.pixelScale.x <= 0.0f || context.pixelScale.y <= 0.0f) {
        return false;
    }
    m_scale = context.pixelScale;
    const FontSet* fonts = context.fonts.fonts();
    const TextLayout* layout = layoutAt(m_scale, fonts);
    if (layout == nullptr || layout->runs.empty()) {
        return false;
    }
    const glm::ivec2 pixels = m_layoutKey->pixels;
    // An empty m_pictureColor differs from any colour, so a new layout gets here too.
    if (m_pictureColor != color) {
        m_picture.setPixels(rasterizeText(*layout, *fonts, pixels, color));
        m_picture.apply();
        m_pictureColor = color;
    }
    draw.texture = &m_picture;
    // The colour is in the picture already, where colour tags could override it.
    draw.tint = tintOver(Color::white());
    // Whole pixels divided by the scale give canvas units again, so one picture pixel covers one
    // output pixel instead of being stretched to the rectangle.
    draw.geometry = simpleImage({0, 0, static_cast<float>(pixels.x), static_cast<float>(pixels.y)},
                                {0, 0, pixels.x / m_scale.x, pixels.y / m_scale.y});
    return !draw.geometry.empty();
}

}  // namespace zarvolt::engine
