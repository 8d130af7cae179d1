/*
 * Starts the main scene over a fake preference store and checks how Game restores coins and opened
 * items, stores later changes and behaves when the Java side is absent. The store outlives a run,
 * so a second start() in one test acts as a restart of the app. The same state is compared in
 * several places: Game's values, the texts and lock marks on screen, and the store's call log.
 */
#include "app/core/game.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <optional>

#include "app/core/preferences.h"
#include "tests/support/main_scene_run.h"

namespace zarvolt::app {
namespace {

using platform::FakePreferenceStore;
using ::testing::ElementsAre;

class GameTest : public test::MainSceneTest {
protected:
    Game& game() { return *run->game; }
    // std::stoi throws on an empty text, which is what a stopped start-up leaves, so this suits
    // only runs that started fully.
    int coinTexts() { return std::stoi(run->ui->coin1Text->text); }
};

TEST_F(GameTest, StartUpRestoresTheStateBeforeTheScreensShowItAndThenStoresTheCoins) {
    store.preset("coin", 7);
    store.preset("item1", 1);
    start();

    EXPECT_EQ(Game::instance(run->h.engine()).get(), &game());
    EXPECT_EQ(run->ui->game.get(), &game());
    EXPECT_EQ(run->preferences->activity(), run->activity);
    // The list fixes the order: coins, item flags, settings, then the write. Item 0 is missing
    // because the scene already opens it. The closing setInt comes from subscribing to the coins,
    // which delivers the current value at once.
    EXPECT_THAT(store.calls().list(),
                ElementsAre("getInt(\"coin\", 0)", "getInt(\"item1\", 0)", "getInt(\"item2\", 0)",
                            "getInt(\"item3\", 0)", "getInt(\"SoundEnabled\", 1)",
                            "getInt(\"VibrationEnabled\", 1)", "setInt(\"coin\", 7)"));
    EXPECT_THAT(game().openItemList, ElementsAre(true, true, false, false));
    // A lock mark is the opposite of the open flag at the same index.
    EXPECT_THAT(run->lockMarksShown(), ElementsAre(false, false, true, true));
    EXPECT_EQ(run->ui->coin2Text->text, "7");
    EXPECT_EQ(run->h.host().calls().count("keepScreenAwake()"), 1);
    EXPECT_TRUE(run->h.log().lines().empty());
}

TEST_F(GameTest, AFirstStartHasNoCoinsStoresThemAtOnceAndOpensTheSceneItemsOnly) {
    start({.openItems = {false, true, false}});
    EXPECT_EQ(game().COIN.value(), 0);
    // This is a stored zero, not an absent key: the first delivery to the storing subscriber
    // writes it.
    EXPECT_EQ(store.stored("coin"), FakePreferenceStore::Value(0));
    EXPECT_THAT(game().openItemList, ElementsAre(false, true, false));
}

TEST_F(GameTest, AStoredFlagOpensAnItemOnlyWhenItIsOne) {
    struct Case {
        bool sceneFlag;
        std::optional<FakePreferenceStore::Value> stored;
        bool open;
    };
    // Only the integer 1 opens an item, so 2 and -1 leave it closed. A string "1" is of the wrong
    // type for getInt and falls back to the default of 0.
    const Case cases[] = {
        {true, 0, true},
        {true, std::nullopt, true},
        {false, 1, true},
        {false, 2, false},
        {false, -1, false},
        {false, std::nullopt, false},
        {false, std::string("1"), false},
    };
    for (const Case& c : cases) {
        const std::string name =
            ::testing::PrintToString(c.sceneFlag) + " with " + ::testing::PrintToString(c.stored);
        // The store is shared by the cases, so both its values and its log are emptied; otherwise
        // an earlier case's read of item3 would be counted again.
        store.deleteAll();
        store.clearCalls();
        if (c.stored) {
            store.preset("item3", *c.stored);
        }
        start({.openItems = {true, false, false, c.sceneFlag}});
        EXPECT_EQ(game().openItemList[3], c.open) << name;
        // A flag that scene data already set is never read.
        EXPECT_EQ(store.calls().count("getInt(\"item3\", 0)"), c.sceneFlag ? 0 : 1) << name;
    }
}

TEST_F(GameTest, AStoredFlagBeyondTheItemsIsNeverRead) {
    // Four items have the indices 0 to 3, so this key is the first one past the end of the list.
    store.preset("item4", 1);
    start({.openItems = {false, false, false, false}});
    EXPECT_EQ(store.calls().count("getInt(\"item4\", 0)"), 0);
    EXPECT_THAT(game().openItemList, ElementsAre(false, false, false, false));
}

TEST_F(GameTest, CoinsAndOpenedItemsSurviveARestart) {
    start();
    game().COIN.set(41);
    // What the unlock popup stores for a video watched to the end.
    store.setInt("item2", 1);
    start();

    EXPECT_EQ(game().COIN.value(), 41);
    EXPECT_EQ(coinTexts(), 41);
    EXPECT_THAT(game().openItemList, ElementsAre(true, false, true, false));
    EXPECT_THAT(run->lockMarksShown(), ElementsAre(false, true, false, true));
}

TEST_F(GameTest, EveryCoinChangeIsStoredBeforeTheSetReturns) {
    start();
    std::vector<std::optional<FakePreferenceStore::Value>> storedWhenSeen;
    // Start-up subscribed first, so this subscriber runs after the write and finds the new value
    // stored. Its first entry, 0, comes from the delivery made on subscribing.
    game().COIN.subscribe([&](int) { storedWhenSeen.push_back(store.stored("coin")); });
    game().COIN.set(1);
    EXPECT_EQ(store.stored("coin"), FakePreferenceStore::Value(1));
    game().COIN.set(6);
    // Setting an equal value notifies nobody, so 6 is written once and seen once.
    game().COIN.set(6);

    EXPECT_EQ(store.calls().count("setInt(\"coin\", 6)"), 1);
    EXPECT_EQ(storedWhenSeen, (std::vector<std::optional<FakePreferenceStore::Value>>{0, 1, 6}));
}

TEST_F(GameTest, DeletePrefsKeepsWhatIsInMemoryUntilTheNextStart) {
    store.preset("item1", 1);
    store.preset("VibrationEnabled", 0);
    store.preset("PrivacyPolicyAccepted", 1);
    start();
    game().COIN.set(30);
    ASSERT_FALSE(Preferences::vibrationEnabled(run->h.engine()).value());

    game().deletePrefs();
    EXPECT_FALSE(store.hasKey("coin"));
    EXPECT_FALSE(store.hasKey("PrivacyPolicyAccepted"));
    EXPECT_EQ(coinTexts(), 30);
    EXPECT_TRUE(game().openItemList[1]);
    EXPECT_FALSE(Preferences::vibrationEnabled(run->h.engine()).value());

    // The storing subscription is still in place after the deletion, but it writes its own key
    // only. The next start therefore finds 31 coins, while item 1 and the vibration setting fall
    // back to their defaults.
    game().COIN.set(31);
    EXPECT_EQ(store.stored("coin"), FakePreferenceStore::Value(31));

    start();
    EXPECT_EQ(game().COIN.value(), 31);
    EXPECT_FALSE(game().openItemList[1]);
    EXPECT_TRUE(Preferences::vibrationEnabled(run->h.engine()).value());
}

TEST_F(GameTest, ABuildWithoutThePluginClassStopsStartUpAfterTheBridgeWithOneErrorLine) {
    store.preset("coin", 5);
    start({.pluginClass = false});

    // The instance is registered before the bridge is opened, so it can be found although start-up
    // stopped.
    EXPECT_EQ(Game::instance(run->h.engine()).get(), &game());
    EXPECT_TRUE(store.calls().empty());
    EXPECT_EQ(game().COIN.value(), 0);
    EXPECT_EQ(run->ui->coin1Text->text, "");
    // Item 0 is open by default yet its mark is shown: the marks were not brought in line with the
    // open list.
    EXPECT_THAT(run->lockMarksShown(), ElementsAre(true, false, true, false));
    EXPECT_FALSE(run->h.host().screenKeptAwake());
    EXPECT_EQ(run->h.log().lines(),
              (std::vector<platform::FakeLog::Line>{
                  {platform::FakeLog::Level::Error,
                   "Game: start-up stopped, the Android preference bridge did not open: "
                   "java.lang.ClassNotFoundException: com.tulmo.mylibrary.Clazz"}}));

    // The run goes on; coins are still not stored, as start-up never subscribed.
    run->h.frames(3);
    game().COIN.set(1);
    EXPECT_EQ(store.stored("coin"), FakePreferenceStore::Value(5));
}

TEST_F(GameTest, APlatformWithoutAJavaBridgeStartsUpWithTheBridgeClosed) {
    store.preset("coin", 5);
    start({.javaBridge = false});
    EXPECT_EQ(coinTexts(), 5);
    EXPECT_TRUE(run->h.host().screenKeptAwake());
    EXPECT_EQ(run->preferences->getPreferences("coin"), std::nullopt);
    // The one line is the bridge's own note that it stays closed; the rest of start-up went
    // through.
    EXPECT_EQ(run->h.log().lines().size(), 1u);
}

TEST_F(GameTest, TheInstanceBelongsToOneRunAndDiesWithItsGame) {
    start();
    engine::Engine& engine = run->h.engine();
    engine.destroy(game().object());
    run->h.frames(1);
    EXPECT_FALSE(Game::instance(engine).alive());

    // A second engine in the same process has no instance, so the lookup goes by engine and not by
    // one process-wide pointer.
    test::EngineHarness next;
    EXPECT_EQ(Game::instance(next.engine()), nullptr);
}

}  // namespace
}  // namespace zarvolt::app
