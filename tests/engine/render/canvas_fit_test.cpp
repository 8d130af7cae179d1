#include "engine/render/canvas_fit.h"

#include <gtest/gtest.h>

#include "engine/render/render_device.h"
#include "engine/render/texture.h"
#include "tests/support/pixel_probe.h"
#include "tests/support/render_printers.h"

namespace zarvolt::engine {
namespace {

TEST(CanvasFit, ScalesUniformlyCentresAndBarsTheRest) {
    struct Case {
        glm::ivec2 screen;
        float scale;
        RectF viewport;
        std::vector<RectF> bars;
    };
    const Case cases[] = {
        {{1280, 720}, 1.0f, {0, 0, 1280, 720}, {}},
        {{1920, 1080}, 1.5f, {0, 0, 1920, 1080}, {}},
        {{2000, 720}, 1.0f, {360, 0, 1280, 720}, {{0, 0, 360, 720}, {1640, 0, 360, 720}}},
        // 720 x 0.78125 = 562.5 rounds to 563 rows; the odd row left over goes to the bottom bar.
        {{1000, 1000}, 0.78125f, {0, 218, 1000, 563}, {{0, 0, 1000, 218}, {0, 781, 1000, 219}}},
        {{0, 0}, 0.0f, {0, 0, 0, 0}, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.screen.x << "x" << c.screen.y);
        const CanvasFit fit(kReferenceCanvasSize, c.screen);
        EXPECT_FLOAT_EQ(fit.scale(), c.scale);
        EXPECT_EQ(fit.viewport(), c.viewport);
        EXPECT_EQ(fit.bars(), c.bars);
    }
}

TEST(CanvasFit, MapsPointsBothWaysWithTheCanvasYUp) {
    const CanvasFit fit(kReferenceCanvasSize, {2000, 720});
    EXPECT_EQ(fit.canvasToScreen(glm::vec2{0, 0}), glm::vec2(360, 720));
    EXPECT_EQ(fit.canvasToScreen(glm::vec2{1280, 720}), glm::vec2(1640, 0));
    EXPECT_EQ(fit.screenToCanvas({1000, 100}), glm::vec2(640, 620));
    // A point on a bar lies outside the canvas.
    EXPECT_LT(fit.screenToCanvas({10, 10}).x, 0.0f);

    const CanvasFit half(kReferenceCanvasSize, {640, 360});
    EXPECT_EQ(half.screenToCanvas(half.canvasToScreen(glm::vec2{123, 456})), glm::vec2(123, 456));
    EXPECT_EQ(half.canvasToScreen(RectF{100, 600, 200, 100}), (RectF{50, 10, 100, 50}));
}

TEST(CanvasFit, TheCanvasFillsTheViewportAndTheBarsTheRest) {
    auto device = RenderDevice::createOffscreen(300, 300);
    ASSERT_TRUE(device);
    const CanvasFit fit(kReferenceCanvasSize, (*device)->outputSize());
    (*device)->clear(Color::white());
    const Texture red(test::filledImage(4, 4, {255, 0, 0, 255}));
    (*device)->drawImage(red, simpleImage({0, 0, 4, 4}, fit.canvasToScreen(RectF{0, 0, 1280, 720})),
                         Color::white());
    (*device)->fillRects(fit.bars(), Color::black());
    const platform::PixelImage frame = (*device)->readPixels();

    // 300 x 720 / 1280 = 168.75 rows of canvas: rows 65 to 233.
    ASSERT_EQ(fit.viewport(), (RectF{0, 65, 300, 169}));
    const test::Rgba black{0, 0, 0, 255}, red8{255, 0, 0, 255};
    for (int x : {0, 150, 299}) {
        EXPECT_EQ(test::pixelAt(frame, x, 64), black);
        EXPECT_EQ(test::pixelAt(frame, x, 65), red8);
        EXPECT_EQ(test::pixelAt(frame, x, 233), red8);
        EXPECT_EQ(test::pixelAt(frame, x, 234), black);
    }
}

}  // namespace
}  // namespace zarvolt::engine
