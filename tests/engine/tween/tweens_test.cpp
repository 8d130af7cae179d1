/*
 * Runs tweens in an engine harness whose time moves only through advance, and checks values and
 * callbacks at chosen moments. A tween is identified by its target and property: starting another
 * on the same pair replaces the running one, while other pairs run independently. The engine's
 * Tweens state holds the active ones and lets go of them when they finish or their target is
 * destroyed.
 */
#include "engine/tween/tweens.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "engine/tween/tween.h"
#include "tests/support/engine_harness.h"

namespace zarvolt::engine {
namespace {

using test::EngineHarness;

// Stands for the UI's panel.
struct FakePanel : Component {
    float value = 1;
    // fadeAlpha reads its starting value here and writes each step through setAlpha.
    float alpha() const { return value; }
    void setAlpha(float alpha) { value = alpha; }
};

struct TweensTest : ::testing::Test {
    EngineHarness h;
    FakePanel& panel = h.add<FakePanel>("Panel");
};

TEST_F(TweensTest, AFadeReachesItsEndAtItsDurationAndThenCompletes) {
    int completions = 0;
    // Linear easing makes the midpoint exact: half of 0.3 s takes alpha from 1 to 0.5.
    fadeAlpha(panel, 0, 0.3).setEase(Ease::Linear).onComplete([&] { ++completions; });
    h.advance(0.15);
    EXPECT_NEAR(panel.alpha(), 0.5f, 1e-4);
    h.advance(0.1);
    // Only 0.25 s of the 0.3 have passed, so completion mustn't have been reported yet.
    EXPECT_EQ(completions, 0);
    h.advance(0.05);
    EXPECT_EQ(panel.alpha(), 0);
    EXPECT_EQ(completions, 1);
    h.advance(1);
    EXPECT_EQ(completions, 1);
}

TEST_F(TweensTest, ASecondTweenOnTheSameTargetAndPropertyReplacesTheFirst) {
    bool firstCompleted = false;
    TweenHandle first = fadeAlpha(panel, 0, 0.15).onComplete([&] { firstCompleted = true; });
    h.advance(0.1);
    // Read instead of computed, since the first tween uses the default ease. If it stopped at 0.2,
    // the second would be at 0.6 halfway.
    const float reached = panel.alpha();
    bool secondCompleted = false;
    fadeAlpha(panel, 1, 0.3).setEase(Ease::Linear).onComplete([&] { secondCompleted = true; });
    // The replaced tween is inactive at once, before time moves on.
    EXPECT_FALSE(first.active());
    h.advance(0.15);
    EXPECT_NEAR(panel.alpha(), reached + (1 - reached) / 2, 1e-4) << "the second starts from where "
                                                                     "the first stopped";
    h.advance(0.15);
    EXPECT_FALSE(firstCompleted);
    EXPECT_TRUE(secondCompleted);
    EXPECT_EQ(panel.alpha(), 1);
}

TEST_F(TweensTest, TweensOnOtherPropertiesOrTargetsRunSideBySide) {
    Object& page = h.object("Page");
    moveLocalX(page, -1280, 0.3);
    scaleUniform(page, 1.5f, 0.3);
    fadeAlpha(panel, 0, 0.3);
    // Two of the three share the page as target, so the property must be part of what tells tweens
    // apart.
    EXPECT_EQ(h.engine().runState<Tweens>().activeCount(), 3u);
    h.advance(0.3);
    EXPECT_EQ(page.transform().localPosition().x, -1280);
    EXPECT_EQ(page.transform().localScale(), glm::vec3(1.5f));
    EXPECT_EQ(panel.alpha(), 0);
    EXPECT_EQ(h.engine().runState<Tweens>().activeCount(), 0u);
}

TEST_F(TweensTest, ATweenWhoseTargetIsDestroyedEndsWithoutItsCallback) {
    bool completed = false;
    fadeAlpha(panel, 0, 0.3).onComplete([&] { completed = true; });
    h.engine().destroy(panel.object());
    h.advance(1);
    EXPECT_FALSE(completed);
    EXPECT_EQ(h.engine().runState<Tweens>().activeCount(), 0u);
}

TEST_F(TweensTest, ACompletionCallbackMayStartTheNextTweenOnTheSameProperty) {
    // The new tween starts on the same pair while the old one is completing, so finishing the old
    // one must not remove the new one.
    fadeAlpha(panel, 0, 0.1).onComplete([&] { fadeAlpha(panel, 1, 0.1); });
    h.advance(0.1);
    // The new tween hasn't moved yet: it gets its first step from the next advance.
    EXPECT_EQ(panel.alpha(), 0);
    h.advance(0.1);
    EXPECT_EQ(panel.alpha(), 1);
}

TEST(Ease, EveryCurveRunsFromZeroToOne) {
    for (Ease ease : {Ease::Linear, Ease::InQuad, Ease::OutQuad, Ease::InOutQuad, Ease::InCubic,
                      Ease::OutCubic, Ease::InOutCubic, Ease::InOutSine}) {
        EXPECT_NEAR(applyEase(ease, 0), 0, 1e-6);
        EXPECT_NEAR(applyEase(ease, 1), 1, 1e-6);
    }
    // At half time a straight line is at 0.5; an ease-out is already ahead of it and an ease-in
    // still behind.
    EXPECT_GT(applyEase(Ease::OutQuad, 0.5f), 0.5f);
    EXPECT_LT(applyEase(Ease::InQuad, 0.5f), 0.5f);
}

}  // namespace
}  // namespace zarvolt::engine
