/*
 * Presses the settings buttons of the main scene and checks the click, the live setting and the
 * stored value after each press. A table pairs each button with its setting and its key, so both
 * settings go through the same steps.
 */
#include <gtest/gtest.h>

#include "app/core/preferences.h"
#include "app/ui/ui.h"
#include "tests/support/main_scene_run.h"

namespace zarvolt::app {
namespace {

using SettingsButtonsTest = test::MainSceneTest;

TEST_F(SettingsButtonsTest, EachPressClicksAndFlipsItsSettingWhichStoresItself) {
    const struct {
        void (UI::*press)();
        engine::ReactiveValue<bool>& (*setting)(engine::Engine&);
        const char* key;
    } cases[] = {
        {&UI::btnSound, &Preferences::soundEnabled, "SoundEnabled"},
        {&UI::btnVibro, &Preferences::vibrationEnabled, "VibrationEnabled"},
    };
    // Each case starts its own scene, so the click count of 2 belongs to this button alone.
    for (const auto& c : cases) {
        test::MainSceneRun& current = start();
        UI& ui = *current.ui;
        (ui.*c.press)();
        EXPECT_FALSE(c.setting(current.h.engine()).value()) << c.key;
        // The default of -1 tells a missing key apart from a stored 0.
        EXPECT_EQ(store.getInt(c.key, -1), 0) << c.key;
        (ui.*c.press)();
        EXPECT_TRUE(c.setting(current.h.engine()).value()) << c.key;
        EXPECT_EQ(store.getInt(c.key, -1), 1) << c.key;
        EXPECT_EQ(current.clicks(), 2) << c.key;
    }
}

TEST_F(SettingsButtonsTest, TheSaveImageButtonOnlyClicks) {
    test::MainSceneRun& current = start();
    current.ui->btnSaveImage();
    EXPECT_EQ(current.clicks(), 1);
    // Absent keys also show that starting the scene stores neither setting by itself.
    EXPECT_FALSE(store.hasKey("SoundEnabled"));
    EXPECT_FALSE(store.hasKey("VibrationEnabled"));
}

}  // namespace
}  // namespace zarvolt::app
