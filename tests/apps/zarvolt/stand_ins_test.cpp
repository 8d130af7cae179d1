#include "apps/zarvolt/stand_ins.h"

#include <optional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/input.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "platform/ad_request.h"
#include "tests/apps/zarvolt/headless_program.h"
#include "tests/support/pixel_probe.h"
#include "tests/support/ui_scene.h"

namespace zarvolt::program {
namespace {

using test::Rgba;

constexpr Rgba kBlack{0, 0, 0, 255};
constexpr Rgba kBanner{219, 222, 227, 255};
constexpr Rgba kCover{20, 23, 31, 255};
constexpr Rgba kButton{242, 242, 242, 255};
// The toast's box (0.16 grey at 92%) over the black the UI clears to.
constexpr Rgba kToastOverBlack{38, 38, 38, 255};

bool near(Rgba a, Rgba b) {
    const auto close = [](int x, int y) { return x - y <= 2 && y - x <= 2; };
    return close(a.r, b.r) && close(a.g, b.g) && close(a.b, b.b);
}

// The stand-ins over a 1280 x 720 frame, where one canvas unit is one pixel and the UI clears to
// black. Rows count from the top.
class StandInsTest : public testing::Test {
protected:
    StandInsTest() { canvas.addComponent<engine::Canvas>(); }

    Rgba pixel(int x, int y) { return test::pixelAt(p.program().device().readPixels(), x, y); }
    void frame() { p.program().runFrame(); }
    platform::DesktopAds& ads() { return p.program().backend().ads(); }

    void showBanner() {
        const auto banner =
            ads().createBanner("banner", ads().anchoredAdaptiveBannerSize(platform::Ads::fullWidth),
                               platform::AdPosition::Bottom);
        ads().loadBanner(banner, {});
        ASSERT_EQ(p.run("advance 0.5"), std::nullopt);
    }
    void showInterstitial() {
        const auto interstitial = ads().createInterstitial("interstitial");
        ads().loadInterstitial(interstitial, {});
        ASSERT_EQ(p.run("advance 0.5"), std::nullopt);
        ads().showInterstitial(interstitial);
    }
    // An app button over the whole canvas, to see which presses reach the app.
    void coverCanvasWithButton() {
        engine::Object& object = test::uiElement(canvas, "Under", {0, 0, 1280, 720});
        object.addComponent<engine::Image>().color = engine::Color::black();
        object.addComponent<engine::Button>().onClick.addListener([this] { ++appClicks; });
    }

    HeadlessProgram p{{1280, 720}};
    engine::Object& canvas = p.scene().createObject("Canvas");
    int appClicks = 0;
};

TEST_F(StandInsTest, TheBannerIsAStripAtTheBottom) {
    frame();
    EXPECT_EQ(pixel(640, 715), kBlack);
    showBanner();
    // 15% of the screen's height, kept within 90 pixels.
    EXPECT_EQ(pixel(640, 719), kBanner);
    EXPECT_EQ(pixel(5, 631), kBanner);
    EXPECT_EQ(pixel(640, 629), kBlack);
}

TEST_F(StandInsTest, AToastShowsTextInADarkBoxAboveTheBannerForItsTime) {
    p.program().backend().toasts().showToast("Saved", platform::Toasts::lengthLong);
    frame();
    // The box's bottom padding, 64 units above the screen's bottom.
    EXPECT_TRUE(near(pixel(640, 652), kToastOverBlack));
    const platform::PixelImage shown = p.program().device().readPixels();
    int lit = 0;
    for (int y = 580; y < 656; ++y) {
        for (int x = 560; x < 720; ++x) {
            lit += test::pixelAt(shown, x, y).r > 200 ? 1 : 0;
        }
    }
    EXPECT_GT(lit, 20) << "no text in the box";

    showBanner();
    EXPECT_TRUE(near(pixel(640, 720 - 90 - 64 - 4), kToastOverBlack));
    EXPECT_EQ(pixel(640, 652), kBanner);

    ASSERT_EQ(p.run("advance 3.0"), std::nullopt);
    EXPECT_EQ(pixel(640, 720 - 90 - 64 - 4), kBlack);
}

TEST_F(StandInsTest, TheInterstitialCoversTheAppUntilItsCloseButtonIsPressed) {
    coverCanvasWithButton();
    showInterstitial();
    frame();
    EXPECT_EQ(pixel(10, 360), kCover);
    EXPECT_EQ(pixel(1060, 30), kButton);
    // Elsewhere on the cover a press is the ad's, not the app's.
    EXPECT_EQ(p.run("tap 100 100"), std::nullopt);
    EXPECT_TRUE(ads().interstitialShown());
    // The close button at the top right, 24 units in; canvas y counts from the bottom.
    EXPECT_EQ(p.run("tap 1150 660"), std::nullopt);
    EXPECT_FALSE(ads().interstitialShown());
    EXPECT_EQ(appClicks, 0);
    EXPECT_EQ(pixel(10, 360), kBlack);
    EXPECT_EQ(p.run("tap 1150 660"), std::nullopt);
    EXPECT_EQ(appClicks, 1);
}

TEST_F(StandInsTest, TheRewardedVideoCountsDownAndCanBeSkipped) {
    ads().initializeRewardedVideo("game", true);
    ASSERT_EQ(p.run("advance 0.5"), std::nullopt);
    std::optional<platform::VideoAdResult> result;
    ads().showRewardedVideo("rewardedVideo",
                            {.resultCallback = [&](platform::VideoAdResult r) { result = r; }});
    frame();
    EXPECT_EQ(pixel(10, 360), kCover);
    EXPECT_EQ(pixel(1060, 30), kButton);
    EXPECT_EQ(p.run("tap 1150 660\nframes 1"), std::nullopt);
    EXPECT_EQ(result, platform::VideoAdResult::Skipped);
    EXPECT_EQ(pixel(10, 360), kBlack);
}

// The back key a phone has closes the ad over the app and nothing under it; with no ad, the app
// gets it. Before, it went back a screen under the ad, and a second press quit with the ad shown.
TEST_F(StandInsTest, TheBackKeyClosesACoveringAdAndOnlyThenReachesTheApp) {
    int appBacks = 0;
    p.program().engine().addStageHook(engine::FrameStage::DispatchInput, [&] {
        appBacks += p.program().engine().input().backDown() ? 1 : 0;
    });
    showInterstitial();
    EXPECT_EQ(p.run("key back"), std::nullopt);
    EXPECT_FALSE(ads().interstitialShown());
    EXPECT_EQ(appBacks, 0);

    std::optional<platform::VideoAdResult> result;
    ads().initializeRewardedVideo("game", true);
    ASSERT_EQ(p.run("advance 0.5"), std::nullopt);
    ads().showRewardedVideo("rewardedVideo",
                            {.resultCallback = [&](platform::VideoAdResult r) { result = r; }});
    EXPECT_EQ(p.run("key back\nframes 1"), std::nullopt);
    EXPECT_EQ(result, platform::VideoAdResult::Skipped);
    EXPECT_EQ(appBacks, 0);

    EXPECT_EQ(p.run("key back"), std::nullopt);
    EXPECT_EQ(appBacks, 1);
}

// A script taps a stand-in's button by name wherever the screen's shape puts it; a button not on
// the screen is a failed step, not a tap somewhere else.
TEST_F(StandInsTest, AScriptTapsTheAdButtonsByName) {
    coverCanvasWithButton();
    EXPECT_EQ(p.run("tap ad:close"),
              "t.script:1: expected the stand-in button ad:close on the screen, got none shown");
    EXPECT_EQ(appClicks, 0);
    showInterstitial();
    EXPECT_EQ(p.run("tap ad:skip"),
              "t.script:1: expected the stand-in button ad:skip on the screen, got none shown");
    EXPECT_EQ(p.run("tap ad:close"), std::nullopt);
    EXPECT_FALSE(ads().interstitialShown());
    EXPECT_EQ(appClicks, 0);
}

}  // namespace
}  // namespace zarvolt::program
