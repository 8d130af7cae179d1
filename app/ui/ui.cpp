/*
 * Moves the player between the menu, chooser and game panels, and trades rewarded videos for items
 * or coins. init() has to run first, since it fetches the Game that the screen changes, the
 * chooser and the offers read without a check. A press in the chooser records chooseItem; an open
 * item then leads through changeScreen() to applyChoose(), a locked one through offerVideo() to
 * openItem(). Coins and the sound setting are watched, so a change made elsewhere also refreshes
 * the texts and the icon.
 */
#include "app/ui/ui.h"

#include <algorithm>

#include "app/ads/admob_controller.h"
#include "app/camera/device_camera_manager.h"
#include "app/core/coins.h"
#include "app/core/game.h"
#include "app/core/preferences.h"
#include "app/ui/rx_popup.h"
#include "app/weapons/weapon.h"
#include "engine/core/engine.h"
#include "engine/data/field_declarations.h"
#include "engine/tween/tween.h"
#include "platform/app_host.h"
#include "platform/contract.h"
#include "platform/preference_store.h"
#include "platform/services.h"
#include "platform/url_opener.h"

namespace zarvolt::app {

namespace {

constexpr float pageWidth = 1280.0f;
constexpr int coinReward = 300;

// Whether `index` names one of the `size` entries of a list; a broken contract naming `what`
// otherwise.
bool inRange(std::int32_t index, std::size_t size, platform::Log& log, const std::string& what) {
    if (index >= 0 && static_cast<std::size_t>(index) < size) {
        return true;
    }
    platform::contractFailed(&log, "UI: item " + std::to_string(index) + " is not in " + what);
    return false;
}

// False for an empty reference, and also for a panel that is active itself but sits under an
// inactive parent.
bool shown(const engine::Ref<engine::Panel>& panel) {
    return panel && panel->object().activeInHierarchy();
}

void showLockMark(const engine::Button& button, bool locked, platform::Log& log) {
    engine::Object& object = button.object();
    if (object.childCount() == 0) {
        platform::contractFailed(&log, "UI: a lockBtnList button has no lock mark child");
        return;
    }
    object.child(0).setActive(locked);
}

}  // namespace

void UI::init() {
    game = Game::instance(engine());
    // This call and the next read game, so they come after it is set.
    showChoose();
    rxSubscribe();
    tie(Preferences::soundEnabled(engine()).subscribe(
        [this](bool enabled) { showSoundSetting(enabled); }));
    if (services().language == platform::DeviceLanguage::Russian) {
        policyText->text = "Политика Конфиденциальности";
        playText->text = "ИГРАТЬ";
        moreGamesText->text = "ДРУГИЕ ИГРЫ";
    }
}

void UI::showChoose() {
    const std::vector<bool>& openItemList = game->openItemList;
    if (lockBtnList.size() < openItemList.size()) {
        platform::contractFailed(&log(), "UI: lockBtnList has fewer buttons than there are items");
    }
    // Stops at the shorter list: with 10 items and 8 buttons the first 8 marks are set after the
    // error is reported.
    for (std::size_t i = 0; i < openItemList.size() && i < lockBtnList.size(); ++i) {
        showLockMark(*lockBtnList[i], !openItemList[i], log());
    }
}

void UI::rxSubscribe() {
    adsDisposible = engine::SubscriptionGroup();
    tie(game->COIN.subscribe([this](int coin) {
        const std::string text = std::to_string(coin);
        coin2Text->text = text;
        coin1Text->text = text;
    }));
}

void UI::click() {
    if (clickSnd) {
        clickSnd->stop();
        clickSnd->play();
    }
}

void UI::changeScreen(engine::Panel& show, engine::Panel& hide, std::int32_t mode) {
    if (AdmobController* ads = AdmobController::Instance(engine())) {
        ads->SceneLoading();
    }
    if (mode == 1) {
        // Alpha goes to 0 before the object is activated, so the panel does not flash at full
        // strength before its fade.
        show.setAlpha(0);
        show.object().setActive(true);
        engine::fadeAlpha(show, 1, 0.3);
        // The old panel is gone after 0.15 s, halfway through the new one's 0.3 s fade. It stays
        // active until then, so shown() is true for both panels in between.
        engine::fadeAlpha(hide, 0, 0.15).onComplete([target = engine::Ref(&hide)] {
            target->object().setActive(false);
        });
    } else if (mode == 0) {
        hide.setAlpha(0);
        show.setAlpha(1);
        hide.object().setActive(false);
        show.object().setActive(true);
    }
    game->webCam->object().setActive(&show == gameCanvasGroup.get());
}

void UI::btnPlay() {
    click();
    changeScreen(*chooseCanvasGroup, *menuCanvasGroup, 1);
}

void UI::btnBack() {
    click();
    changeScreen(*menuCanvasGroup, *gameCanvasGroup, 1);
}

void UI::btnBack2() {
    click();
    changeScreen(*menuCanvasGroup, *chooseCanvasGroup, 1);
}

void UI::btnChoose(std::int32_t num) {
    click();
    // Stored before the range and lock tests because both paths use it later: applyChoose() picks
    // the weapon by it, and the video callback opens the item it holds at that time.
    chooseItem = num;
    const std::vector<bool>& openItemList = game->openItemList;
    if (!inRange(num, openItemList.size(), log(), "Game's openItemList")) {
        return;
    }
    if (openItemList[num]) {
        changeScreen(*gameCanvasGroup, *chooseCanvasGroup, 1);
        applyChoose();
        return;
    }
    offerVideo(castOf(num), [this] { openItem(chooseItem); });
}

std::int32_t UI::castOf(std::int32_t item) const {
    const std::vector<std::int32_t>& castList = game->castList;
    // An item without an entry is reported and counts as 0.
    return inRange(item, castList.size(), log(), "Game's castList") ? castList[item] : 0;
}

void UI::openItem(std::int32_t item) {
    if (!inRange(item, game->openItemList.size(), log(), "Game's openItemList")) {
        return;
    }
    // Item 3 is saved as item3 = 1. Without a store the item still opens, but only in memory.
    if (platform::PreferenceStore* store = services().preferences) {
        store->setInt("item" + std::to_string(item), 1);
    }
    game->openItemList[item] = true;
    showChoose();
}

void UI::applyChoose() {
    const std::vector<engine::Ref<Weapon>>& weaponList = game->weaponList;
    // The weapons are switched off before the range test, so a bad chooseItem leaves none active.
    for (const engine::Ref<Weapon>& weapon : weaponList) {
        weapon->object().setActive(false);
    }
    if (!inRange(chooseItem, weaponList.size(), log(), "Game's weaponList")) {
        return;
    }
    weaponList[chooseItem]->object().setActive(true);
}

void UI::showPage(std::int32_t n) {
    // Page 1 sits one page width to the right, so the strip moves to x = -1280 to show it and back
    // to 0 for page 0.
    engine::moveLocalX(*mainPageRect, static_cast<float>(n) * -pageWidth, 0.3);
    leftBtn->interactable = n != 0;
    rightBtn->interactable = n != 1;
    // For n = 1 the first dot gets sprite 0 and the second gets sprite 1.
    dotImageList[0]->sprite = dotSpriteList[n == 0 ? 1 : 0];
    dotImageList[1]->sprite = dotSpriteList[n == 1 ? 1 : 0];
}

void UI::btnLeft() {
    turnPage(-1);
}

void UI::btnRight() {
    turnPage(1);
}

void UI::turnPage(std::int32_t step) {
    click();
    // Holds the page in 0 to 1: a step right from page 1 gives 2, clamped back to 1, and the same
    // page is shown again.
    numGroup = std::clamp(numGroup + step, 0, 1);
    showPage(numGroup);
}

void UI::btnMoreGames() {
    openUrl(urlMoreGames);
}

void UI::btnPolicy() {
    openUrl(urlPolicy);
}

void UI::openUrl(const std::string& url) const {
    if (platform::UrlOpener* urls = services().urls) {
        urls->openUrl(url);
    }
}

void UI::btnShowAds() {
    click();
    // Setting COIN also runs the subscription from rxSubscribe(), which updates both coin texts.
    offerVideo(0, [this] { game->COIN.set(addCoins(game->COIN.value(), coinReward)); });
}

void UI::offerVideo(std::int32_t cast, std::function<void()> onFinished) {
    // Closing the popup pushes no result and leaves its subscription pending. Without this, a
    // player who declines an item and then watches a video for coins would get both.
    adsDisposible.Clear();
    RxPopup& popup = *game->rxPopup;
    popup.init(0, cast);
    // first() ends the subscription after one result, so one offer pays at most once.
    const engine::Subscription pending = popup.getResult.first().subscribe(
        [&popup, onFinished = std::move(onFinished)](platform::VideoAdResult result) {
            popup.object().setActive(false);
            if (result == platform::VideoAdResult::Finished) {
                onFinished();
            }
        });
    pending.addTo(adsDisposible);
    // The group does not end what it holds when it goes with this component; onFinished must not
    // outlive it.
    tie(pending);
}

void UI::onUpdate() {
    if (engine().input().backDown()) {
        onBackKey();
    }
}

// The menu is tested first for a reason. Going back from the chooser or the game screen makes the
// menu active during this call, so testing it later would quit the app on the same press.
void UI::onBackKey() {
    if (shown(menuCanvasGroup)) {
        if (platform::AppHost* host = services().host) {
            host->quit();
        }
    }
    if (shown(chooseCanvasGroup)) {
        const engine::Ref<RxPopup>& popup = game->rxPopup;
        if (popup && popup->object().activeInHierarchy()) {
            popup->OnClosePopupButton();
        } else {
            btnBack2();
        }
    }
    if (shown(gameCanvasGroup)) {
        btnBack();
    }
}

// The quoted names link these members to the scene data, so changing one means changing the scene
// data as well.
void declareFields(engine::ComponentFields<UI>& fields) {
    fields.field("menuCanvasGroup", &UI::menuCanvasGroup)
        .field("chooseCanvasGroup", &UI::chooseCanvasGroup)
        .field("gameCanvasGroup", &UI::gameCanvasGroup)
        .field("policyText", &UI::policyText)
        .field("playText", &UI::playText)
        .field("moreGamesText", &UI::moreGamesText)
        .field("lockBtnList", &UI::lockBtnList)
        .field("chooseItem", &UI::chooseItem)
        .field("urlMoreGames", &UI::urlMoreGames)
        .field("urlPolicy", &UI::urlPolicy)
        .field("clickSnd", &UI::clickSnd)
        .field("reloadSnd", &UI::reloadSnd)
        .field("mainPageRect", &UI::mainPageRect)
        .field("numGroup", &UI::numGroup)
        .field("dotSpriteList", &UI::dotSpriteList)
        .field("dotImageList", &UI::dotImageList)
        .field("leftBtn", &UI::leftBtn)
        .field("rightBtn", &UI::rightBtn)
        .field("coin1Text", &UI::coin1Text)
        .field("coin2Text", &UI::coin2Text)
        .field("shareSuffix", &UI::shareSuffix)
        .field("soundImage", &UI::soundImage)
        .field("soundSprite", &UI::soundSprite)
        .operation("btnPlay", &UI::btnPlay)
        .operation("btnBack", &UI::btnBack)
        .operation("btnBack2", &UI::btnBack2)
        .operation("btnChoose", &UI::btnChoose)
        .operation("btnLeft", &UI::btnLeft)
        .operation("btnRight", &UI::btnRight)
        .operation("btnMoreGames", &UI::btnMoreGames)
        .operation("btnPolicy", &UI::btnPolicy)
        .operation("btnShowAds", &UI::btnShowAds)
        .operation("btnSound", &UI::btnSound)
        .operation("btnVibro", &UI::btnVibro)
        .operation("btnSaveImage", &UI::btnSaveImage)
        .operation("btnShare", &UI::btnShare)
        .operation("SaveImage", &UI::SaveImage);
}

}  // namespace zarvolt::app
