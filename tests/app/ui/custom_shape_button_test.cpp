#include "app/ui/custom_shape_button.h"

#include <functional>
#include <limits>
#include <string>
#include <vector>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/pointer_trigger.h"
#include "tests/support/engine_harness.h"
#include "tests/support/ui_scene.h"

namespace zarvolt::app {
namespace {

using engine::ImageType;
using engine::Object;
using engine::RectF;
using test::uiElement;

// A white picture whose alpha at texture pixel (x, y), counted from the bottom, is alpha(x, y).
platform::PixelImage picture(int width, int height, const std::function<int(int, int)>& alpha) {
    platform::PixelImage image{width, height, {}};
    for (int row = 0; row < height; ++row) {
        for (int x = 0; x < width; ++x) {
            const int a = alpha(x, height - 1 - row);
            image.rgba.insert(image.rgba.end(), {255, 255, 255, static_cast<std::uint8_t>(a)});
        }
    }
    return image;
}

class CustomShapeButtonTest : public ::testing::Test {
protected:
    CustomShapeButtonTest() {
        canvas.addComponent<engine::Canvas>();
        below.addComponent<engine::Image>();
        below.addComponent<engine::PointerTrigger>().onClick.addListener(
            [this] { clicks.push_back("below"); });
    }

    // A button with a shaped image over `rect` of the canvas; its first frame has run.
    CustomShapeButton& shapedButton(RectF rect, std::shared_ptr<engine::Sprite> sprite,
                                    ImageType type = ImageType::Simple) {
        Object& object = uiElement(canvas, "shaped", rect);
        image = &object.addComponent<engine::Image>();
        image->sprite = std::move(sprite);
        image->type = type;
        object.addComponent<engine::Button>().onClick.addListener(
            [this] { clicks.push_back("shaped"); });
        CustomShapeButton& shape = object.addComponent<CustomShapeButton>();
        h.frames(1);
        return shape;
    }

    // Who took a tap at a canvas point.
    std::string tap(glm::vec2 at) {
        clicks.clear();
        h.engine().input().feedPointer({engine::PointerEvent::Kind::Press, at, 0});
        h.frames(1);
        h.engine().input().feedPointer({engine::PointerEvent::Kind::Release, at, 0});
        h.frames(1);
        return clicks.empty() ? "nobody" : clicks.front();
    }

    test::EngineHarness h;
    Object& canvas = h.object("Canvas");
    Object& below = uiElement(canvas, "below", {0, 0, 1280, 720});
    engine::Image* image = nullptr;
    std::vector<std::string> clicks;
};

TEST_F(CustomShapeButtonTest, OnlyPixelsWithSomeAlphaTakeThePointer) {
    // Columns from the left: alpha 0, the smallest alpha above 0, opaque, 0.
    const int alphas[] = {0, 1, 255, 0};
    shapedButton({100, 100, 40, 10},
                 test::spriteOf(picture(4, 1, [&](int x, int) { return alphas[x]; })));
    EXPECT_EQ(tap({105, 105}), "below");
    EXPECT_EQ(tap({115, 105}), "shaped");
    EXPECT_EQ(tap({125, 105}), "shaped");
    EXPECT_EQ(tap({135, 105}), "below");
}

TEST_F(CustomShapeButtonTest, ANineSlicedImageKeepsItsBordersAndStretchesItsMiddle) {
    // An 8 x 8 sprite with borders of 2 drawn at twice its size, 16 x 16.
    const CustomShapeButton& shape =
        shapedButton({200, 100, 16, 16},
                     test::spriteOf(picture(8, 8, [](int, int) { return 255; }), {2, 2, 2, 2}),
                     ImageType::Sliced);
    // Local points count from the pivot: the mapping must not depend on where it is.
    engine::RectTransform& layout = *canvas.findChild("shaped")->rectTransform();
    layout.setPivot({0.5f, 0.5f});
    layout.setAnchoredPosition({208, 108});
    struct Case {
        float at;   // along the drawn image, from its left (and lower) edge
        int pixel;  // of the sprite
        const char* why;
    };
    for (const Case& c :
         {Case{0.5f, 0, "in the left border, one to one"},
          Case{1.9f, 1, "in the left border, one to one"},
          Case{2.0f, 2, "on the border line: the middle zone"},
          Case{8.0f, 4, "the middle, proportionally"}, Case{13.9f, 5, "the middle, proportionally"},
          Case{14.0f, 6, "on the right border line: the middle zone"},
          Case{15.5f, 7, "in the right border, one to one"}}) {
        EXPECT_EQ(shape.spritePixelAt({200 + c.at, 100 + c.at}), glm::ivec2(c.pixel, c.pixel))
            << c.at << ": " << c.why;
    }
}

TEST_F(CustomShapeButtonTest, AnImageNoLargerThanItsBordersMapsWithoutDividingByZero) {
    const auto sprite = test::spriteOf(picture(8, 8, [](int, int) { return 255; }), {2, 2, 2, 2});
    CustomShapeButton& shape = shapedButton({300, 300, 4, 3}, sprite, ImageType::Sliced);
    // 4 wide: the middle zone is the line between the borders, the start of the sprite's middle.
    EXPECT_EQ(shape.spritePixelAt({302, 300.5f}), glm::ivec2(2, 0));
    // 3 high: no middle at all; past the bottom border is the top border.
    EXPECT_EQ(shape.spritePixelAt({300.5f, 302.5f}), glm::ivec2(0, 7));
    EXPECT_TRUE(shape.isRaycastLocationValid({302, 302}));

    // A rectangle of no width maps no point to a pixel; nothing undefined reaches an int.
    canvas.findChild("shaped")->rectTransform()->setSizeDelta({0, 3});
    image->type = ImageType::Simple;
    EXPECT_EQ(shape.spritePixelAt({300, 301}), std::nullopt);
    EXPECT_FALSE(shape.isRaycastLocationValid({300, 301}));
    const float nan = std::numeric_limits<float>::quiet_NaN();
    EXPECT_EQ(shape.spritePixelAt({nan, nan}), std::nullopt);
}

TEST_F(CustomShapeButtonTest, APackedSpriteIsTestedInsideItsOwnRectangle) {
    // An 8 x 2 texture: its left half belongs to another, opaque sprite; the button's sprite is the
    // right half, transparent in its own left half.
    auto sprite =
        test::spriteOf(picture(8, 2, [](int x, int) { return x < 4 || x >= 6 ? 255 : 0; }));
    sprite->rect = {4, 0, 4, 2};
    const CustomShapeButton& shape = shapedButton({100, 100, 40, 20}, sprite);
    EXPECT_EQ(shape.spritePixelAt({101, 101}), glm::ivec2(4, 0));
    EXPECT_EQ(tap({105, 105}), "below");
    EXPECT_EQ(tap({135, 115}), "shaped");
    // The right edge of the rectangle stays inside the sprite, not in the texture beyond it.
    EXPECT_EQ(shape.spritePixelAt({140, 120}), glm::ivec2(7, 1));
}

TEST_F(CustomShapeButtonTest, TheCurrentSpriteAndItsCurrentPixelsAreTested) {
    const auto hollow = test::spriteOf(picture(2, 1, [](int x, int) { return x == 0 ? 0 : 255; }));
    CustomShapeButton& shape = shapedButton({100, 100, 20, 10}, hollow);
    EXPECT_FALSE(shape.isRaycastLocationValid({105, 105}));

    hollow->texture->setPixel(0, 0, engine::Color::white());
    hollow->texture->apply();
    EXPECT_TRUE(shape.isRaycastLocationValid({105, 105}));

    image->sprite = test::spriteOf(picture(2, 1, [](int x, int) { return x == 0 ? 255 : 0; }));
    EXPECT_TRUE(shape.isRaycastLocationValid({105, 105}));
    EXPECT_FALSE(shape.isRaycastLocationValid({115, 105}));
    EXPECT_EQ(shape._sprite, image->sprite);
}

TEST_F(CustomShapeButtonTest, AnUnreadableTextureIsReportedOnceAndTheWholeRectangleCountsAfter) {
    const auto hollow = test::spriteOf(picture(1, 1, [](int, int) { return 0; }));
    hollow->texture->setReadable(false);
    CustomShapeButton& shape = shapedButton({100, 100, 20, 20}, hollow);
    EXPECT_FALSE(shape.isRaycastLocationValid({105, 105}));
    EXPECT_EQ(tap({105, 105}), "shaped");
    EXPECT_EQ(tap({105, 105}), "shaped");
    EXPECT_EQ(canvas.findChild("shaped")->getComponent<CustomShapeButton>(), nullptr);
    ASSERT_EQ(h.log().lines().size(), 1u);
    EXPECT_EQ(h.log().lines()[0].text,
              "Mask texture not readable, set your sprite to Texture Type 'Advanced' and check "
              "'Read/Write Enabled'");
}

}  // namespace
}  // namespace zarvolt::app
