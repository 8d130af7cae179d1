/*
 * Fades a panel to zero with a linear tween, advancing the harness by exactly the tween's 0.15,
 * then sets alpha beyond both ends, where it must stop at 1 and 0.
 */
#include "engine/ui/panel.h"

#include <gtest/gtest.h>

#include "engine/tween/tween.h"
#include "tests/support/engine_harness.h"

namespace zarvolt::engine {
namespace {

static_assert(AlphaTarget<Panel>, "screens cross-fade their panels with fadeAlpha");

TEST(Panel, FadesByTweenAndHoldsItsAlphaToZeroToOne) {
    test::EngineHarness h;
    Panel& panel = h.add<Panel>("Menu");
    fadeAlpha(panel, 0.0f, 0.15).setEase(Ease::Linear);
    h.advance(0.15);
    EXPECT_EQ(panel.alpha(), 0.0f);

    panel.setAlpha(1.5f);
    EXPECT_EQ(panel.alpha(), 1.0f);
    panel.setAlpha(-0.5f);
    EXPECT_EQ(panel.alpha(), 0.0f);
}

}  // namespace
}  // namespace zarvolt::engine
