#include "app/ui/ui.h"

#include "app/core/game.h"
#include "platform/contract.h"
#include "platform/services.h"

namespace zarvolt::app {

namespace {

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
    showChoose();
    rxSubscribe();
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

}  // namespace zarvolt::app
