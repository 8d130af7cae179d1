#include "app/ui/ui.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "app/core/game.h"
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
    EXPECT_THAT(run->lockMarksShown(), ElementsAre(false, true, true, true));

    run->game->openItemList[2] = true;
    ui().showChoose();
    EXPECT_THAT(run->lockMarksShown(), ElementsAre(false, true, false, true));
}

TEST_F(UITest, TheMenuCaptionsAreRussianOnARussianDeviceOnly) {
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
    const engine::Ref<engine::Text> coin1Text = ui().coin1Text;
    run->h.engine().destroy(ui());
    run->h.frames(1);
    run->game->COIN.set(9);
    EXPECT_EQ(coin1Text->text, "0");
}

}  // namespace
}  // namespace zarvolt::app
