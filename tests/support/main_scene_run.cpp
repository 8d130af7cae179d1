/*
 * Builds a small main scene in the test harness out of real app components, so that tests can run
 * its start-up and read the outcome. The constructor assembles the tree under one inactive root,
 * the game object first and then the canvas, whose builders store references to the new parts in
 * the fields of Game, UI and RxPopup. Activating the root comes last and lets start-up see a fully
 * wired scene. The query methods afterwards read object flags and the harness's audio log and
 * change nothing.
 */
#include "tests/support/main_scene_run.h"

#include "app/android/android_extras.h"
#include "app/weapons/weapon.h"
#include "tests/support/android_classes.h"

namespace zarvolt::test {

// The harness comes first because the Android classes are defined on its Java bridge. Both work
// over the caller's store, which is held by pointer and must therefore outlive this object.
MainSceneRun::MainSceneRun(platform::FakePreferenceStore& store, const MainSceneOptions& options)
    : h(HarnessOptions{
          .language = options.language, .javaBridge = options.javaBridge, .preferences = &store}),
      activity(defineAndroidClasses(h.java(), store)) {
    // Taking the one class away after the definitions leaves the other Android classes in place.
    if (!options.pluginClass) {
        h.java().removeClass(pluginClassName);
    }
    engine::Object& root = h.object("Main");
    // While the root is inactive, the components added below it wait with their start-up.
    // Activating it earlier would start them with references that are still null.
    root.setActive(false);
    // The game object has to exist before the canvas: buildCanvas appends to its weaponList and
    // buildPopup sets its rxPopup. The link back to the UI can only be made once buildCanvas has
    // created it.
    buildGame(root, options);
    buildCanvas(root, options.openItems.size());
    game->ui = ui;
    auto& clickSnd = ui->object().addComponent<engine::AudioSource>();
    // Otherwise activating the root could start the clip and add to the count of clicks().
    clickSnd.playOnAwake = false;
    clickSnd.setClip(std::make_shared<engine::AudioClip>(
        "click", platform::PcmSound{8000, 1, std::vector<float>(800, 0.1f)}));
    ui->clickSnd = clickSnd;
    // This source gets no clip, unlike clickSnd.
    ui->reloadSnd = ui->object().addComponent<engine::AudioSource>();
    root.setActive(true);
    // Added after the activation and outside the root. As it starts in the first frame, the id set
    // on the next line is there in time.
    ads = &h.add<app::AdmobController>("Ads");
    ads->interId = "inter-unit";
}

void MainSceneRun::buildGame(engine::Object& root, const MainSceneOptions& options) {
    engine::Object& object = root.createChild("Game");
    game = &object.addComponent<app::Game>();
    preferences = &object.addComponent<app::VSharedPreferences>();
    game->preferences = preferences;
    game->openItemList = options.openItems;
    for (std::size_t i = 0; i < options.openItems.size(); ++i) {
        // Item i costs ten times its index, so four items cost 0, 10, 20 and 30 and the first one
        // is free.
        game->castList.push_back(static_cast<std::int32_t>(10 * i));
    }
    engine::Object& cameraObject = root.createChild("Camera");
    camera = &cameraObject.addComponent<app::DeviceCameraManager>();
    cameraObject.setActive(false);
    game->webCam = camera;
}

// Expects `game` to be set. The number of items comes from openItems, which keeps buttons,
// weapons, prices and open flags at the same length and under the same index.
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
    buildChooser(choose, items);
    choose.setActive(false);
    engine::Object& gameScreen = canvas.createChild("GameScreen");
    ui->gameCanvasGroup = gameScreen.addComponent<engine::Panel>();
    ui->coin2Text = text(gameScreen, "Coin2", "");
    for (std::size_t i = 0; i < items; ++i) {
        engine::Object& weapon = gameScreen.createChild("Weapon" + std::to_string(i));
        // Appended in item order, so the position in weaponList is the item index.
        game->weaponList.emplace_back(weapon.addComponent<app::Weapon>());
        weapon.setActive(false);
    }
    gameScreen.setActive(false);
    ui->urlMoreGames = "https://example.com/more-games";
    ui->urlPolicy = "https://example.com/policy";
}

void MainSceneRun::buildChooser(engine::Object& choose, std::size_t items) {
    engine::Object& pages = choose.createChild("Pages");
    ui->mainPageRect = pages;
    for (std::size_t i = 0; i < items; ++i) {
        engine::Object& button = pages.createChild("Item" + std::to_string(i));
        ui->lockBtnList.emplace_back(button.addComponent<engine::Button>());
        // The mark must stay the button's first child, since lockMarksShown() finds it by position
        // and not by name.
        button.createChild("Lock").setActive(i % 2 == 0);
    }
    dotOff = std::make_shared<engine::Sprite>();
    dotOff->name = "dot_off";
    dotOn = std::make_shared<engine::Sprite>();
    dotOn->name = "dot_on";
    // The order matters: index 0 is the sprite of a page not shown, index 1 that of the page
    // shown.
    ui->dotSpriteList = {dotOff, dotOn};
    for (const char* name : {"Dot0", "Dot1"}) {
        ui->dotImageList.emplace_back(choose.createChild(name).addComponent<engine::Image>());
    }
    ui->leftBtn = choose.createChild("Left").addComponent<engine::Button>();
    ui->rightBtn = choose.createChild("Right").addComponent<engine::Button>();
    buildPopup(choose);
}

// Also hands the popup to the game, so it relies on buildGame having run.
void MainSceneRun::buildPopup(engine::Object& parent) {
    engine::Object& object = parent.createChild("Popup");
    popup = &object.addComponent<app::RxPopup>();
    object.addComponent<app::AndroidExtras>();
    popup->messageText = text(object, "Message", sceneCaption);
    popup->message2Text = text(object, "Message2", sceneCaption);
    engine::Object& ok2 = object.createChild("Ok2");
    popup->okBtn2 = ok2.addComponent<engine::Button>();
    popup->yesText2 = text(ok2, "Yes2", sceneCaption);
    popup->yesText = text(object, "Yes", sceneCaption);
    popup->noText = text(object, "No", sceneCaption);
    object.setActive(false);
    game->rxPopup = popup;
}

// Adds a child with the given name and puts the text on it. A caption that still reads
// sceneCaption after start-up has not been rewritten.
engine::Text& MainSceneRun::text(engine::Object& parent, std::string name, std::string value) {
    engine::Text& text = parent.createChild(std::move(name)).addComponent<engine::Text>();
    text.text = std::move(value);
    return text;
}

int MainSceneRun::clicks() {
    // Counts voice starts over the whole run without looking at the clip, so a test that plays
    // other sounds has to allow for them.
    return h.audio().calls().countOf("startVoice");
}

std::vector<bool> MainSceneRun::weaponsShown() const {
    std::vector<bool> shown;
    for (const engine::Ref<app::Weapon>& weapon : game->weaponList) {
        // Reads the object's own flag, so a weapon can count as shown while the game screen above
        // it is hidden.
        shown.push_back(weapon->object().activeSelf());
    }
    return shown;
}

std::vector<bool> MainSceneRun::lockMarksShown() const {
    std::vector<bool> shown;
    for (const engine::Ref<engine::Button>& button : ui->lockBtnList) {
        shown.push_back(button->object().child(0).activeSelf());
    }
    return shown;
}

}  // namespace zarvolt::test
