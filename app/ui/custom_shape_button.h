#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

#include <glm/vec2.hpp>

#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "engine/data/component_fields.h"
#include "engine/render/sprite.h"
#include "engine/ui/hit_test_filter.h"
#include "engine/ui/image.h"

namespace zarvolt::app {

// Makes the button of its object react only where the sprite of the object's image is not fully
// transparent, nine-sliced stretching included. A sprite whose texture the app may not read ends
// the filtering: the component logs it once and goes, and the whole rectangle counts again.
class CustomShapeButton : public engine::Component, public engine::HitTestFilter {
public:
    // Taken once before the first frame; a test before that counts the whole rectangle.
    engine::Ref<engine::Image> _image;
    // Taken again at every test, so a changed sprite is tested as it is now.
    std::shared_ptr<engine::Sprite> _sprite;

    bool isRaycastLocationValid(glm::vec2 sp) override;

    // The texture pixel, counted as Texture counts them, that the test reads for a canvas point;
    // none where the point maps to no pixel of the sprite.
    std::optional<glm::ivec2> spritePixelAt(glm::vec2 sp) const;

protected:
    void onStart() override;

private:
    // Which pixels of the sprite's rectangle have any alpha, made when the sprite or its pixels
    // change: the decoded picture is let go once it is uploaded, so reading it per test would
    // decode the file again.
    struct AlphaMask {
        const engine::Sprite* sprite = nullptr;
        std::uint64_t textureId = 0;
        std::uint64_t textureVersion = 0;
        engine::RectF rect;
        glm::ivec2 origin{0};
        glm::ivec2 size{0};
        std::vector<std::uint8_t> opaque;

        bool isFor(const engine::Sprite& sprite) const;
        void makeFor(const engine::Sprite& sprite);
        bool opaqueAt(glm::ivec2 pixel) const;
    };

    void giveUp();

    AlphaMask m_mask;
};

void declareFields(engine::ComponentFields<CustomShapeButton>& fields);

}  // namespace zarvolt::app
