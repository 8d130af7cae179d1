/*
 * Checks the VSharedPreferences bridge against fake Java classes: what init() looks up, what
 * getPreferences() sends to the plugin, and which errors reach the caller. init() comes first, as
 * it obtains the activity and the class used by the later queries. On a platform without Java both
 * calls are still allowed, and a query gives nullopt.
 */
#include "app/core/v_shared_preferences.h"

#include <gtest/gtest.h>

#include "tests/support/android_classes.h"
#include "tests/support/engine_harness.h"

namespace zarvolt::app {
namespace {

using platform::JavaException;
using platform::JavaValue;
using test::EngineHarness;
using test::HarnessOptions;
using test::pluginClassName;

class VSharedPreferencesTest : public ::testing::Test {
protected:
    EngineHarness h;
    // Members are initialised in the order written, so the harness exists before the classes are
    // defined on it, and the classes before any test calls init().
    platform::JavaObjectHandle activity = test::defineAndroidClasses(h.java(), h.preferences());
    VSharedPreferences& bridge = h.add<VSharedPreferences>("Game");
};

TEST_F(VSharedPreferencesTest, InitTakesTheActivityThenOpensThePluginClass) {
    bridge.init();

    EXPECT_EQ(bridge.activity(), activity);
    EXPECT_TRUE(h.java().isLive(bridge.clazz()));
    // The player class is needed only to read the activity and is released straight after; the
    // plugin class is found last and kept for the queries.
    EXPECT_EQ(
        h.java().calls().list(),
        (std::vector<std::string>{"findClass(\"com.zarvolt.engine.Player\")",
                                  "getStaticField(com.zarvolt.engine.Player, "
                                  "\"currentActivity\")",
                                  "release(class#2)", "findClass(\"com.tulmo.mylibrary.Clazz\")"}));
}

TEST_F(VSharedPreferencesTest, GetPreferencesAsksThePluginWithTheActivityAndTheKey) {
    h.preferences().preset("userName", std::string("Vera"));
    // An integer entry comes back as nullopt, just like a key that is absent.
    h.preferences().preset("coin", 5);
    bridge.init();
    h.java().clearCalls();

    EXPECT_EQ(bridge.getPreferences("userName"), "Vera");
    EXPECT_EQ(bridge.getPreferences("coin"), std::nullopt);
    EXPECT_EQ(bridge.getPreferences("absent"), std::nullopt);
    EXPECT_EQ(h.java().calls().list()[0],
              "callStatic(com.tulmo.mylibrary.Clazz, \"getVar\", [object#1, \"userName\"])");
}

TEST_F(VSharedPreferencesTest, ABuildWithoutThePluginClassFailsInInit) {
    h.java().removeClass(pluginClassName);
    EXPECT_THROW(bridge.init(), JavaException);
    // The activity is fetched before the plugin class is looked up, so it is already set when
    // init() throws, while clazz() stays empty.
    EXPECT_EQ(bridge.activity(), activity);
    EXPECT_TRUE(bridge.clazz().empty());
}

TEST_F(VSharedPreferencesTest, AnErrorInsideGetVarPassesToTheCaller) {
    h.java().defineClass(pluginClassName).staticMethod("getVar", [](const auto&) -> JavaValue {
        throw JavaException("java.lang.SecurityException: no access");
    });
    // init() only finds the class and does not call getVar, so the error first appears at the
    // query.
    bridge.init();
    EXPECT_THROW(bridge.getPreferences("key"), JavaException);
}

TEST(VSharedPreferencesWithoutJava, StaysClosedWithOneInfoLine) {
    EngineHarness h{HarnessOptions{.javaBridge = false}};
    auto& bridge = h.add<VSharedPreferences>("Game");
    bridge.init();

    EXPECT_EQ(bridge.getPreferences("key"), std::nullopt);
    // The whole log is compared, so the query after init() must not add a second line.
    EXPECT_EQ(h.log().lines(),
              (std::vector<platform::FakeLog::Line>{
                  {platform::FakeLog::Level::Info,
                   "VSharedPreferences: this platform has no Java bridge; the Android preference "
                   "bridge stays closed"}}));
}

}  // namespace
}  // namespace zarvolt::app
