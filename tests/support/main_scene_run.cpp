#include "tests/support/main_scene_run.h"

#include "tests/support/android_classes.h"

namespace zarvolt::test {

MainSceneRun::MainSceneRun(platform::FakePreferenceStore& store, const MainSceneOptions& options)
    : h(HarnessOptions{
          .language = options.language, .javaBridge = options.javaBridge, .preferences = &store}),
      activity(defineAndroidClasses(h.java(), store)) {
    if (!options.pluginClass) {
        h.java().removeClass(pluginClassName);
    }
    engine::Object& root = h.object("Main");
    root.setActive(false);
    buildGame(root, options);
    buildCanvas(root, options.openItems.size());
    game->ui = ui;
    ui->clickSnd = ui->object().addComponent<engine::AudioSource>();
    ui->reloadSnd = ui->object().addComponent<engine::AudioSource>();
    root.setActive(true);
}

void MainSceneRun::buildGame(engine::Object& root, const MainSceneOptions& options) {
    engine::Object& object = root.createChild("Game");
    game = &object.addComponent<app::Game>();
    preferences = &object.addComponent<app::VSharedPreferences>();
    game->preferences = preferences;
    game->openItemList = options.openItems;
}

void MainSceneRun::buildCanvas(engine::Object& root, std::size_t items) {
    engine::Object& canvas = root.createChild("Canvas");
    ui = &canvas.addComponent<app::UI>();
    engine::Object& menu = canvas.createChild("Menu");
    ui->menuCanvasGroup = menu.addComponent<engine::Panel>();
    ui->policyText = text(menu, "Policy", sceneCaption);
    ui->playText = text(menu, "Play", sceneCaption);
    ui->moreGamesText = text(menu, "MoreGames", sceneCaption);
    ui->coin1Text = text(menu, "Coin1", "");
    engine::Object& choose = canvas.createChild("Choose");
    ui->chooseCanvasGroup = choose.addComponent<engine::Panel>();
    for (std::size_t i = 0; i < items; ++i) {
        engine::Object& button = choose.createChild("Item" + std::to_string(i));
        ui->lockBtnList.emplace_back(button.addComponent<engine::Button>());
        button.createChild("Lock").setActive(i % 2 == 0);
    }
    engine::Object& gameScreen = canvas.createChild("GameScreen");
    ui->gameCanvasGroup = gameScreen.addComponent<engine::Panel>();
    ui->coin2Text = text(gameScreen, "Coin2", "");
}

engine::Text& MainSceneRun::text(engine::Object& parent, std::string name, std::string value) {
    engine::Text& text = parent.createChild(std::move(name)).addComponent<engine::Text>();
    text.text = std::move(value);
    return text;
}

std::vector<bool> MainSceneRun::lockMarksShown() const {
    std::vector<bool> shown;
    for (const engine::Ref<engine::Button>& button : ui->lockBtnList) {
        shown.push_back(button->object().child(0).activeSelf());
    }
    return shown;
}

}  // namespace zarvolt::test
