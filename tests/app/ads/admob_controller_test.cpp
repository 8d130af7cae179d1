/*
 * Drives the ad controller against a fake ad service that records its calls, then compares that
 * record, the fake's banner and interstitial state and the controller's public fields. A test adds
 * the controller, gives it ids and runs one frame, and that frame is when start-up creates the
 * banner and the interstitial. After a show the interstitial stays used up until the test closes
 * it by hand, which makes the controller load the next one. Settings of the fake that affect the
 * first load therefore have to be made before the first frame.
 */
#include "app/ads/admob_controller.h"

#include <functional>
#include <string>
#include <vector>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "engine/core/ref.h"
#include "tests/support/engine_harness.h"

namespace zarvolt::app {
namespace {

using platform::FakeAds;
using ::testing::ElementsAre;

constexpr const char* kDeviceA = "0123456789ABCDEF0123456789ABCDEF";
constexpr const char* kDeviceB = "FEDCBA9876543210FEDCBA9876543210";
constexpr const char* kDeviceC = "00000000000000000000000000000ABC";

struct AdmobControllerTest : ::testing::Test {
    test::EngineHarness h;
    FakeAds& ads = h.ads();

    // Has to come before the first frame, as start-up hands these ids to the ad service.
    static void configure(AdmobController& controller) {
        controller.bannerId = "banner-unit";
        controller.interId = "inter-unit";
        controller.vexorId = "game-7";
        controller.testDeviceIds = {kDeviceA, kDeviceB, kDeviceC};
    }

    // A configured controller through its start-up.
    AdmobController& started() {
        // The single frame runs start-up, so the controller returned already holds its banner and
        // interstitial handles.
        auto& controller = h.add<AdmobController>("Ads");
        configure(controller);
        h.frames(1);
        return controller;
    }

    // Looks the interstitial up by the controller's handle, so it is of use only after start-up
    // has created one.
    const FakeAds::Interstitial& shownState(const AdmobController& controller) const {
        return ads.interstitial(controller.interstitial);
    }
};

TEST_F(AdmobControllerTest, StartUpInitialisesBothSdksThenRequestsBannerAndInterstitial) {
    auto& controller = h.add<AdmobController>("Ads");
    configure(controller);
    EXPECT_TRUE(ads.calls().empty()) << "nothing happens before the first frame";
    EXPECT_EQ(AdmobController::Instance(h.engine()), nullptr);

    h.frames(1);

    // The list both load calls carry: "SIMULATOR" comes first, then the configured devices in
    // their order.
    const std::string devices = std::string("[\"SIMULATOR\", \"") + kDeviceA + "\", \"" + kDeviceB +
                                "\", \"" + kDeviceC + "\"]";
    // The order is checked as well as the calls. The banner gets handle 1 and the interstitial
    // handle 2, and the closed handler is added once the first load has been asked for.
    EXPECT_THAT(
        ads.calls().list(),
        ElementsAre("initializeRewardedVideo(\"game-7\", false)", "initializeMobileAds()",
                    "initializeMediationAdapter()", "anchoredAdaptiveBannerSize(-1)",
                    "createBanner(\"banner-unit\", 1280, 100, Bottom)",
                    "loadBanner(1, " + devices + ")", "createInterstitial(\"inter-unit\")",
                    "loadInterstitial(2, " + devices + ")", "addInterstitialClosedHandler(2)"));
    EXPECT_EQ(AdmobController::Instance(h.engine()), &controller);
    EXPECT_TRUE(controller.inited);
    EXPECT_TRUE(controller.isEnabled);
    EXPECT_EQ(controller.requestInterstitial, ads.interstitial(controller.interstitial).loads[0]);
    // Start-up moves the object into the kept scene, which is how it outlives the scene it was
    // created in.
    EXPECT_EQ(controller.object().scene(), &h.engine().scenes().keptScene());
    EXPECT_TRUE(ads.completeMobileAdsInitialization()) << "the completion callback does nothing";
}

TEST_F(AdmobControllerTest, ASecondControllerInALaterSceneDestroysItsOwnObject) {
    engine::SceneManager& scenes = h.engine().scenes();
    engine::Ref<engine::Object> second;
    // Both scenes build the same object, and each build overwrites `second`, so after the second
    // load it refers to the newcomer.
    for (int i = 0; i < 2; ++i) {
        scenes.addScene("scene" + std::to_string(i), [&](engine::Scene& scene) {
            engine::Object& object = scene.createObject("Ads");
            configure(object.addComponent<AdmobController>());
            second = object;
            return true;
        });
    }
    ASSERT_TRUE(scenes.loadSceneNow(0));
    h.frames(1);
    AdmobController* first = AdmobController::Instance(h.engine());
    ASSERT_NE(first, nullptr);
    // A mark on the first controller: a replacement or a reset would not still read 3 after the
    // scene change.
    first->loadingsCount = 3;
    const platform::BannerHandle banner = first->bannerView;

    scenes.loadScene(1);
    h.frames(2);

    EXPECT_FALSE(second.alive());
    EXPECT_EQ(AdmobController::Instance(h.engine()), first);
    EXPECT_EQ(first->loadingsCount, 3);
    EXPECT_FALSE(ads.banner(banner).hidden);
    // The counts stay at one because the newcomer goes away without starting the SDKs or creating
    // a banner of its own.
    EXPECT_EQ(ads.calls().countOf("initializeRewardedVideo"), 1);
    EXPECT_EQ(ads.calls().countOf("createBanner"), 1);
}

TEST_F(AdmobControllerTest, EverySecondCountedChangeShowsTheInterstitialWhichReloadsOnClose) {
    AdmobController& controller = started();
    std::vector<int> shownAfterEachChange;
    // The count is read before the close, so it tells what this change alone did. Changes 2, 4 and
    // 6 show the interstitial, giving 0, 1, 1, 2, 2, 3. The closes after changes 1, 3 and 5 find
    // nothing on show and cause no load, so the total is one load at start-up plus three, not plus
    // six.
    for (int change = 1; change <= 6; ++change) {
        controller.SceneLoading();
        shownAfterEachChange.push_back(shownState(controller).shown);
        ads.closeInterstitial();
    }
    EXPECT_THAT(shownAfterEachChange, ElementsAre(0, 1, 1, 2, 2, 3));
    EXPECT_EQ(controller.loadingsCount, 6);
    const auto& loads = shownState(controller).loads;
    ASSERT_EQ(loads.size(), 4u) << "the first load and one after each close";
    EXPECT_EQ(loads.back(), controller.requestInterstitial);
}

TEST_F(AdmobControllerTest, AnInterstitialThatFailedToLoadIsNotShownNorAskedForAtEvenCounts) {
    // Set before start-up, because the only load of this test happens in that first frame.
    ads.setInterstitialLoadsSucceed(false);
    AdmobController& controller = started();
    std::vector<int> loadedQuestions;
    for (int change = 1; change <= 4; ++change) {
        controller.SceneLoading();
        loadedQuestions.push_back(ads.calls().countOf("isInterstitialLoaded"));
    }
    // The controller asks whether the interstitial is loaded only at changes 2 and 4; at odd
    // counts it does not get as far as the question.
    EXPECT_THAT(loadedQuestions, ElementsAre(0, 1, 1, 2));
    EXPECT_EQ(ads.calls().countOf("showInterstitial"), 0);
    EXPECT_EQ(shownState(controller).loads.size(), 1u) << "a failed load is not retried";
}

TEST_F(AdmobControllerTest, ShowWithATimeWaitsThatLongOnGameTime) {
    AdmobController& controller = started();
    controller.Show(0.5);
    // 0.45 seconds fall short of the 0.5 asked for; the next 0.05 bring the total to 0.5, when the
    // show is due.
    h.advance(0.45);
    EXPECT_EQ(shownState(controller).shown, 0);
    h.advance(0.05);
    EXPECT_EQ(shownState(controller).shown, 1);
}

TEST_F(AdmobControllerTest, ShowNowSkipsAnInterstitialThatIsNotLoaded) {
    AdmobController& controller = started();
    // A time of zero shows within the call itself: no frame runs between it and the check.
    controller.Show(0);
    EXPECT_EQ(shownState(controller).shown, 1);
    EXPECT_FALSE(controller.IsLoaded()) << "a shown interstitial is used up until it reloads";
    controller.Show(0);
    EXPECT_EQ(shownState(controller).shown, 1);
    // The close starts a reload that the fake finishes at once, so the interstitial counts as
    // loaded again without a frame.
    ads.closeInterstitial();
    EXPECT_TRUE(controller.IsLoaded());
}

// Each way of switching ads off: afterwards the banner is hidden, nothing is shown, a closed
// interstitial is not reloaded, and IsLoaded reports true.
struct SwitchOff {
    const char* name;
    std::function<void(AdmobController&)> apply;
};

TEST_F(AdmobControllerTest, AdsSwitchedOffStayOffForTheRun) {
    // The controller has been through start-up by the time one of these is applied, so even
    // Init(true) switches ads off rather than on.
    const SwitchOff ways[] = {
        {"RemoveAds", [](AdmobController& c) { c.RemoveAds(); }},
        {"Init(false)", [](AdmobController& c) { c.Init(false); }},
        {"Init(true) once inited", [](AdmobController& c) { c.Init(true); }},
    };
    for (const SwitchOff& way : ways) {
        SCOPED_TRACE(way.name);
        // A harness for each way, since switching off lasts for the whole run and would carry over
        // into the next case.
        test::EngineHarness run;
        auto& controller = run.add<AdmobController>("Ads");
        configure(controller);
        run.frames(1);
        // Leaves an interstitial open at the moment of switching off, so that the close below can
        // tell whether it still triggers a reload.
        controller.Show(0);

        way.apply(controller);
        run.ads().closeInterstitial();
        controller.Show(0);
        // Two changes bring the count to 2, the even number at which a controller with ads on
        // would try to show.
        controller.SceneLoading();
        controller.SceneLoading();

        EXPECT_FALSE(controller.isEnabled);
        EXPECT_TRUE(run.ads().banner(controller.bannerView).hidden);
        const auto& interstitial = run.ads().interstitial(controller.interstitial);
        EXPECT_EQ(interstitial.shown, 1) << "only the show before switching off";
        EXPECT_EQ(interstitial.loads.size(), 1u) << "the close did not reload";
        // The interstitial was used up and not reloaded, so this answer comes from ads being off
        // and not from the fake.
        EXPECT_TRUE(controller.IsLoaded());
        EXPECT_EQ(controller.loadingsCount, 2) << "the cadence still counts";
    }
}

// A wait that began while ads were on used to end in an interstitial after RemoveAds, although ads
// are meant to stay off for the rest of the run once removed.
TEST_F(AdmobControllerTest, AShowStillWaitingWhenAdsAreRemovedShowsNothing) {
    AdmobController& controller = started();
    controller.Show(0.2);
    controller.RemoveAds();
    // Runs past the end of the 0.2 second wait that was begun while ads were on.
    h.advance(0.3);
    // The interstitial was ready throughout, so the missing show is due to the removal and not to
    // a lack of anything to show.
    EXPECT_TRUE(ads.interstitial(controller.interstitial).loaded);
    EXPECT_EQ(shownState(controller).shown, 0);
}

TEST_F(AdmobControllerTest, IsLoadedFollowsTheInterstitialWhileAdsAreOn) {
    AdmobController& controller = h.add<AdmobController>("Ads");
    EXPECT_FALSE(controller.IsLoaded()) << "no interstitial before the start-up";
    ads.setInterstitialLoadsSucceed(false);
    h.frames(1);
    EXPECT_FALSE(controller.IsLoaded());
}

}  // namespace
}  // namespace zarvolt::app
