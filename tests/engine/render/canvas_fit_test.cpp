/*
 * Checks how a canvas with a fixed reference height is fitted to a screen: its size, its scale,
 * the viewport it covers and the bars left over. The first tests compare these numbers, the next
 * maps points and rectangles between canvas and screen, and the last draws the result on an
 * offscreen device and reads the pixels back. Canvas y runs up and screen y runs down, so each
 * mapping also flips y.
 */
#include "engine/render/canvas_fit.h"

#include <gtest/gtest.h>

#include "engine/render/render_device.h"
#include "engine/render/texture.h"
#include "tests/support/pixel_probe.h"
#include "tests/support/render_printers.h"

namespace zarvolt::engine {
namespace {

TEST(CanvasFit, KeepsTheReferenceHeightTakesTheScreensShapeAndBarsOnlyPortrait) {
    struct Case {
        glm::ivec2 screen;
        glm::vec2 canvas;
        // Screen pixels for one canvas unit.
        float scale;
        RectF viewport;
        std::vector<RectF> bars;
    };
    // A wide screen widens the canvas and not the scale: 2400x1080 gives 1080 / 720 = 1.5, and
    // 2400 / 1.5 = 1600 units across. The empty screen keeps the reference size with a scale of 0,
    // so nothing may divide by its height.
    const Case cases[] = {
        {{1280, 720}, {1280, 720}, 1.0f, {0, 0, 1280, 720}, {}},
        {{1920, 1080}, {1280, 720}, 1.5f, {0, 0, 1920, 1080}, {}},
        {{960, 720}, {960, 720}, 1.0f, {0, 0, 960, 720}, {}},
        {{2400, 1080}, {1600, 720}, 1.5f, {0, 0, 2400, 1080}, {}},
        {{2000, 720}, {2000, 720}, 1.0f, {0, 0, 2000, 720}, {}},
        // Narrower than 4:3: the 4:3 canvas, 1000 / 960 pixels a unit, and bars above and below.
        {{1000, 1000},
         {960, 720},
         1000.0f / 960.0f,
         {0, 125, 1000, 750},
         {{0, 0, 1000, 125}, {0, 875, 1000, 125}}},
        // 720 x 0.5625 = 405 rows of a portrait window, 437.5 left over: the odd row goes below.
        {{540, 1280},
         {960, 720},
         0.5625f,
         {0, 437, 540, 405},
         {{0, 0, 540, 437}, {0, 842, 540, 438}}},
        {{0, 0}, {1280, 720}, 0.0f, {0, 0, 0, 0}, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.screen.x << "x" << c.screen.y);
        const CanvasFit fit(kReferenceCanvasSize, c.screen);
        EXPECT_FLOAT_EQ(fit.canvasSize().x, c.canvas.x);
        EXPECT_FLOAT_EQ(fit.canvasSize().y, c.canvas.y);
        EXPECT_FLOAT_EQ(fit.scale(), c.scale);
        EXPECT_EQ(fit.viewport(), c.viewport);
        EXPECT_EQ(fit.bars(), c.bars);
    }
}

TEST(CanvasFit, AReferenceNarrowerThanFourToThreeIsItsOwnNarrowest) {
    // The reference is square, so the 4:3 limit does not widen it. It fits the width of 100 at a
    // scale of 1, leaving 50 rows above and 50 below.
    const CanvasFit square({100, 100}, {100, 200});
    EXPECT_EQ(square.canvasSize(), glm::vec2(100, 100));
    EXPECT_EQ(square.viewport(), (RectF{0, 50, 100, 100}));
}

TEST(CanvasFit, MapsPointsBothWaysWithTheCanvasYUp) {
    const CanvasFit wide(kReferenceCanvasSize, {2000, 720});
    EXPECT_EQ(wide.canvasToScreen(glm::vec2{0, 0}), glm::vec2(0, 720));
    EXPECT_EQ(wide.canvasToScreen(glm::vec2{2000, 720}), glm::vec2(2000, 0));
    // Screen row 100 is 100 units below the top of a canvas 720 high, hence 620.
    EXPECT_EQ(wide.screenToCanvas({1000, 100}), glm::vec2(1000, 620));

    // A point on a bar lies outside the canvas.
    const CanvasFit portrait(kReferenceCanvasSize, {720, 1280});
    // The scale is 720 / 960 = 0.75, so the canvas takes 540 rows and starts at row 370. Row 10 is
    // 360 pixels above that, or 480 units, which puts y near 1200.
    EXPECT_GT(portrait.screenToCanvas({10, 10}).y, 720.0f);

    const CanvasFit half(kReferenceCanvasSize, {640, 360});
    EXPECT_EQ(half.screenToCanvas(half.canvasToScreen(glm::vec2{123, 456})), glm::vec2(123, 456));
    // The rectangle's top edge is at 700 on the canvas, 20 units below the top, which is row 10 at
    // half scale. The result is measured from its upper left corner.
    EXPECT_EQ(half.canvasToScreen(RectF{100, 600, 200, 100}), (RectF{50, 10, 100, 50}));
}

TEST(CanvasFit, TheCanvasFillsTheViewportAndTheBarsTheRest) {
    auto device = RenderDevice::createOffscreen(300, 300);
    ASSERT_TRUE(device);
    const CanvasFit fit(kReferenceCanvasSize, (*device)->outputSize());
    (*device)->clear(Color::white());
    const Texture red(test::filledImage(4, 4, {255, 0, 0, 255}));
    (*device)->drawImage(red, simpleImage({0, 0, 4, 4}, fit.canvasToScreen(RectF{0, 0, 960, 720})),
                         Color::white());
    (*device)->fillRects(fit.bars(), Color::black());
    // The frame was cleared to white first, so a pixel covered by neither the canvas nor a bar
    // would match neither red nor black.
    const platform::PixelImage frame = (*device)->readPixels();

    // The 4:3 canvas at 300 / 960 pixels a unit: 225 rows, 37 and 38 left above and below it.
    ASSERT_EQ(fit.viewport(), (RectF{0, 37, 300, 225}));
    const test::Rgba black{0, 0, 0, 255}, red8{255, 0, 0, 255};
    // Looks at the left edge, the middle and the right edge, on both sides of each border: the
    // canvas takes rows 37 to 261, since 37 + 225 = 262 is the first row of the lower bar.
    for (int x : {0, 150, 299}) {
        EXPECT_EQ(test::pixelAt(frame, x, 36), black);
        EXPECT_EQ(test::pixelAt(frame, x, 37), red8);
        EXPECT_EQ(test::pixelAt(frame, x, 261), red8);
        EXPECT_EQ(test::pixelAt(frame, x, 262), black);
    }
}

}  // namespace
}  // namespace zarvolt::engine
