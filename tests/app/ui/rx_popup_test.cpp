/*
 * Drives the popup that offers a rewarded video: its captions, its buttons, and what a video's
 * result does to the coin count or a locked item. Tests open it directly with init, or through
 * btnShowAds and btnChoose, which also subscribe to the result; yes then starts the video, whose
 * end is pushed through getResult. The video ends either by endVideo or by a result scripted
 * beforehand. The store outlives a start() while the scene does not, so tests can start again over
 * the same saved values.
 */
#include "app/ui/rx_popup.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <limits>

#include "app/core/game.h"
#include "app/ui/ui.h"
#include "tests/support/main_scene_run.h"

namespace zarvolt::app {
namespace {

using platform::DeviceLanguage;
using platform::FakeToasts;
using platform::VideoAdResult;
using test::MainSceneRun;
using ::testing::ElementsAre;
using ::testing::IsEmpty;

class RxPopupTest : public test::MainSceneTest {
protected:
    void SetUp() override { start(); }

    // These go through run on each call instead of keeping references, because a test may call
    // start() again and get a new scene.
    RxPopup& popup() { return *run->popup; }
    UI& ui() { return *run->ui; }
    platform::FakeAds& ads() { return run->h.ads(); }
    bool popupShown() { return popup().object().activeSelf(); }
    void videoReady() { ads().setVideoReady(RxPopup::placement, true); }
};

TEST_F(RxPopupTest, OpeningOnARussianDeviceSetsTheCaptionsAndTheQuestion) {
    // {4, sceneCaption} means four copies of the caption the scene starts with: outside Russian,
    // init leaves the texts as they were, Ukrainian included.
    const std::pair<DeviceLanguage, std::vector<std::string>> cases[] = {
        {DeviceLanguage::Russian,
         {"ДА", "НЕТ", "ДА", "Открыть новый элемент за просмотр рекламы?"}},
        {DeviceLanguage::English, {4, MainSceneRun::sceneCaption}},
        {DeviceLanguage::Ukrainian, {4, MainSceneRun::sceneCaption}},
    };
    for (const auto& [language, texts] : cases) {
        start({.language = language});
        // Set to true first, so that reading false after init shows that init cleared it.
        popup().isPressedOk2Btn.set(true);
        popup().init(0, 30);
        EXPECT_TRUE(popupShown());
        EXPECT_FALSE(popup().isPressedOk2Btn.value());
        EXPECT_EQ((std::vector<std::string>{popup().yesText->text, popup().noText->text,
                                            popup().yesText2->text, popup().messageText->text}),
                  texts)
            << platform::englishName(language);
        EXPECT_TRUE(popup().messageText->object().activeSelf());
        EXPECT_FALSE(popup().message2Text->object().activeSelf());
        EXPECT_FALSE(popup().okBtn2->object().activeSelf());
    }
}

TEST_F(RxPopupTest, OpeningWithANonZeroNumberStopsAfterTheCaptions) {
    start({.language = DeviceLanguage::Russian});
    // Switched on by hand: an opening with 0 ends with this text off, so finding it still on shows
    // that init(1, 0) stopped before that step.
    popup().message2Text->object().setActive(true);
    popup().init(1, 0);
    EXPECT_EQ(popup().yesText->text, "ДА");
    EXPECT_EQ(popup().messageText->text, MainSceneRun::sceneCaption);
    EXPECT_TRUE(popup().message2Text->object().activeSelf());
}

TEST_F(RxPopupTest, YesWithAVideoReadyShowsItUnderTheOpenPopupAndPushesItsResult) {
    videoReady();
    std::vector<VideoAdResult> results;
    popup().getResult.subscribe([&](VideoAdResult result) { results.push_back(result); });
    popup().init(0, 0);
    popup().OnOkPopupButton();
    EXPECT_TRUE(ads().videoShowing());
    EXPECT_TRUE(popupShown());
    EXPECT_EQ(run->clicks(), 1);
    // No frame runs between this call and the check, so the result has to reach subscribers within
    // endVideo itself.
    ads().endVideo(VideoAdResult::Skipped);
    EXPECT_THAT(results, ElementsAre(VideoAdResult::Skipped));
}

TEST_F(RxPopupTest, YesWithNoVideoReadyClosesThePopupWithAToastInTheDeviceLanguage) {
    const std::pair<DeviceLanguage, const char*> cases[] = {
        {DeviceLanguage::English, "Failed to load the video. Check internet connection"},
        {DeviceLanguage::Russian, "Не удалось загрузить видео. Проверьте соединение с интернетом"},
    };
    for (const auto& [language, toast] : cases) {
        start({.language = language});
        popup().init(0, 0);
        popup().OnOkPopupButton();
        EXPECT_FALSE(popupShown());
        EXPECT_THAT(run->h.toasts().toasts(), ElementsAre(FakeToasts::Toast{toast, 1}));
        // Zero calls show that readiness is asked before the video is requested, rather than the
        // toast following a failed attempt.
        EXPECT_EQ(ads().calls().countOf("showRewardedVideo"), 0);
    }
}

TEST_F(RxPopupTest, NoClosesThePopupWithAClickAndOk2OnlySetsItsFlag) {
    popup().init(0, 0);
    popup().OnOk2PopupButton();
    EXPECT_TRUE(popup().isPressedOk2Btn.value());
    EXPECT_TRUE(popupShown());
    popup().OnClosePopupButton();
    EXPECT_FALSE(popupShown());
    // Two buttons were pressed but one click is counted: Ok2 makes none.
    EXPECT_EQ(run->clicks(), 1);
}

TEST_F(RxPopupTest, TheCoinOfferAddsExactly300ForAFinishedVideoOnly) {
    const std::pair<VideoAdResult, int> cases[] = {
        {VideoAdResult::Finished, 300}, {VideoAdResult::Skipped, 0}, {VideoAdResult::Failed, 0}};
    for (const auto& [result, added] : cases) {
        // Preset on every pass, since the finished video leaves 345 in the store, and before
        // start(), which restores the count from it. The skipped and failed cases must then still
        // read 45.
        store.preset("coin", 45);
        start();
        videoReady();
        // With a scripted result the video ends inside OnOkPopupButton, so the popup is already
        // closed and the coins are added when that call returns.
        ads().scriptVideoResult(result);
        ui().btnShowAds();
        EXPECT_TRUE(popupShown());
        popup().OnOkPopupButton();
        EXPECT_FALSE(popupShown());
        const std::string coins = std::to_string(45 + added);
        EXPECT_EQ(ui().coin1Text->text, coins);
        EXPECT_EQ(ui().coin2Text->text, coins);
        EXPECT_EQ(store.stored("coin"), platform::FakePreferenceStore::Value(45 + added));
    }
}

TEST_F(RxPopupTest, TheCoinRewardStopsAtTheTopOfTheCoinCount) {
    // One below the top: adding 300 to 2147483646 would overflow a 32-bit count, so the reward
    // must stop at 2147483647, a gain of 1.
    store.preset("coin", std::numeric_limits<std::int32_t>::max() - 1);
    start();
    videoReady();
    ads().scriptVideoResult(VideoAdResult::Finished);
    ui().btnShowAds();
    popup().OnOkPopupButton();
    EXPECT_EQ(run->game->COIN.value(), std::numeric_limits<std::int32_t>::max());
    EXPECT_EQ(ui().coin1Text->text, "2147483647");
}

TEST_F(RxPopupTest, OnlyTheFirstResultAfterOpeningCountsAndReopeningDropsAPendingOne) {
    videoReady();
    ui().btnShowAds();
    popup().OnClosePopupButton();
    ui().btnShowAds();
    popup().OnOkPopupButton();
    // One result after two openings: if the subscription from the first btnShowAds were still
    // alive, the coins would be added twice and the count would be 600.
    ads().endVideo(VideoAdResult::Finished);
    EXPECT_EQ(run->game->COIN.value(), 300) << "the first opening's subscription was dropped";

    popup().getResult.push(VideoAdResult::Finished);
    EXPECT_EQ(run->game->COIN.value(), 300) << "a later result finds no subscriber";
}

TEST_F(RxPopupTest, AFinishedVideoOpensTheLockedItemForGood) {
    videoReady();
    ads().scriptVideoResult(VideoAdResult::Finished);
    ui().btnChoose(2);
    EXPECT_TRUE(popupShown());
    popup().OnOkPopupButton();

    EXPECT_FALSE(popupShown());
    EXPECT_EQ(store.stored("item2"), platform::FakePreferenceStore::Value(1));
    EXPECT_THAT(run->game->openItemList, ElementsAre(true, false, true, false));
    // The marks are the inverse of openItemList: items 1 and 3 are still locked and keep theirs.
    EXPECT_THAT(run->lockMarksShown(), ElementsAre(false, true, false, true));
    EXPECT_THAT(run->weaponsShown(), ElementsAre(false, false, false, false))
        << "the next press of the item starts it";

    // A second start over the same store has to rebuild the open item from the saved "item2"
    // alone.
    start();
    EXPECT_THAT(run->game->openItemList, ElementsAre(true, false, true, false));
    EXPECT_THAT(run->lockMarksShown(), ElementsAre(false, true, false, true));
}

TEST_F(RxPopupTest, ASkippedFailedOrMissingVideoLeavesTheItemLocked) {
    for (const VideoAdResult result : {VideoAdResult::Skipped, VideoAdResult::Failed}) {
        start();
        videoReady();
        ads().scriptVideoResult(result);
        ui().btnChoose(1);
        popup().OnOkPopupButton();
        EXPECT_FALSE(popupShown());
        EXPECT_FALSE(run->game->openItemList[1]);
    }
    // No video is made ready in this run, so pressing yes ends in the toast instead of a result.
    start();
    ui().btnChoose(1);
    popup().OnOkPopupButton();
    EXPECT_EQ(run->h.toasts().toasts().size(), 1u);
    EXPECT_FALSE(run->game->openItemList[1]);
    // The store is shared by all three runs, so the absent key covers the skipped and failed
    // videos as well.
    EXPECT_FALSE(store.stored("item1").has_value());
}

TEST_F(RxPopupTest, AfterClosingThePopupOnlyTheNextLockedItemChosenCanBeOpened) {
    videoReady();
    ui().btnChoose(1);
    popup().OnClosePopupButton();
    ui().btnChoose(3);
    popup().OnOkPopupButton();
    // Item 1's subscription has to be gone by now, or this single result would open items 1 and 3
    // together.
    ads().endVideo(VideoAdResult::Finished);
    EXPECT_THAT(run->game->openItemList, ElementsAre(true, false, false, true));
    EXPECT_FALSE(store.stored("item1").has_value());
}

TEST_F(RxPopupTest, AVideoEndingAfterThePopupWentAwayIsDropped) {
    videoReady();
    ui().btnShowAds();
    popup().OnOkPopupButton();
    // The popup is destroyed while its video is still showing. The result that follows must
    // neither add the 300 coins nor leave a line in the log.
    run->h.engine().destroy(popup().object());
    run->h.frames(1);
    EXPECT_TRUE(ads().endVideo(VideoAdResult::Finished));
    EXPECT_EQ(run->game->COIN.value(), 0);
    EXPECT_THAT(run->h.log().lines(), IsEmpty());
}

}  // namespace
}  // namespace zarvolt::app
