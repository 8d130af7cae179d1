#pragma once

#include <memory>
#include <string>

#include "engine/core/object.h"
#include "engine/render/rect_f.h"
#include "engine/render/sprite.h"
#include "engine/render/texture.h"
#include "platform/pixel_image.h"

namespace zarvolt::test {

// A UI element whose rectangle is `rect` in its parent's rectangle, counted from the parent's
// lower-left corner; under a canvas that is the canvas point rectangle.
inline engine::Object& uiElement(engine::Object& parent, std::string name, engine::RectF rect) {
    engine::Object& element = parent.createChild(std::move(name));
    engine::RectTransform& layout = element.addRectTransform();
    layout.setAnchors({0, 0}, {0, 0});
    layout.setPivot({0, 0});
    layout.setAnchoredPosition({rect.x, rect.y});
    layout.setSizeDelta({rect.width, rect.height});
    return element;
}

// A sprite over the whole picture.
inline std::shared_ptr<engine::Sprite> spriteOf(platform::PixelImage picture,
                                                engine::SpriteBorder border = {}) {
    auto sprite = std::make_shared<engine::Sprite>();
    sprite->name = "test";
    sprite->texture = std::make_shared<engine::Texture>(std::move(picture));
    sprite->rect = {0, 0, static_cast<float>(sprite->texture->width()),
                    static_cast<float>(sprite->texture->height())};
    sprite->border = border;
    return sprite;
}

}  // namespace zarvolt::test
