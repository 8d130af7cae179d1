/*
 * Builds the pieces an image draws and answers the reverse question, which sprite texel lies under
 * a canvas point, for the alpha hit test. Both directions start from pictureArea(), and
 * spriteTexelAt() repeats the stretching of the draw type, so a change to how a type is drawn must
 * be made in both or the pointer will feel another shape than the one seen.
 */
#include "engine/ui/image.h"

#include <cmath>

#include "engine/core/object.h"
#include "engine/render/texture.h"
#include "platform/log.h"

namespace zarvolt::engine {
namespace {

// One axis of a 9-slice picture: a point along the drawn length to a point along the sprite,
// with the borders shrunk together the way the drawing shrinks them when they do not fit.
float slicedAxis(float at, float length, float spriteStart, float spriteLength, float lowBorder,
                 float highBorder) {
    const float borders = lowBorder + highBorder;
    // Borders that do not fit share the length in proportion: two borders of 20 over a length of
    // 30 give 0.75, so each is drawn 15 long, and a point at 6 reads 6 / 0.75 = 8 texels in.
    const float shrink = borders > length && borders > 0.0f ? length / borders : 1.0f;
    const float low = lowBorder * shrink;
    const float high = highBorder * shrink;
    if (at < low) {
        return spriteStart + at / shrink;
    }
    if (at > length - high) {
        return spriteStart + spriteLength - (length - at) / shrink;
    }
    const float middle = length - low - high;
    const float spriteMiddle = spriteLength - lowBorder - highBorder;
    // With shrunk borders the middle has no length, and a point exactly on the seam would
    // otherwise divide by zero.
    return spriteStart + lowBorder + (middle > 0.0f ? (at - low) * spriteMiddle / middle : 0.0f);
}

}  // namespace

RectF Image::pictureArea() const {
    const RectF rect = rectTransform().rect();
    RectF area{0, 0, rect.width, rect.height};
    const bool keepsShape = type == ImageType::Simple || type == ImageType::Filled;
    // Sliced and tiled images fill the whole rectangle. The empty checks also keep zero heights
    // out of the ratios below.
    if (!preserveAspect || !keepsShape || !sprite || sprite->rect.empty() || rect.empty()) {
        return area;
    }
    const float spriteRatio = sprite->rect.width / sprite->rect.height;
    const glm::vec2 pivot = rectTransform().pivot();
    // A sprite wider in shape than the rectangle keeps the full width: 200 by 100 in a 100 by 100
    // rectangle becomes 50 high, and a pivot y of 0 puts it 50 down, on the bottom edge.
    if (spriteRatio > rect.width / rect.height) {
        area.height = rect.width / spriteRatio;
        // The pivot counts from the bottom; the area from the top.
        area.y = (rect.height - area.height) * (1.0f - pivot.y);
    } else {
        area.width = rect.height * spriteRatio;
        area.x = (rect.width - area.width) * pivot.x;
    }
    return area;
}

bool Image::prepareDraw(const GraphicDrawContext& context, GraphicDraw& draw) {
    const bool hasPicture = sprite && sprite->texture;
    // A sprite whose texture is absent draws nothing, while no sprite at all draws the white pixel
    // in the image's colour.
    if (sprite && !hasPicture) {
        return false;
    }
    draw.texture = hasPicture ? sprite->texture.get() : &context.white;
    draw.tint = drawTint();
    const RectF source = hasPicture ? sprite->drawSource() : RectF{0, 0, 1, 1};
    const RectF area = pictureArea();
    switch (type) {
        case ImageType::Simple:
            draw.geometry = simpleImage(source, area);
            break;
        case ImageType::Sliced:
            draw.geometry = hasPicture && sprite->hasBorder()
                                ? slicedImage(source, sprite->border, area, 1.0f, fillCenter)
                                : simpleImage(source, area);
            break;
        case ImageType::Tiled:
            // The white picture is a single texel, so it is stretched once rather than repeated
            // for every canvas unit.
            draw.geometry = hasPicture ? tiledImage(source, area, 1.0f) : simpleImage(source, area);
            break;
        case ImageType::Filled:
            draw.geometry =
                filledImage(source, area, {fillMethod, fillOrigin, fillAmount, fillClockwise});
            break;
    }
    return !draw.geometry.empty();
}

std::optional<glm::vec2> Image::spriteTexelAt(glm::vec2 sp) const {
    if (!sprite) {
        return std::nullopt;
    }
    const RectTransform& layout = rectTransform();
    const std::optional<glm::vec2> local = layout.screenPointToLocalPoint(sp);
    if (!local) {
        return std::nullopt;
    }
    const RectF rect = layout.rect();
    // The area counts down from the top but the local point counts up, so the gap below the
    // picture is taken off: in a height of 100, an area from 25 to 75 leaves 25.
    const RectF area = pictureArea();
    // From the picture's lower-left corner, y up, like the sprite's rectangle.
    const glm::vec2 at{local->x - rect.x - area.x, local->y - rect.y - (rect.height - area.yMax())};
    const RectF& texels = sprite->rect;
    const SpriteBorder& border = sprite->border;
    if (type == ImageType::Sliced && sprite->hasBorder()) {
        return glm::vec2{
            slicedAxis(at.x, area.width, texels.x, texels.width, border.left, border.right),
            slicedAxis(at.y, area.height, texels.y, texels.height, border.bottom, border.top)};
    }
    if (type == ImageType::Tiled) {
        // Rounding down keeps points left of or below the picture in range too: with a period of
        // 16, 37 gives 5 and -3 gives 13.
        const auto wrap = [](float value, float period) {
            return period > 0.0f ? value - std::floor(value / period) * period : 0.0f;
        };
        return glm::vec2{texels.x + wrap(at.x, texels.width), texels.y + wrap(at.y, texels.height)};
    }
    if (area.empty()) {
        return std::nullopt;
    }
    // Filled images are mapped as if whole, whatever their fill amount.
    return glm::vec2{texels.x + texels.width * at.x / area.width,
                     texels.y + texels.height * at.y / area.height};
}

bool Image::isRaycastLocationValid(glm::vec2 sp) {
    if (alphaHitTestMinimumThreshold <= 0.0f) {
        return true;
    }
    const std::optional<glm::vec2> texel = spriteTexelAt(sp);
    // A texel exists only when there is a sprite, so the order of this test guards the sprite
    // pointer.
    if (!texel || !sprite->texture) {
        return true;
    }
    const std::optional<Color> pixel = sprite->texture->getPixel(
        static_cast<int>(std::floor(texel->x)), static_cast<int>(std::floor(texel->y)));
    if (!pixel) {
        // Without the pixels the whole rectangle counts, as for an image without a threshold.
        if (!m_reportedUnreadable) {
            // Reported once per image, since the question comes back with each pointer test.
            m_reportedUnreadable = true;
            log().error("Image '" + object().name() + "': the alpha hit test needs a readable " +
                        "texture; sprite '" + sprite->name + "' is not, so the whole rectangle " +
                        "takes the pointer");
        }
        return true;
    }
    return pixel->a >= alphaHitTestMinimumThreshold;
}

}  // namespace zarvolt::engine
