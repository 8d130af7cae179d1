/*
 * Runs AspectRatioFitter over elements built in a fresh harness and compares the rectangle it
 * leaves behind. The first test walks a table of modes and ratios and calls apply() directly, so
 * no frame has to run. The second lets the engine do it: the ratio is set after the component was
 * added, and one frame must be enough for size and position to follow.
 */
#include "engine/ui/aspect_ratio_fitter.h"

#include <gtest/gtest.h>

#include "engine/ui/canvas.h"
#include "tests/support/engine_harness.h"
#include "tests/support/ui_scene.h"

namespace zarvolt::engine {
namespace {

struct FitCase {
    AspectMode mode;
    float ratio;
    glm::vec2 expectedSize;
};

// The element starts 100 x 50 in a parent of 400 x 200 (ratio 2).
TEST(AspectRatioFitter, ShapesTheRectangleByItsMode) {
    // The parent is 400 x 200. Fitting ratio 4 is limited by the width, 400 / 4 = 100 high;
    // fitting ratio 1 by the height, 200 * 1 = 200 wide. Enveloping takes the other side: 200 * 4
    // = 800 wide, or 400 / 1 = 400 high. A height of 100000 from a width of 100 means ratio 0 was
    // held to 0.001.
    const FitCase cases[] = {
        {AspectMode::None, 4.0f, {100, 50}},
        {AspectMode::WidthControlsHeight, 4.0f, {100, 25}},
        {AspectMode::HeightControlsWidth, 4.0f, {200, 50}},
        {AspectMode::FitInParent, 4.0f, {400, 100}},
        {AspectMode::FitInParent, 1.0f, {200, 200}},
        {AspectMode::EnvelopeParent, 4.0f, {800, 200}},
        {AspectMode::EnvelopeParent, 1.0f, {400, 400}},
        // Bad data is held to a usable ratio instead of dividing by zero.
        {AspectMode::WidthControlsHeight, 0.0f, {100, 100000}},
    };
    for (const FitCase& c : cases) {
        test::EngineHarness h;
        Object& parent = test::uiElement(h.object("Canvas"), "parent", {0, 0, 400, 200});
        Object& element = test::uiElement(parent, "element", {10, 10, 100, 50});
        AspectRatioFitter& fitter = element.addComponent<AspectRatioFitter>();
        fitter.aspectMode = c.mode;
        fitter.aspectRatio = c.ratio;
        fitter.apply();
        const RectTransform& rect = *element.rectTransform();
        EXPECT_FLOAT_EQ(rect.size().x, c.expectedSize.x) << int(c.mode) << " at " << c.ratio;
        EXPECT_FLOAT_EQ(rect.size().y, c.expectedSize.y) << int(c.mode) << " at " << c.ratio;
    }
}

TEST(AspectRatioFitter, FittingCentresOnTheParentAndFollowsARatioSetDuringTheFrame) {
    test::EngineHarness h;
    Object& canvas = h.object("Canvas");
    canvas.addComponent<Canvas>();
    Object& camera = test::uiElement(canvas, "camera", {0, 0, 10, 10});
    camera.rectTransform()->setPivot({0.5f, 0.5f});
    AspectRatioFitter& fitter = camera.addComponent<AspectRatioFitter>();
    fitter.aspectMode = AspectMode::EnvelopeParent;
    // On the 1280 x 720 canvas the full height would give only 720 * 4 / 3 = 960 of width, so the
    // width decides: 1280 / (4 / 3) = 960 high, centred on (640, 360).
    fitter.aspectRatio = 4.0f / 3.0f;
    h.frames(1);
    EXPECT_FLOAT_EQ(camera.rectTransform()->size().x, 1280);
    EXPECT_FLOAT_EQ(camera.rectTransform()->size().y, 960);
    EXPECT_EQ(glm::vec2(camera.transform().position()), glm::vec2(640, 360));
}

}  // namespace
}  // namespace zarvolt::engine
