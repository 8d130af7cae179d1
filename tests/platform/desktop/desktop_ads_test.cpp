#include "platform/desktop/desktop_ads.h"

#include <gtest/gtest.h>

#include <optional>
#include <vector>

#include "platform/fake/fake_app_host.h"
#include "platform/fake/fake_log.h"

namespace zarvolt::platform {
namespace {

using Mode = DesktopAds::Mode;
constexpr double load = DesktopAds::loadSeconds;
const AdRequest request = AdRequestBuilder().addTestDevice("SIMULATOR").build();

class DesktopAdsTest : public ::testing::Test {
protected:
    // Replaces the previous instance, so a loop can start afresh for each case. References from
    // earlier calls are dead after that, while the log and the results carry over.
    DesktopAds& make(Mode mode) {
        ads.emplace(mode, host, log);
        return *ads;
    }
    // Starts the video SDK and waits until its first video has loaded.
    DesktopAds& withVideoLoaded(Mode mode) {
        DesktopAds& made = make(mode);
        made.initializeRewardedVideo("1234567", false);
        // In the no-fill mode this wait passes too, but no video is ready afterwards.
        made.update(load);
        return made;
    }
    void showVideo() {
        // Appending, instead of keeping the last result, lets a test notice a callback that runs
        // twice or too early.
        ads->showRewardedVideo("rewardedVideo",
                               {[this](VideoAdResult result) { results.push_back(result); }});
    }

    // The host and the log are declared before the ads object that is built with them, so they are
    // destroyed after it.
    FakeAppHost host;
    FakeLog log;
    std::optional<DesktopAds> ads;
    std::vector<VideoAdResult> results;
};

TEST_F(DesktopAdsTest, BannerAppearsOnceLoadedAndUntilHidden) {
    DesktopAds& desktop = make(Mode::Finish);
    const AdSize size = desktop.anchoredAdaptiveBannerSize(Ads::fullWidth);
    EXPECT_EQ(size, (AdSize{1280, 90}));
    const BannerHandle banner = desktop.createBanner("banner-id", size, AdPosition::Bottom);
    desktop.loadBanner(banner, request);

    // Stops just short of the loading time, then adds the missing tenth, which shows that partial
    // updates add up.
    desktop.update(load - 0.1);
    EXPECT_EQ(desktop.shownBanner(), std::nullopt);
    desktop.update(0.1);
    EXPECT_EQ(desktop.shownBanner(), (DesktopAds::ShownBanner{{1280, 90}, AdPosition::Bottom}));
    desktop.hideBanner(banner);
    EXPECT_EQ(desktop.shownBanner(), std::nullopt);
}

TEST_F(DesktopAdsTest, BannerHeightFollowsTheScreen) {
    DesktopAds& desktop = make(Mode::Finish);
    host.setScreenSize({400, 300});
    // The height follows the screen, not the width asked for: a screen 500 high gives 75, which is
    // 15 percent, while one 300 high gives 50, more than the 45 that share would be.
    EXPECT_EQ(desktop.anchoredAdaptiveBannerSize(Ads::fullWidth), (AdSize{400, 50}));
    host.setScreenSize({1280, 500});
    EXPECT_EQ(desktop.anchoredAdaptiveBannerSize(320), (AdSize{320, 75}));
}

TEST_F(DesktopAdsTest, InterstitialCoversTheScreenUntilClosed) {
    DesktopAds& desktop = make(Mode::Finish);
    const InterstitialHandle interstitial = desktop.createInterstitial("inter-id");
    int closed = 0;
    // Asks for the next ad from inside the closed callback, so loading must work while a close is
    // still being handled.
    desktop.addInterstitialClosedHandler(interstitial, [&] {
        ++closed;
        desktop.loadInterstitial(interstitial, request);
    });
    desktop.loadInterstitial(interstitial, request);

    // Showing too early is ignored and not remembered: nothing appears later until it is asked for
    // again.
    desktop.showInterstitial(interstitial);
    EXPECT_FALSE(desktop.interstitialShown()) << "not loaded yet";
    desktop.update(load);
    ASSERT_TRUE(desktop.isInterstitialLoaded(interstitial));
    desktop.showInterstitial(interstitial);
    EXPECT_TRUE(desktop.interstitialShown());
    EXPECT_FALSE(desktop.isInterstitialLoaded(interstitial)) << "a shown interstitial is used up";

    desktop.update(60.0);
    EXPECT_TRUE(desktop.interstitialShown()) << "only the close button ends it";
    EXPECT_EQ(closed, 0);
    EXPECT_TRUE(desktop.closeInterstitial());
    EXPECT_FALSE(desktop.interstitialShown());
    EXPECT_EQ(closed, 1);
    // With nothing on screen, closing reports false.
    EXPECT_FALSE(desktop.closeInterstitial());

    desktop.update(load);
    EXPECT_TRUE(desktop.isInterstitialLoaded(interstitial)) << "reloaded by the closed handler";
    EXPECT_TRUE(log.contains("Ads: interstitial shown"));
    EXPECT_TRUE(log.contains("Ads: interstitial closed"));
}

TEST_F(DesktopAdsTest, VideoEndsAsTheModeAndThePressesSay) {
    enum class Press { None, Skip };
    struct Case {
        Mode mode;
        Press press;
        VideoAdResult result;
    };
    const Case cases[] = {
        {Mode::Finish, Press::None, VideoAdResult::Finished},
        {Mode::Finish, Press::Skip, VideoAdResult::Skipped},
        {Mode::Skip, Press::None, VideoAdResult::Skipped},
        {Mode::Skip, Press::Skip, VideoAdResult::Skipped},
    };
    for (const Case& c : cases) {
        // The results outlive the ads object, so the previous case's entry has to go first.
        results.clear();
        DesktopAds& desktop = withVideoLoaded(c.mode);
        ASSERT_TRUE(desktop.isRewardedVideoReady("rewardedVideo"));
        showVideo();
        EXPECT_EQ(desktop.videoSecondsLeft(), DesktopAds::videoSeconds);
        // The updates add up to the full 5 seconds: 1.0, then 3.99, then 0.01. Splitting them
        // shows that the result comes at the end and not before.
        desktop.update(1.0);
        EXPECT_EQ(desktop.videoSecondsLeft(), 4.0);
        if (c.press == Press::Skip) {
            EXPECT_TRUE(desktop.skipVideo());
        } else {
            desktop.update(3.99);
            EXPECT_TRUE(results.empty()) << "the countdown has not run out yet";
            desktop.update(0.01);
        }
        // The mode sets the result of a countdown that runs out, but pressing skip gives Skipped
        // in both modes.
        EXPECT_EQ(results, (std::vector<VideoAdResult>{c.result}));
        EXPECT_EQ(desktop.videoSecondsLeft(), std::nullopt);
        EXPECT_FALSE(desktop.skipVideo());
    }
}

TEST_F(DesktopAdsTest, TheNextVideoLoadsAfterOneEnds) {
    DesktopAds& desktop = withVideoLoaded(Mode::Finish);
    showVideo();
    EXPECT_FALSE(desktop.isRewardedVideoReady("rewardedVideo")) << "the one on screen";
    // Skipping is simply the quickest way to end the video; the next one then needs the whole
    // loading time again.
    desktop.skipVideo();
    EXPECT_FALSE(desktop.isRewardedVideoReady("rewardedVideo"));
    desktop.update(load);
    EXPECT_TRUE(desktop.isRewardedVideoReady("rewardedVideo"));
}

TEST_F(DesktopAdsTest, AVideoThatCannotPlayFailsOnTheNextUpdate) {
    struct Case {
        const char* why;
        Mode mode;
        // Says whether the loading time was waited out, not whether a video arrived: with no fill
        // it is true and still nothing is ready.
        bool loaded;
    };
    const Case cases[] = {
        {"fail mode", Mode::Fail, true},
        {"not loaded yet", Mode::Finish, false},
        {"no fill", Mode::NoFill, true},
    };
    for (const Case& c : cases) {
        results.clear();
        DesktopAds& desktop = c.loaded ? withVideoLoaded(c.mode) : make(c.mode);
        // In fail mode the video loads and reports ready; it fails only when it is shown.
        EXPECT_EQ(desktop.isRewardedVideoReady("rewardedVideo"), c.mode == Mode::Fail) << c.why;
        showVideo();
        EXPECT_TRUE(results.empty()) << c.why << ": never inside the call that asked";
        EXPECT_EQ(desktop.videoSecondsLeft(), std::nullopt) << c.why;
        // An update of no time at all is enough to deliver the failure, so it does not depend on a
        // delay.
        desktop.update(0.0);
        EXPECT_EQ(results, (std::vector<VideoAdResult>{VideoAdResult::Failed})) << c.why;
    }
    // The log is shared by all the cases, so this proves that at least one of them wrote the line.
    EXPECT_TRUE(log.contains("Ads: rewarded video \"rewardedVideo\" Failed"));
}

TEST_F(DesktopAdsTest, AVideoOverAnInterstitialFails) {
    DesktopAds& desktop = withVideoLoaded(Mode::Finish);
    const InterstitialHandle interstitial = desktop.createInterstitial("inter-id");
    desktop.loadInterstitial(interstitial, request);
    desktop.update(load);
    desktop.showInterstitial(interstitial);

    // The video itself is ready here, so the interstitial on screen is the only reason left for it
    // to fail.
    showVideo();
    desktop.update(0.0);
    EXPECT_EQ(results, (std::vector<VideoAdResult>{VideoAdResult::Failed}));
    EXPECT_TRUE(desktop.interstitialShown());
}

TEST_F(DesktopAdsTest, NoFillNeverLoadsAnything) {
    DesktopAds& desktop = make(Mode::NoFill);
    desktop.initializeRewardedVideo("1234567", false);
    const BannerHandle banner = desktop.createBanner("banner-id", {1280, 90}, AdPosition::Bottom);
    desktop.loadBanner(banner, request);
    const InterstitialHandle interstitial = desktop.createInterstitial("inter-id");
    desktop.loadInterstitial(interstitial, request);

    // Far longer than the loading time, so a slow load cannot be mistaken for none.
    desktop.update(600.0);
    EXPECT_EQ(desktop.shownBanner(), std::nullopt);
    EXPECT_FALSE(desktop.isInterstitialLoaded(interstitial));
    EXPECT_FALSE(desktop.isRewardedVideoReady("rewardedVideo"));
}

TEST_F(DesktopAdsTest, MobileAdsReportTheirStartOnceAfterTheDelay) {
    DesktopAds& desktop = make(Mode::Finish);
    int completions = 0;
    desktop.initializeMobileAds([&] { ++completions; });
    // Starting the adapter adds no completion of its own to the count.
    desktop.initializeMediationAdapter();
    EXPECT_EQ(completions, 0);
    desktop.update(load);
    // A second full delay would expose a callback that repeats.
    desktop.update(load);
    EXPECT_EQ(completions, 1);
}

}  // namespace
}  // namespace zarvolt::platform
