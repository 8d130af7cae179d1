/*
 * Brings the game's saved state up and keeps the coin count stored. Creation checks for a
 * preference store, then startUp publishes this Game for the run, loads coins and opened items,
 * initialises the UI and subscribes to COIN so that later changes are written back. The order
 * matters, since each step relies on the ones before it.
 */
#include "app/core/game.h"

#include <string>

#include "app/camera/device_camera_manager.h"
#include "app/core/v_shared_preferences.h"
#include "app/ui/rx_popup.h"
#include "app/ui/ui.h"
#include "app/weapons/fire_mode.h"
#include "app/weapons/weapon.h"
#include "engine/core/engine.h"
#include "engine/data/field_declarations.h"
#include "platform/app_host.h"
#include "platform/contract.h"
#include "platform/java_bridge.h"
#include "platform/log.h"
#include "platform/preference_store.h"

namespace zarvolt::app {

namespace {

constexpr const char* coinKey = "coin";

struct GameInstance {
    engine::Ref<Game> game;
};

}  // namespace

engine::Ref<Game>& Game::instance(engine::Engine& engine) {
    return engine.runState<GameInstance>().game;
}

void Game::onCreate() {
    // Checked first because store() dereferences this pointer without a test of its own.
    if (!services().preferences) {
        platform::contractFailed(&log(), "Game: the platform has no preference store");
        return;
    }
    try {
        startUp();
    } catch (const platform::JavaException& error) {
        log().error(std::string("Game: start-up stopped, the Android preference bridge did not "
                                "open: ") +
                    error.what());
    }
}

void Game::startUp() {
    instance(engine()) = *this;
    preferences->init();
    // Loaded before rxSubscribe, so the subscription cannot write the value from before loading
    // over the stored count.
    COIN.set(store().getInt(coinKey, 0));
    loadOpenItem();
    ui->init();
    rxSubscribe();
    if (platform::AppHost* host = services().host) {
        host->keepScreenAwake();
    }
}

void Game::loadOpenItem() {
    for (std::size_t i = 0; i < openItemList.size(); ++i) {
        // Items already open in scene data stay open whatever is stored; the others open only on a
        // stored 1, so index 3 reads "item3".
        if (!openItemList[i]) {
            openItemList[i] = store().getInt("item" + std::to_string(i), 0) == 1;
        }
    }
}

void Game::rxSubscribe() {
    // The lambda holds a reference to the platform's store, not a copy, so the store must outlive
    // the subscription.
    tie(COIN.subscribe(
        [&preferenceStore = store()](int coin) { preferenceStore.setInt(coinKey, coin); }));
}

void Game::deletePrefs() {
    if (platform::PreferenceStore* preferenceStore = services().preferences) {
        // Clears the store only: COIN and openItemList keep their values in this run, and the next
        // coin change stores the count again.
        preferenceStore->deleteAll();
    }
}

// Start-up, and what it calls, runs only on a platform that has one.
platform::PreferenceStore& Game::store() const {
    return *services().preferences;
}

void declareFields(engine::ComponentFields<Game>& fields) {
    fields.field("ui", &Game::ui)
        .field("rxPopup", &Game::rxPopup)
        .field("fireMode", &Game::fireMode)
        .field("preferences", &Game::preferences)
        .field("webCam", &Game::webCam)
        .field("openItemList", &Game::openItemList)
        .field("castList", &Game::castList)
        .field("COIN", &Game::COIN)
        .field("weaponList", &Game::weaponList)
        .operation("deletePrefs", &Game::deletePrefs);
}

}  // namespace zarvolt::app
