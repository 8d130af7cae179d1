/*
 * Runs a rewarded video and an interstitial through the fake ad service, with the test deciding
 * how loads and videos end. Results and close events come back through callbacks, which the tests
 * collect and compare.
 */
#include "platform/fake/fake_ads.h"

#include <gtest/gtest.h>

#include <vector>

namespace zarvolt::platform {
namespace {

TEST(FakeAds, RewardedVideoEndsWithTheScriptedResultOrWhenTheTestSaysSo) {
    FakeAds ads;
    std::vector<VideoAdResult> results;
    const auto show = [&] {
        ads.showRewardedVideo("rewardedVideo",
                              {[&](VideoAdResult result) { results.push_back(result); }});
    };

    show();  // not ready
    ads.setVideoReady("rewardedVideo", true);
    ads.scriptVideoResult(VideoAdResult::Skipped);
    show();
    show();  // nothing scripted: stays on screen
    // Skipped was used up by the second show, so the third waits here until endVideo finishes it.
    // The second endVideo finds nothing on screen, returns false and adds no result.
    EXPECT_TRUE(ads.videoShowing());
    EXPECT_TRUE(ads.endVideo(VideoAdResult::Finished));
    EXPECT_FALSE(ads.endVideo(VideoAdResult::Finished));

    EXPECT_EQ(results, (std::vector{VideoAdResult::Failed, VideoAdResult::Skipped,
                                    VideoAdResult::Finished}));
}

TEST(FakeAds, AShownInterstitialIsUsedUpAndItsCloseRaisesTheEvent) {
    FakeAds ads;
    const InterstitialHandle interstitial = ads.createInterstitial("inter-id");
    int closed = 0;
    ads.addInterstitialClosedHandler(interstitial, [&] { ++closed; });
    const AdRequest request =
        AdRequestBuilder().addTestDevice(AdRequestBuilder::simulatorTestDevice).build();

    ads.setInterstitialLoadsSucceed(false);
    ads.loadInterstitial(interstitial, request);
    EXPECT_FALSE(ads.isInterstitialLoaded(interstitial));
    // After a failed load there is nothing to show, so nothing can be closed, and this attempt
    // stays out of the closed and shown counts checked below.
    ads.showInterstitial(interstitial);
    EXPECT_FALSE(ads.closeInterstitial());

    ads.setInterstitialLoadsSucceed(true);
    ads.loadInterstitial(interstitial, request);
    ads.showInterstitial(interstitial);
    EXPECT_FALSE(ads.isInterstitialLoaded(interstitial));
    EXPECT_TRUE(ads.closeInterstitial());

    EXPECT_EQ(closed, 1);
    EXPECT_EQ(ads.interstitial(interstitial).shown, 1);
    EXPECT_EQ(ads.calls().list()[2], "loadInterstitial(1, [\"SIMULATOR\"])");
}

}  // namespace
}  // namespace zarvolt::platform
