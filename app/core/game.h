#pragma once

#include <cstdint>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "engine/data/component_fields.h"
#include "engine/reactive/reactive_value.h"

namespace zarvolt::platform {
class PreferenceStore;
}

namespace zarvolt::app {

class DeviceCameraManager;
class FireMode;
class RxPopup;
class UI;
class VSharedPreferences;
class Weapon;

// The root component of the main scene: the single instance through which the other main-scene
// components find each other, and the owner of the persistent game state (which items are open,
// the coin count). Its creation runs the main scene's start-up. An item is known only by its
// index, the same in openItemList, castList and weaponList and in the stored key "item" + index.
class Game : public engine::Component {
public:
    // The single instance of the engine run, set first thing at start-up; dead once it is
    // destroyed.
    static engine::Ref<Game>& instance(engine::Engine& engine);

    engine::Ref<UI> ui;
    engine::Ref<RxPopup> rxPopup;
    // Kept for reference; no operation reads it.
    engine::Ref<FireMode> fireMode;
    engine::Ref<VSharedPreferences> preferences;
    engine::Ref<DeviceCameraManager> webCam;
    // True = open. Scene data gives the items open from the first start; start-up adds the ones
    // opened in earlier runs and never closes one.
    std::vector<bool> openItemList;
    // Handed to the unlock popup as the locked item's `cast`.
    std::vector<std::int32_t> castList;
    engine::ReactiveValue<int> COIN;
    std::vector<engine::Ref<Weapon>> weaponList;

    // Merges the stored "item" + index flags into openItemList.
    void loadOpenItem();
    // Stores the coin count under "coin", now and synchronously inside every change of COIN.
    void rxSubscribe();
    // Deletes every key of the preference store; what is in memory stays as it is.
    void deletePrefs();

protected:
    // Start-up. An error of the Java bridge while the preference bridge opens stops it there
    // (the rest stays undone) and ends in one error line. A platform without a preference store
    // breaks the app's contract; start-up does not run then.
    void onCreate() override;

private:
    void startUp();
    platform::PreferenceStore& store() const;
};

// Scene data sets every field but the bridge's own state; a control may call deletePrefs.
void declareFields(engine::ComponentFields<Game>& fields);

}  // namespace zarvolt::app
