#pragma once

#include <gtest/gtest.h>

#include <optional>
#include <vector>

#include "app/ads/admob_controller.h"
#include "app/camera/device_camera_manager.h"
#include "app/core/game.h"
#include "app/core/v_shared_preferences.h"
#include "app/ui/rx_popup.h"
#include "app/ui/ui.h"
#include "platform/device_language.h"
#include "platform/fake/fake_preference_store.h"
#include "tests/support/engine_harness.h"

namespace zarvolt::test {

struct MainSceneOptions {
    // Game's openItemList as scene data gives it: one flag an item.
    std::vector<bool> openItems{true, false, false, false};
    platform::DeviceLanguage language = platform::DeviceLanguage::English;
    // False: an Android build without the maker's plugin class.
    bool pluginClass = true;
    // False: a platform without a Java bridge.
    bool javaBridge = true;
};

// One run of the main scene's start-up objects over a store that outlives the run: the game
// object (Game and VSharedPreferences) and a canvas with the three screens, the captions, the
// coin texts and a chooser button an item, each with its lock mark as first child (shown for even
// items and hidden for odd ones, so that start-up has to turn both ways), and a hidden weapon an
// item on the game screen. The menu is the screen
// shown; the chooser holds the page strip, its two marks and page buttons, and the hidden unlock
// popup; the camera manager's object is hidden; clickSnd has a clip. An ad controller on a root
// object of its own starts in the first frame. The objects are wired as scene data would wire them
// and then activated, so start-up runs as the constructor returns. A restart is a new
// MainSceneRun over the same store.
class MainSceneRun {
public:
    static constexpr const char* sceneCaption = "scene caption";

    explicit MainSceneRun(platform::FakePreferenceStore& store,
                          const MainSceneOptions& options = {});

    EngineHarness h;
    platform::JavaObjectHandle activity;
    app::Game* game = nullptr;
    app::VSharedPreferences* preferences = nullptr;
    app::UI* ui = nullptr;
    app::RxPopup* popup = nullptr;
    app::DeviceCameraManager* camera = nullptr;
    app::AdmobController* ads = nullptr;
    // The two page-mark sprites: not shown, shown.
    std::shared_ptr<engine::Sprite> dotOff;
    std::shared_ptr<engine::Sprite> dotOn;

    // Whether each item's lock mark is shown.
    std::vector<bool> lockMarksShown() const;
    // Whether each item's weapon object is active.
    std::vector<bool> weaponsShown() const;
    // How often clickSnd has started playing.
    int clicks();

private:
    engine::Text& text(engine::Object& parent, std::string name, std::string value);
    void buildCanvas(engine::Object& root, std::size_t items);
    void buildChooser(engine::Object& choose, std::size_t items);
    void buildPopup(engine::Object& parent);
    void buildGame(engine::Object& root, const MainSceneOptions& options);
};

// Scenarios over restarts: start() begins a new run of the main scene over the one store.
class MainSceneTest : public ::testing::Test {
protected:
    MainSceneRun& start(const MainSceneOptions& options = {}) {
        run.reset();
        return run.emplace(store, options);
    }

    platform::FakePreferenceStore store;
    std::optional<MainSceneRun> run;
};

}  // namespace zarvolt::test
