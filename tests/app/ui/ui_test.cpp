/*
 * Exercises the main scene's screen controller: coin texts, lock marks, captions, panel changes,
 * paging, the back key, and choosing an item together with the fire controller. Tests mostly call
 * a button's method, advance the scene's time so that fades and slides can finish, and then read
 * which panels, camera and weapons are active. A screen change also switches the camera and raises
 * the ad controller's loadingsCount, so the expected counts follow from how many changes a test
 * has made.
 */
#include "app/ui/ui.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "app/core/game.h"
#include "app/weapons/fire_mode.h"
#include "app/weapons/weapon.h"
#include "tests/support/fire_scene.h"
#include "tests/support/main_scene_run.h"

namespace zarvolt::app {
namespace {

using platform::DeviceLanguage;
using test::MainSceneRun;
using ::testing::ElementsAre;
using CoinTexts = std::pair<std::string, std::string>;

class UITest : public test::MainSceneTest {
protected:
    UI& ui() { return *run->ui; }
    CoinTexts coinTexts() { return {ui().coin1Text->text, ui().coin2Text->text}; }
};

TEST_F(UITest, BothCoinTextsShowTheRestoredCountAndEveryChangeInDecimal) {
    // The preset has to come before start(), which restores the count that both texts then show.
    store.preset("coin", 12);
    start();
    EXPECT_EQ(coinTexts(), CoinTexts("12", "12"));

    const std::pair<int, const char*> cases[] = {{13, "13"}, {1234567, "1234567"}, {-5, "-5"}};
    for (const auto& [coin, text] : cases) {
        run->game->COIN.set(coin);
        EXPECT_EQ(coinTexts(), CoinTexts(text, text));
    }
}

TEST_F(UITest, ShowChooseHidesTheLockMarkOfAnItemOpenedSinceStartUp) {
    start();
    // Item 0 is open from the start, so it alone has no lock mark.
    EXPECT_THAT(run->lockMarksShown(), ElementsAre(false, true, true, true));

    run->game->openItemList[2] = true;
    ui().showChoose();
    EXPECT_THAT(run->lockMarksShown(), ElementsAre(false, true, false, true));
}

TEST_F(UITest, TheMenuCaptionsAreRussianOnARussianDeviceOnly) {
    // {3, sceneCaption} means three copies of the caption the scene starts with, so these
    // languages leave the menu texts untouched.
    const std::pair<DeviceLanguage, std::vector<std::string>> cases[] = {
        {DeviceLanguage::Russian, {"Политика Конфиденциальности", "ИГРАТЬ", "ДРУГИЕ ИГРЫ"}},
        {DeviceLanguage::Ukrainian, {3, MainSceneRun::sceneCaption}},
        {DeviceLanguage::English, {3, MainSceneRun::sceneCaption}},
        {DeviceLanguage::Unknown, {3, MainSceneRun::sceneCaption}},
    };
    for (const auto& [language, captions] : cases) {
        start({.language = language});
        EXPECT_EQ((std::vector<std::string>{ui().policyText->text, ui().playText->text,
                                            ui().moreGamesText->text}),
                  captions)
            << platform::englishName(language);
    }
}

TEST_F(UITest, TheCoinDisplayEndsWithTheScreenController) {
    start();
    // Kept separately because the controller is about to be destroyed while the text lives on. The
    // text must stay at "0" when the count becomes 9, which shows that the controller's
    // subscription ended with it.
    const engine::Ref<engine::Text> coin1Text = ui().coin1Text;
    run->h.engine().destroy(ui());
    run->h.frames(1);
    run->game->COIN.set(9);
    EXPECT_EQ(coin1Text->text, "0");
}

// The screens as a user meets them: after start-up and the first frame, in which the ad
// controller starts and loads its interstitial.
class ScreenFlowTest : public UITest {
protected:
    void SetUp() override {
        start();
        run->h.frames(1);
    }

    test::EngineHarness& h() { return run->h; }
    // Which panels' objects are active: menu, chooser, game screen.
    std::vector<bool> screens() {
        return {ui().menuCanvasGroup->object().activeSelf(),
                ui().chooseCanvasGroup->object().activeSelf(),
                ui().gameCanvasGroup->object().activeSelf()};
    }
    // The key is released and a frame run as well, so that the next call is a new press and not
    // the same key still held.
    void pressBack() {
        h().engine().input().feedBackKey(true);
        h().frames(1);
        h().engine().input().feedBackKey(false);
        h().frames(1);
    }
    int interstitialsShown() { return h().ads().interstitial(run->ads->interstitial).shown; }
};

TEST_F(ScreenFlowTest, ACrossFadeShowsTheNewPanelAndHidesTheOldOneWhenItsFadeEnds) {
    ui().btnPlay();
    EXPECT_EQ(run->clicks(), 1);
    EXPECT_THAT(screens(), ElementsAre(true, true, false));
    EXPECT_EQ(ui().chooseCanvasGroup->alpha(), 0.0f);

    h().advance(0.1);
    EXPECT_THAT(screens(), ElementsAre(true, true, false)) << "both are shown during the fade";
    // The old panel fades out faster than the new one fades in: at 0.15 s it is hidden with alpha
    // 0 while the new one is still below 1, which it reaches by 0.3 s.
    h().advance(0.05);
    EXPECT_THAT(screens(), ElementsAre(false, true, false));
    EXPECT_EQ(ui().menuCanvasGroup->alpha(), 0.0f);
    EXPECT_LT(ui().chooseCanvasGroup->alpha(), 1.0f);
    h().advance(0.15);
    EXPECT_EQ(ui().chooseCanvasGroup->alpha(), 1.0f);
}

TEST_F(ScreenFlowTest, ASecondChangeDuringAFadeKeepsTheScreenItShows) {
    ui().btnPlay();
    h().advance(0.1);
    // Back is pressed 0.1 s into the fade, with both panels still active. The unfinished first
    // fade must not hide the menu later, so the test waits 0.5 s, longer than a whole fade.
    ui().btnBack2();
    h().advance(0.5);
    EXPECT_THAT(screens(), ElementsAre(true, false, false));
    EXPECT_EQ(ui().menuCanvasGroup->alpha(), 1.0f);
}

TEST_F(ScreenFlowTest, EverySecondScreenChangeAsksForAnInterstitialAndTheBackKeyCounts) {
    std::vector<int> shown;
    ui().btnPlay();
    shown.push_back(interstitialsShown());
    pressBack();
    shown.push_back(interstitialsShown());
    h().ads().closeInterstitial();
    ui().btnPlay();
    shown.push_back(interstitialsShown());
    ui().btnBack2();
    shown.push_back(interstitialsShown());
    // The four changes bring loadingsCount to 1, 2, 3 and 4, and an interstitial is shown at 2 and
    // at 4. The second change came from the back key, so it counts like a button.
    EXPECT_THAT(shown, ElementsAre(0, 1, 1, 2));
    EXPECT_EQ(run->ads->loadingsCount, 4);
}

TEST_F(ScreenFlowTest, ChoosingAnOpenItemShowsTheGameScreenWithTheCameraAndOnlyThatWeapon) {
    ui().btnPlay();
    h().advance(0.3);
    // A different weapon is switched on first, so the check below also proves that choosing item 3
    // turns the others off.
    run->game->weaponList[2]->object().setActive(true);
    run->game->openItemList[3] = true;

    ui().btnChoose(3);
    h().advance(0.3);
    EXPECT_EQ(ui().chooseItem, 3);
    EXPECT_THAT(screens(), ElementsAre(false, false, true));
    EXPECT_TRUE(run->camera->object().activeSelf());
    EXPECT_THAT(run->weaponsShown(), ElementsAre(false, false, false, true));
    EXPECT_EQ(run->ads->loadingsCount, 2);
    EXPECT_EQ(run->clicks(), 2);
}

TEST_F(ScreenFlowTest, ChoosingALockedItemKeepsTheChooserAndTheCountAndOpensThePopup) {
    ui().btnPlay();
    h().advance(0.3);
    ui().btnChoose(1);
    h().advance(0.3);
    // The choice is remembered even though the item is locked.
    EXPECT_EQ(ui().chooseItem, 1);
    EXPECT_THAT(screens(), ElementsAre(false, true, false));
    EXPECT_TRUE(run->popup->object().activeSelf());
    EXPECT_FALSE(run->camera->object().activeSelf());
    EXPECT_THAT(run->weaponsShown(), ElementsAre(false, false, false, false));
    // The one change counted is btnPlay's; opening the popup is not a screen change, though it
    // does click.
    EXPECT_EQ(run->ads->loadingsCount, 1);
    EXPECT_EQ(run->clicks(), 2);
}

TEST_F(ScreenFlowTest, TheCameraIsOnExactlyWhileTheGameScreenIsTheOneShown) {
    const std::pair<std::int32_t, const char*> modes[] = {
        {1, "cross-fade"}, {0, "instant"}, {7, "panels left alone"}};
    for (const auto& [mode, name] : modes) {
        // The first panel is the one to show and the second the one to hide. The camera depends on
        // the panels and not on the mode, so even mode 7, which moves no panel, switches it.
        ui().changeScreen(*ui().gameCanvasGroup, *ui().chooseCanvasGroup, mode);
        EXPECT_TRUE(run->camera->object().activeSelf()) << name;
        ui().changeScreen(*ui().menuCanvasGroup, *ui().gameCanvasGroup, mode);
        EXPECT_FALSE(run->camera->object().activeSelf()) << name;
    }
}

TEST_F(ScreenFlowTest, AnInstantChangeSwitchesThePanelsAtOnceAndOtherModesLeaveThemAlone) {
    ui().changeScreen(*ui().chooseCanvasGroup, *ui().menuCanvasGroup, 0);
    EXPECT_THAT(screens(), ElementsAre(false, true, false));
    EXPECT_EQ(ui().menuCanvasGroup->alpha(), 0.0f);
    EXPECT_EQ(ui().chooseCanvasGroup->alpha(), 1.0f);

    ui().changeScreen(*ui().gameCanvasGroup, *ui().chooseCanvasGroup, 2);
    // Long enough for a cross-fade to have finished, so unchanged panels mean that none was
    // started.
    h().advance(0.5);
    EXPECT_THAT(screens(), ElementsAre(false, true, false));
    EXPECT_EQ(run->ads->loadingsCount, 2) << "both changes counted";
}

TEST_F(ScreenFlowTest, PagesSlideAndSetTheirButtonsAndMarks) {
    struct Turn {
        void (UI::*button)();
        std::int32_t page;
    };
    // The second press in each direction is at the last page on that side, so the page number
    // stays at 1 or at 0.
    const Turn turns[] = {
        {&UI::btnRight, 1}, {&UI::btnRight, 1}, {&UI::btnLeft, 0}, {&UI::btnLeft, 0}};
    for (const Turn& turn : turns) {
        // Halfway between page 0 at x = 0 and page 1 at x = -1280. If no slide were played, the
        // position would stay at -640 and match neither page.
        ui().mainPageRect->transform().setLocalPosition({-640, 0, 0});
        (ui().*turn.button)();
        h().advance(0.3);
        EXPECT_EQ(ui().numGroup, turn.page);
        EXPECT_EQ(ui().mainPageRect->transform().localPosition().x, turn.page * -1280.0f)
            << "the slide is played even when the page stays";
        // Each button is disabled on the page where it has nowhere left to go.
        EXPECT_EQ(ui().leftBtn->interactable, turn.page != 0);
        EXPECT_EQ(ui().rightBtn->interactable, turn.page != 1);
        EXPECT_EQ(ui().dotImageList[0]->sprite, turn.page == 0 ? run->dotOn : run->dotOff);
        EXPECT_EQ(ui().dotImageList[1]->sprite, turn.page == 1 ? run->dotOn : run->dotOff);
    }
    EXPECT_EQ(run->clicks(), 4);
}

TEST_F(ScreenFlowTest, TheBackKeyGoesBackAScreenAndQuitsFromTheMenu) {
    // Instant, so the game screen is up when back is pressed. Back from there leads straight to
    // the menu, not to the chooser.
    ui().changeScreen(*ui().gameCanvasGroup, *ui().menuCanvasGroup, 0);
    pressBack();
    h().advance(0.2);
    EXPECT_THAT(screens(), ElementsAre(true, false, false));
    EXPECT_FALSE(h().host().quitRequested());

    ui().btnPlay();
    h().advance(0.2);
    pressBack();
    h().advance(0.2);
    EXPECT_THAT(screens(), ElementsAre(true, false, false));
    EXPECT_FALSE(h().host().quitRequested());

    // Only now is the menu the screen shown when the key is pressed, so this press quits where the
    // earlier two went back.
    pressBack();
    EXPECT_TRUE(h().host().quitRequested());
}

TEST_F(ScreenFlowTest, TheBackKeyOverThePopupClosesOnlyThePopup) {
    ui().btnPlay();
    h().advance(0.2);
    ui().btnShowAds();
    ASSERT_TRUE(run->popup->object().activeSelf());

    // While the popup is open it takes the key, and the chooser beneath stays. The second press
    // finds no popup and goes back to the menu.
    pressBack();
    h().advance(0.2);
    EXPECT_FALSE(run->popup->object().activeSelf());
    EXPECT_THAT(screens(), ElementsAre(false, true, false));

    pressBack();
    h().advance(0.2);
    EXPECT_THAT(screens(), ElementsAre(true, false, false));
}

TEST_F(ScreenFlowTest, AClickWhileTheClickSoundPlaysRestartsItForScreensAndPopupAlike) {
    // Three clicks follow each other with no time between them. Each new one stops the one before,
    // whether a screen or the popup made it, so three voices were started and one is running.
    ui().btnPlay();
    ui().btnShowAds();
    run->popup->OnClosePopupButton();
    const auto& voices = h().audio().voices();
    ASSERT_EQ(voices.size(), 3u);
    EXPECT_TRUE(voices.at(1).stopped);
    EXPECT_TRUE(voices.at(2).stopped);
    EXPECT_EQ(h().audio().runningVoiceCount(), 1);
}

TEST_F(ScreenFlowTest, TheLinkButtonsOpenTheirAddressesWithoutAClick) {
    ui().btnMoreGames();
    ui().btnPolicy();
    EXPECT_THAT(h().urls().opened(),
                ElementsAre("https://example.com/more-games", "https://example.com/policy"));
    EXPECT_EQ(run->clicks(), 0);
}

// The chooser and the game screen's fire controller together: each entry through the chooser
// takes up the weapon of the item pressed, whatever was taken up before.
TEST(ChooseAndFireTest, EachEntryThroughTheChooserTakesUpTheChosenWeaponAlone) {
    test::FireScene scene;
    UI& ui = *scene.run.ui;
    FireMode& fire = *scene.fire;
    scene.h().frames(1);
    // The order 1, 2, 0 goes both up and down, so a weapon left over from the entry before would
    // show in the checks.
    const std::pair<std::int32_t, const char*> entries[] = {{1, "6/6"}, {2, "30/30"}, {0, "12/12"}};
    for (const auto& [item, ammo] : entries) {
        ui.btnPlay();
        scene.h().advance(0.3);
        ui.btnChoose(item);
        scene.h().advance(0.3);
        // This scene has eight weapons, and the flag of the chosen one must be the only one set.
        std::vector<bool> onlyItem(8, false);
        onlyItem[static_cast<std::size_t>(item)] = true;
        EXPECT_EQ(scene.run.weaponsShown(), onlyItem) << item;
        EXPECT_EQ(fire.weaponNum, item);
        EXPECT_EQ(fire.weapon.get(), &scene.weapon(item));
        EXPECT_EQ(scene.ammoText(), ammo);
        // Leaving the game screen, and waiting for the fade, lets the next pass begin from the
        // menu with btnPlay.
        ui.btnBack();
        scene.h().advance(0.3);
    }
}

}  // namespace
}  // namespace zarvolt::app
