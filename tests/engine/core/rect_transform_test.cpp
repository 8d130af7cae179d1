#include "engine/core/rect_transform.h"

#include <gtest/gtest.h>

#include "tests/support/engine_harness.h"

namespace zarvolt::engine {
namespace {

using test::EngineHarness;

// A 1280x720 root whose lower-left corner is at the screen origin, as an overlay canvas places it.
struct RectTransformTest : ::testing::Test {
    EngineHarness h;
    Object& canvas = h.object("Canvas");
    RectTransform& canvasRect = canvas.addRectTransform();
    Object& element = canvas.createChild("Element");
    RectTransform& rect = element.addRectTransform();

    RectTransformTest() {
        canvasRect.setSizeDelta({1280, 720});
        canvas.transform().setLocalPosition({640, 360, 0});
    }
};

TEST_F(RectTransformTest, StretchedAnchorsFollowTheParentAndThePivotPlacesTheRect) {
    rect.setAnchors({0, 0}, {1, 0.5f});
    rect.setSizeDelta({-80, 0});
    rect.setPivot({0, 1});
    EXPECT_EQ(rect.size(), glm::vec2(1200, 360));
    EXPECT_EQ(rect.rect(), (RectF{0, -360, 1200, 360}));
    // The pivot (top-left) sits at the anchors' reference point: left edge, half-way up.
    EXPECT_EQ(rect.anchorReference(), glm::vec2(-640, 0));
    rect.setAnchoredPosition({40, 0});
    EXPECT_EQ(glm::vec2(element.transform().position()), glm::vec2(40, 360));
}

TEST_F(RectTransformTest, LocalPositionAndAnchoredPositionAreOneValue) {
    rect.setAnchors({1, 1}, {1, 1});
    element.transform().setLocalPosition({600, 300, 5});
    EXPECT_EQ(rect.anchoredPosition(), glm::vec2(-40, -60));
    rect.setAnchoredPosition({0, 0});
    EXPECT_EQ(element.transform().localPosition(), glm::vec3(640, 360, 5));
}

TEST_F(RectTransformTest, ScreenPointsMapToPointsFromThePivotThroughRotationAndScale) {
    rect.setSizeDelta({200, 100});
    element.transform().setLocalEulerAngles({0, 0, 90});
    element.transform().setLocalScale(glm::vec3(2));
    // The element's pivot is at the screen centre; its local +x points up the screen.
    const std::optional<glm::vec2> local = rect.screenPointToLocalPoint({640, 460});
    ASSERT_TRUE(local);
    EXPECT_NEAR(local->x, 50, 1e-4);
    EXPECT_NEAR(local->y, 0, 1e-4);
    EXPECT_TRUE(rect.containsScreenPoint({640, 460}));
    EXPECT_FALSE(rect.containsScreenPoint({640, 570}));
}

TEST_F(RectTransformTest, AnElementSeenEdgeOnHasNoLocalPoint) {
    element.transform().setLocalEulerAngles({90, 0, 0});
    EXPECT_FALSE(rect.screenPointToLocalPoint({640, 360}));
}

}  // namespace
}  // namespace zarvolt::engine
