#include "app/ui/custom_shape_button.h"

#include <algorithm>
#include <cmath>

#include "engine/core/engine.h"
#include "engine/core/object.h"
#include "engine/data/field_declarations.h"
#include "engine/render/texture.h"
#include "platform/log.h"

namespace zarvolt::app {
namespace {

// One axis of a nine-sliced picture: the corner zones keep the border's pixel size and the middle
// zone is stretched. The tests are strict, so a point on a border line is in the middle zone. A
// picture no longer than its two borders has no middle to stretch: its middle zone is the line
// where the sprite's middle starts.
float slicedAxis(float at, float length, float spriteStart, float spriteLength, float lowBorder,
                 float highBorder) {
    if (at < lowBorder) {
        return spriteStart + at;
    }
    if (at > length - highBorder) {
        return spriteStart + spriteLength - (length - at);
    }
    const float span = length - lowBorder - highBorder;
    const float spriteSpan = spriteLength - lowBorder - highBorder;
    const float offset = span > 0.0f ? (at - lowBorder) * spriteSpan / span : 0.0f;
    return spriteStart + lowBorder + offset;
}

float proportionalAxis(float at, float length, float spriteStart, float spriteLength) {
    return spriteStart + spriteLength * at / length;
}

// The whole pixel at or below `value` within [low, high); none for a value that is no number.
std::optional<int> pixelWithin(float value, int low, int high) {
    const float whole = std::floor(value);
    if (!std::isfinite(whole) || high <= low) {
        return std::nullopt;
    }
    return static_cast<int>(
        std::clamp(whole, static_cast<float>(low), static_cast<float>(high - 1)));
}

glm::ivec2 firstPixel(const engine::RectF& rect) {
    return {static_cast<int>(std::floor(rect.x)), static_cast<int>(std::floor(rect.y))};
}

glm::ivec2 endPixel(const engine::RectF& rect) {
    return {static_cast<int>(std::ceil(rect.xMax())), static_cast<int>(std::ceil(rect.yMax()))};
}

}  // namespace

void CustomShapeButton::onStart() {
    _image = engine::Ref(getComponent<engine::Image>());
}

bool CustomShapeButton::isRaycastLocationValid(glm::vec2 sp) {
    if (!_image) {
        return true;
    }
    _sprite = _image->sprite;
    if (!_sprite || !_sprite->texture) {
        // Drawn as a plain rectangle of its colour.
        return true;
    }
    if (!_sprite->texture->isReadable()) {
        giveUp();
        return false;
    }
    const std::optional<glm::ivec2> pixel = spritePixelAt(sp);
    if (!pixel) {
        return false;
    }
    if (!m_mask.isFor(*_sprite)) {
        m_mask.makeFor(*_sprite);
    }
    return m_mask.opaqueAt(*pixel);
}

std::optional<glm::ivec2> CustomShapeButton::spritePixelAt(glm::vec2 sp) const {
    const engine::Sprite* sprite = _image ? _image->sprite.get() : nullptr;
    const engine::RectTransform* layout = object().rectTransform();
    if (sprite == nullptr || layout == nullptr) {
        return std::nullopt;
    }
    const std::optional<glm::vec2> local = layout->screenPointToLocalPoint(sp);
    if (!local) {
        return std::nullopt;
    }
    const engine::RectF r = layout->rect();
    const glm::vec2 pivot = layout->pivot();
    const glm::vec2 p{local->x + pivot.x * r.width, local->y + pivot.y * r.height};
    const engine::RectF& t = sprite->rect;
    glm::vec2 at;
    if (_image->type == engine::ImageType::Sliced) {
        const engine::SpriteBorder& b = sprite->border;
        at = {slicedAxis(p.x, r.width, t.x, t.width, b.left, b.right),
              slicedAxis(p.y, r.height, t.y, t.height, b.bottom, b.top)};
    } else {
        at = {proportionalAxis(p.x, r.width, t.x, t.width),
              proportionalAxis(p.y, r.height, t.y, t.height)};
    }
    // Within the sprite's own rectangle, so a sprite packed with others never reads theirs.
    const glm::ivec2 low = firstPixel(t);
    const glm::ivec2 high = endPixel(t);
    const std::optional<int> x = pixelWithin(at.x, low.x, high.x);
    const std::optional<int> y = pixelWithin(at.y, low.y, high.y);
    if (!x || !y) {
        return std::nullopt;
    }
    return glm::ivec2{*x, *y};
}

void CustomShapeButton::giveUp() {
    log().error(
        "Mask texture not readable, set your sprite to Texture Type 'Advanced' and check "
        "'Read/Write Enabled'");
    // Asked no more from now on, even before the removal takes effect at the end of the frame.
    setEnabled(false);
    engine().destroy(*this);
}

bool CustomShapeButton::AlphaMask::isFor(const engine::Sprite& of) const {
    return sprite == &of && rect == of.rect && textureId == of.texture->id() &&
           textureVersion == of.texture->version();
}

void CustomShapeButton::AlphaMask::makeFor(const engine::Sprite& of) {
    const engine::Texture& texture = *of.texture;
    sprite = &of;
    rect = of.rect;
    textureId = texture.id();
    textureVersion = texture.version();
    origin = firstPixel(of.rect);
    size = endPixel(of.rect) - origin;
    opaque.assign(static_cast<std::size_t>(std::max(size.x, 0)) * std::max(size.y, 0), 0);
    const platform::PixelImage& picture = texture.pixels();
    for (int y = 0; y < size.y; ++y) {
        const int textureY = origin.y + y;
        if (textureY < 0 || textureY >= picture.height) {
            continue;
        }
        // The picture's rows run top to bottom; pixels count from the bottom.
        const std::size_t row = static_cast<std::size_t>(picture.height - 1 - textureY);
        for (int x = 0; x < size.x; ++x) {
            const int textureX = origin.x + x;
            if (textureX < 0 || textureX >= picture.width) {
                continue;
            }
            const std::size_t alpha = (row * picture.width + textureX) * 4 + 3;
            opaque[static_cast<std::size_t>(y) * size.x + x] = picture.rgba[alpha] > 0 ? 1 : 0;
        }
    }
}

bool CustomShapeButton::AlphaMask::opaqueAt(glm::ivec2 pixel) const {
    const glm::ivec2 at = pixel - origin;
    return at.x >= 0 && at.y >= 0 && at.x < size.x && at.y < size.y &&
           opaque[static_cast<std::size_t>(at.y) * size.x + at.x] != 0;
}

void declareFields(engine::ComponentFields<CustomShapeButton>&) {}

}  // namespace zarvolt::app
