// The scenes and templates the app ships, loaded from the asset folder with every resource they
// name, the way the program loads them.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/app_component_types.h"
#include "app/audio/v_sound.h"
#include "app/core/game.h"
#include "app/ui/ui.h"
#include "app/weapons/fire_mode.h"
#include "app/weapons/weapon.h"
#include "engine/core/object.h"
#include "engine/data/field_registry.h"
#include "engine/data/instantiate.h"
#include "engine/data/scene_files.h"
#include "engine/data/templates.h"
#include "engine/physics/rigid_body.h"
#include "engine/ui/sprite_renderer.h"
#include "tests/support/android_classes.h"
#include "tests/support/engine_harness.h"

namespace zarvolt::test {
namespace {

// Each test gets a fresh engine with no shipped scene loaded yet. Stored preferences have to be
// preset before the scene is loaded, because the tests check what the scene made of them while
// starting.
struct ShippedScenesTest : ::testing::Test {
    EngineHarness h;

    // The component types go into the registry before any test adds or loads scene files, since
    // those files describe objects by their components.
    ShippedScenesTest() {
        defineAndroidClasses(h.java(), h.preferences());
        app::registerAppComponentTypes(h.engine().runState<engine::FieldRegistry>());
    }

    // The log is never cleared here, so the result covers everything since the harness was built.
    // Comparing it with an empty list at the end of a test therefore checks the loading as well as
    // the play.
    std::vector<std::string> errorLines() {
        std::vector<std::string> errors;
        for (const auto& line : h.log().lines()) {
            if (line.level == platform::FakeLog::Level::Error) {
                errors.push_back(line.text);
            }
        }
        return errors;
    }

    // Inactive objects are found too, which the tests rely on: /Canvas/Choose is looked up while
    // it is switched off.
    engine::Object& at(const std::string& path) {
        engine::Object* object = h.scene().findObject(path);
        EXPECT_NE(object, nullptr) << path;
        return *object;
    }

    // Returns void because the ASSERT macros of GoogleTest can only be used in functions that
    // return nothing.
    void loadMainScene() {
        ASSERT_TRUE(engine::addSceneFiles(h.engine()));
        // The index is looked up by name, so the tests keep working when the build order changes.
        const int main = h.engine().scenes().buildIndexOf("main");
        ASSERT_TRUE(h.engine().scenes().loadSceneNow(main))
            << ::testing::PrintToString(errorLines());
        h.frames(2);
    }
};

TEST_F(ShippedScenesTest, EverySceneInBuildOrderLoadsAndRunsWithoutAnErrorLine) {
    ASSERT_TRUE(engine::addSceneFiles(h.engine()));
    // Without this check an empty scene list would skip the loop and the test would pass having
    // loaded nothing.
    ASSERT_GT(h.engine().scenes().sceneCount(), 0);
    for (int index = 0; index < h.engine().scenes().sceneCount(); ++index) {
        ASSERT_TRUE(h.engine().scenes().loadSceneNow(index)) << "build index " << index;
        // A second of engine time lets errors show that come up only while the scene runs. The log
        // accumulates, so the first build index reported is the one whose scene wrote the line.
        h.advance(1.0);
        EXPECT_EQ(errorLines(), std::vector<std::string>{}) << "build index " << index;
    }
}

TEST_F(ShippedScenesTest, TheMainSceneStartsOnTheMenuWithTheStoredStateShown) {
    // Both values are stored before the load: 42 coins must appear in the two coin texts, and item
    // 7 must come up open.
    h.preferences().preset("coin", 42);
    h.preferences().preset("item7", 1);
    loadMainScene();
    EXPECT_TRUE(at("/Canvas/Menu").activeSelf());
    EXPECT_FALSE(at("/Canvas/Choose").activeSelf());
    EXPECT_FALSE(at("/Canvas/Game").activeSelf());
    EXPECT_FALSE(at("/Canvas/Popup").activeSelf());
    EXPECT_FALSE(at("/WebCam").activeSelf());

    const app::UI& ui = *at("/Canvas").getComponent<app::UI>();
    const app::Game& game = *at("/Game").getComponent<app::Game>();
    ASSERT_EQ(game.openItemList.size(), 12u);
    ASSERT_EQ(game.castList.size(), game.openItemList.size());
    ASSERT_EQ(ui.lockBtnList.size(), game.openItemList.size());
    for (std::size_t item = 0; item < ui.lockBtnList.size(); ++item) {
        // Items 0 to 3 are open with nothing stored for them, and item 7 is open through its
        // preset. So 0, 1, 2, 3 and 7 are open, and the other seven of the twelve are locked.
        const bool open = item < 4 || item == 7;
        EXPECT_EQ(game.openItemList[item], open) << "item " << item;
        const engine::Object& button = ui.lockBtnList[item]->object();
        EXPECT_EQ(button.name(), "Item" + std::to_string(item));
        ASSERT_GT(button.childCount(), 0u);
        // The lock picture has to be the button's first child, and its active state is the reverse
        // of the item's open flag.
        EXPECT_EQ(button.child(0).name(), "Lock") << "item " << item;
        EXPECT_EQ(button.child(0).activeSelf(), !open) << "item " << item;
    }
    EXPECT_EQ(ui.coin1Text->text, "42");
    EXPECT_EQ(ui.coin2Text->text, "42");
}

TEST_F(ShippedScenesTest, TheChooserPagesLieOneScreenApart) {
    loadMainScene();
    const app::UI& ui = *at("/Canvas").getComponent<app::UI>();
    // Each button is paired with the one six places on, wrapping at twelve: item 2 with 8, and
    // item 8 with 2 again. The subtraction is turned round for items 6 to 11, so it is the later
    // page minus the earlier one in both cases, and 1280 is expected each time.
    for (std::size_t item = 0; item < ui.lockBtnList.size(); ++item) {
        const engine::Object& button = ui.lockBtnList[item]->object();
        const engine::Object& twin = ui.lockBtnList[(item + 6) % 12]->object();
        const float x = button.transform().position().x;
        const float twinX = twin.transform().position().x;
        EXPECT_FLOAT_EQ(item < 6 ? twinX - x : x - twinX, 1280.0f) << "item " << item;
        // Only the first six need the range check. With x between 0 and 1280 for them, the
        // difference above puts their twins between 1280 and 2560.
        if (item < 6) {
            EXPECT_GT(x, 0.0f);
            EXPECT_LT(x, 1280.0f);
        }
    }
}

TEST_F(ShippedScenesTest, EachItemButtonChoosesItsOwnItemAndItsOwnWeapon) {
    // All twelve items are stored as open, so that no button is locked when it is clicked.
    for (int item = 0; item < 12; ++item) {
        h.preferences().preset("item" + std::to_string(item), 1);
    }
    loadMainScene();
    app::UI& ui = *at("/Canvas").getComponent<app::UI>();
    const app::Game& game = *at("/Game").getComponent<app::Game>();
    ASSERT_EQ(game.weaponList.size(), ui.lockBtnList.size());
    for (std::size_t item = 0; item < ui.lockBtnList.size(); ++item) {
        // Runs the listeners the scene data attached to the button, without going through pointer
        // input. A button wired to the wrong item shows up as a wrong chooseItem.
        ui.lockBtnList[item]->onClick.invoke();
        h.advance(0.5);
        EXPECT_EQ(ui.chooseItem, static_cast<std::int32_t>(item));
        // Looks at the whole list, so it also catches a previously chosen weapon that was left
        // active.
        for (std::size_t other = 0; other < game.weaponList.size(); ++other) {
            EXPECT_EQ(game.weaponList[other]->object().activeSelf(), other == item)
                << "item " << item << ", weapon " << other;
        }
        ui.btnBack();
        ui.btnPlay();
        h.advance(0.5);
    }
    EXPECT_EQ(errorLines(), std::vector<std::string>{});
}

// Every weapon's scene data in use: its sounds, muzzle effects, ejection points and casings.
TEST_F(ShippedScenesTest, EveryWeaponFiresAShotWithItsSoundAndVibration) {
    for (int item = 0; item < 12; ++item) {
        h.preferences().preset("item" + std::to_string(item), 1);
    }
    loadMainScene();
    app::UI& ui = *at("/Canvas").getComponent<app::UI>();
    app::Game& game = *at("/Game").getComponent<app::Game>();
    app::FireMode& fire = *at("/Canvas/Game/FireController").getComponent<app::FireMode>();
    // Here play is entered before the first choice, whereas the test above clicks its first item
    // button straight from the loaded menu.
    ui.btnPlay();
    h.advance(0.5);
    for (std::size_t item = 0; item < game.weaponList.size(); ++item) {
        ui.lockBtnList[item]->onClick.invoke();
        h.advance(0.5);
        // Compares identity: the fire controller must hold the very weapon of this index, or the
        // checks below would measure another weapon's shot.
        ASSERT_EQ(fire.weapon.get(), game.weaponList[item].get()) << "item " << item;
        // Coins and vibrations add up over the loop, so both are noted before each shot and only
        // the increase counts.
        const int coins = game.COIN.value();
        const std::size_t vibrations = h.haptics().vibrations().size();
        fire.btnDownShot();
        fire.btnUpShot();
        // The sound is checked after a single frame, while it can still be playing. Coins and
        // vibrations are checked half a second later.
        h.frames(1);
        // One playing voice from the weapon's list is enough; which of them the shot picks is left
        // open.
        bool sounding = false;
        for (const auto& sound : fire.weapon->shotSndList) {
            sounding = sounding || sound->isPlaying();
        }
        EXPECT_TRUE(sounding) << "item " << item;
        h.advance(0.5);
        EXPECT_GT(game.COIN.value(), coins) << "item " << item;
        EXPECT_GT(h.haptics().vibrations().size(), vibrations) << "item " << item;
        ui.btnBack();
        h.advance(0.5);
        ui.btnPlay();
        h.advance(0.5);
    }
    EXPECT_EQ(errorLines(), std::vector<std::string>{});
}

TEST_F(ShippedScenesTest, TheTapAndTheSightModeSoundsPlayOnTheScenesOwnVoices) {
    loadMainScene();
    // The root count is taken before any sound is played, so that a voice object added to the
    // scene for a missing sound would change it.
    const std::size_t roots = h.scene().rootCount();
    app::VSound::Tap(h.engine());
    for (const char* name : {"aim_on", "aim_off", "nvg_on", "nvg_off", "laser_on", "laser_off"}) {
        app::VSound::Play(h.engine(), name);
    }
    EXPECT_EQ(h.scene().rootCount(), roots) << "a voice was made for a sound the scene lacks";
    // One tap and six named sounds make seven voices. No frame runs between the calls and this
    // count, so none of them has had time to finish.
    EXPECT_EQ(h.audio().runningVoiceCount(), 7);
    EXPECT_EQ(errorLines(), std::vector<std::string>{});
}

TEST_F(ShippedScenesTest, TheCasingHasABodyAndThreeHiddenVariants) {
    loadMainScene();
    engine::Template casing = h.engine().runState<engine::Templates>().load("casing");
    // The copy is placed under /Canvas/Game, and the checks read that copy, not the template.
    engine::Object* made = engine::instantiate(h.engine(), casing, &at("/Canvas/Game"));
    ASSERT_NE(made, nullptr);
    EXPECT_NE(made->getComponent<engine::RigidBody>(), nullptr);
    ASSERT_EQ(made->childCount(), 3u);
    for (std::size_t i = 0; i < 3; ++i) {
        const engine::Object& variant = made->child(i);
        // Indexing the literal gives the expected one-letter name: child 0 is "h", child 1 is "r"
        // and child 2 is "s". The order of the children is thus fixed as well.
        EXPECT_EQ(variant.name(), std::string(1, "hrs"[i]));
        EXPECT_FALSE(variant.activeSelf());
        const auto* renderer = variant.getComponent<engine::SpriteRenderer>();
        ASSERT_NE(renderer, nullptr);
        EXPECT_NE(renderer->sprite, nullptr);
    }
    EXPECT_EQ(errorLines(), std::vector<std::string>{});
}

}  // namespace
}  // namespace zarvolt::test
