/*
 * Checks that the sound and vibration settings are loaded from the store at first use, written on
 * a change and found again after a restart. Both are reactive values belonging to an engine run,
 * while the store belongs to the fixture and outlives the runs. Asking for either setting loads
 * both, sound first.
 */
#include "app/core/preferences.h"

#include <gtest/gtest.h>

#include <optional>

#include "tests/support/engine_harness.h"

namespace zarvolt::app {
namespace {

using platform::FakePreferenceStore;
using test::EngineHarness;
using test::HarnessOptions;

class PreferencesTest : public ::testing::Test {
protected:
    engine::ReactiveValue<bool>& sound() { return Preferences::soundEnabled(run->engine()); }
    engine::ReactiveValue<bool>& vibration() {
        return Preferences::vibrationEnabled(run->engine());
    }
    void restart() {
        run.reset();
        run.emplace(HarnessOptions{.preferences = &store});
    }

    // Declared before run, so it is destroyed after the harness that holds a pointer to it.
    FakePreferenceStore store;
    std::optional<EngineHarness> run{std::in_place, HarnessOptions{.preferences = &store}};
};

TEST_F(PreferencesTest, AFirstStartIsAllOnAndWritesNothing) {
    // Vibration is asked for first, yet sound heads the log below: one access loads the pair in a
    // fixed order.
    EXPECT_TRUE(vibration().value());
    EXPECT_TRUE(sound().value());
    EXPECT_EQ(store.calls().list(), (std::vector<std::string>{"getInt(\"SoundEnabled\", 1)",
                                                              "getInt(\"VibrationEnabled\", 1)"}));
}

TEST_F(PreferencesTest, AStoredIntegerAboveZeroLoadsAsOnAndIsNotWrittenBack) {
    // Anything above zero counts as on. A stored 2 loads as true and stays 2, since loading does
    // not rewrite it as 1.
    const std::pair<int, bool> cases[] = {{0, false}, {1, true}, {2, true}, {-1, false}};
    for (const auto& [stored, expected] : cases) {
        store.preset("SoundEnabled", stored);
        store.preset("VibrationEnabled", stored);
        restart();
        store.clearCalls();

        EXPECT_EQ(sound().value(), expected) << stored;
        EXPECT_EQ(vibration().value(), expected) << stored;
        EXPECT_EQ(store.calls().countOf("setInt"), 0) << stored;
        EXPECT_EQ(store.stored("SoundEnabled"), FakePreferenceStore::Value(stored));
    }
}

TEST_F(PreferencesTest, EveryFlipIsStoredInsideTheChangeAndNothingElseIs) {
    // Subscribing delivers the current value at once, before anything was stored, which gives the
    // empty first entry; 0 and 1 follow from the two real flips.
    std::vector<std::optional<FakePreferenceStore::Value>> seenByLaterSubscriber;
    vibration().subscribe(
        [&](bool) { seenByLaterSubscriber.push_back(store.stored("VibrationEnabled")); });
    store.clearCalls();

    vibration().set(false);
    // Neither this repeat nor the sound set to its present value changes anything, so neither is
    // written.
    vibration().set(false);
    vibration().set(true);
    sound().set(true);

    EXPECT_EQ(store.calls().list(), (std::vector<std::string>{"setInt(\"VibrationEnabled\", 0)",
                                                              "setInt(\"VibrationEnabled\", 1)"}));
    // The persistence chain subscribed first, so a subscriber sees the change already stored.
    EXPECT_EQ(seenByLaterSubscriber,
              (std::vector<std::optional<FakePreferenceStore::Value>>{std::nullopt, 0, 1}));
}

TEST_F(PreferencesTest, TheStoreIsReadAtFirstUseOnceARun) {
    store.preset("VibrationEnabled", 0);
    EXPECT_FALSE(vibration().value());

    store.deleteAll();
    EXPECT_FALSE(vibration().value());
    // One read for each setting. The emptied store goes unnoticed because the values are kept for
    // the rest of the run.
    EXPECT_EQ(store.calls().countOf("getInt"), 2);

    restart();
    EXPECT_TRUE(vibration().value());
}

TEST_F(PreferencesTest, AFlipSurvivesARestart) {
    sound().set(false);
    restart();
    EXPECT_FALSE(sound().value());
    EXPECT_TRUE(vibration().value());
}

}  // namespace
}  // namespace zarvolt::app
