#include "engine/ui/image.h"

#include <gtest/gtest.h>

#include "engine/ui/canvas.h"
#include "tests/support/engine_harness.h"
#include "tests/support/pixel_probe.h"
#include "tests/support/ui_scene.h"

namespace zarvolt::engine {
namespace {

// Where a canvas point lands on the sprite: what the alpha hit test reads.
class SpriteTexelTest : public testing::Test {
protected:
    SpriteTexelTest() { canvas.addComponent<Canvas>(); }

    Image& imageAt(RectF rect, ImageType type) {
        Image& image = test::uiElement(canvas, "image", rect).addComponent<Image>();
        image.sprite = test::spriteOf(test::filledImage(16, 8, {}), {2, 1, 4, 3});
        image.type = type;
        return image;
    }

    test::EngineHarness h;
    Object& canvas = h.object("Canvas");
};

TEST_F(SpriteTexelTest, ASlicedImageMapsItsBordersOneToOneAndItsMiddleInProportion) {
    // 16 x 8 with borders left 2, bottom 1, right 4, top 3, drawn twice its size from (100, 100).
    Image& image = imageAt({100, 100, 32, 16}, ImageType::Sliced);
    struct Probe {
        glm::vec2 at;
        glm::vec2 texel;
    };
    const Probe probes[] = {
        {{101.5f, 100.5f}, {1.5f, 0.5f}},  // in the bottom-left corner
        {{131, 115}, {15, 7}},             // in the top-right corner, 1 from each edge
        {{102, 101}, {2, 1}},              // exactly on the border lines: the middle zone
        // Halfway along the middle: 2 + 13 / 26 * 10 and 1 + 6 / 12 * 4.
        {{115, 107}, {7, 3}},
    };
    for (const Probe& probe : probes) {
        const std::optional<glm::vec2> texel = image.spriteTexelAt(probe.at);
        ASSERT_TRUE(texel);
        EXPECT_FLOAT_EQ(texel->x, probe.texel.x) << probe.at.x;
        EXPECT_FLOAT_EQ(texel->y, probe.texel.y) << probe.at.y;
    }
}

TEST_F(SpriteTexelTest, ASimpleImageScalesAndASpritePackedInATextureKeepsItsOwnRectangle) {
    Image& image = imageAt({100, 100, 32, 16}, ImageType::Simple);
    image.sprite->rect = {4, 2, 8, 4};
    EXPECT_EQ(image.spriteTexelAt({116, 108}), glm::vec2(8, 4));
    EXPECT_EQ(image.spriteTexelAt({100, 100}), glm::vec2(4, 2));
}

TEST_F(SpriteTexelTest, ATiledImageRepeatsTheSpriteFromItsLowerLeftCorner) {
    Image& image = imageAt({100, 100, 64, 64}, ImageType::Tiled);
    EXPECT_EQ(image.spriteTexelAt({118, 111}), glm::vec2(2, 3));
}

TEST_F(SpriteTexelTest, PreservedAspectMapsOnlyTheAreaThePictureFills) {
    // A 2:1 sprite in a square, pivot in the middle: drawn from y = 108 to 124.
    Image& image = imageAt({100, 100, 32, 32}, ImageType::Simple);
    image.object().rectTransform()->setPivot({0.5f, 0.5f});
    image.object().rectTransform()->setAnchoredPosition({116, 116});
    image.preserveAspect = true;
    EXPECT_EQ(image.spriteTexelAt({100, 108}), glm::vec2(0, 0));
    EXPECT_EQ(image.spriteTexelAt({132, 124}), glm::vec2(16, 8));
}

}  // namespace
}  // namespace zarvolt::engine
