// The policy scene the app ships, first in build order, loaded from the asset folder the way the
// program loads it.
#include <gtest/gtest.h>

#include <string>

#include "app/app_component_types.h"
#include "app/policy/policy_manager.h"
#include "engine/core/object.h"
#include "engine/data/asset_folder.h"
#include "engine/data/field_registry.h"
#include "engine/data/scene_files.h"
#include "engine/ui/button.h"
#include "engine/ui/panel.h"
#include "engine/ui/rich_text.h"
#include "tests/support/android_classes.h"
#include "tests/support/engine_harness.h"

namespace zarvolt::test {
namespace {

// Prefix for the paths of the window's texts and button. The landscape window is the one these
// tests expect to be shown.
constexpr const char* kWindow = "/Canvas/Fade/Landscape";

// The harness is given a pointer to the store, so the store has to outlive the Start that uses it.
// It can also be read after the consent was given, or filled before the start.
struct ShippedPolicySceneTest : ::testing::Test {
    platform::FakePreferenceStore store;

    // One start of the app: the scenes of the asset folder, the first one loaded.
    struct Start {
        // The component types are registered before the scene files are added. If adding them
        // fails, the load is not tried and loaded stays false, which the tests assert on first.
        explicit Start(platform::FakePreferenceStore& store, platform::DeviceLanguage language)
            : h(HarnessOptions{.language = language, .preferences = &store}) {
            defineAndroidClasses(h.java(), h.preferences());
            app::registerAppComponentTypes(h.engine().runState<engine::FieldRegistry>());
            loaded = engine::addSceneFiles(h.engine()) && h.engine().scenes().loadSceneNow(0);
        }
        std::string scene() { return h.scene().name(); }
        engine::Object& at(const std::string& path) {
            engine::Object* object = h.scene().findObject(path);
            EXPECT_NE(object, nullptr) << path;
            // A path that is not found still fails the test, and a new object named "missing"
            // gives the caller something valid to refer to.
            return object != nullptr ? *object : h.scene().createObject("missing");
        }
        std::string text(const std::string& path) {
            return at(path).getComponent<engine::RichText>()->text;
        }

        EngineHarness h;
        bool loaded = false;
    };
};

TEST_F(ShippedPolicySceneTest, AFirstStartFadesInTheWindowOverNoAdsAndOkGoesOnToTheMainScene) {
    Start start(store, platform::DeviceLanguage::English);
    ASSERT_TRUE(start.loaded);
    EXPECT_EQ(start.scene(), "policy");
    // One frame is enough for the window to be up and the fade to have begun, but not to have
    // ended; hence the alpha strictly between 0 and 1 below.
    start.h.frames(1);
    EXPECT_TRUE(start.at(kWindow).activeSelf());
    EXPECT_FALSE(start.at("/Canvas/Fade/Portrait").activeSelf());
    EXPECT_EQ(start.text(std::string(kWindow) + "/Header"), "Privacy Policy");
    const std::string body = start.text(std::string(kWindow) + "/Body");
    // Compares only from the link tag to the end of the body, so the wording of the main text can
    // change freely. The match includes the space before the tag, which is the separator used when
    // the text comes first.
    EXPECT_EQ(body.substr(body.find(" <link=")),
              " <link=https://zarvolt.app/privacy-policy><#0099ff>Privacy Policy</color></link>");
    EXPECT_EQ(start.text(std::string(kWindow) + "/Ok/Caption"), "OK");
    const engine::Panel& fade = *start.at("/Canvas/Fade").getComponent<engine::Panel>();
    EXPECT_GT(fade.alpha(), 0.0f);
    EXPECT_LT(fade.alpha(), 1.0f);
    start.h.advance(1.0);
    EXPECT_FLOAT_EQ(fade.alpha(), 1.0f);
    // This has to be checked before OK is pressed, as it is a statement about the time without
    // consent.
    EXPECT_TRUE(start.h.ads().calls().empty()) << "no ad service before consent";

    start.at(std::string(kWindow) + "/Ok").getComponent<engine::Button>()->onClick.invoke();
    // The scene change asked for by the click takes effect in this frame.
    start.h.frames(1);
    EXPECT_EQ(start.scene(), "main");
    EXPECT_EQ(store.getInt(app::PolicyPopup::PolicyManager::PREFS_KEY, 0), 1);
}

TEST_F(ShippedPolicySceneTest, EveryLanguageHasEveryPolicyText) {
    for (const platform::DeviceLanguage language :
         {platform::DeviceLanguage::English, platform::DeviceLanguage::Russian,
          platform::DeviceLanguage::ChineseSimplified, platform::DeviceLanguage::Japanese,
          platform::DeviceLanguage::German, platform::DeviceLanguage::Portuguese}) {
        // A new store for each language makes every start a first one, with the policy window up
        // and its texts filled in.
        platform::FakePreferenceStore fresh;
        Start start(fresh, language);
        ASSERT_TRUE(start.loaded);
        start.h.frames(1);
        for (const char* element : {"/Header", "/Body", "/Ok/Caption"}) {
            // Only emptiness is tested, so this finds a language without a text, not a wrong
            // translation. The three elements are the header, the body and the button's caption.
            EXPECT_FALSE(start.text(kWindow + std::string(element)).empty())
                << platform::englishName(language) << element;
        }
        // Covers the log from the start of this language's engine, including the loading of the
        // scene.
        for (const auto& line : start.h.log().lines()) {
            EXPECT_NE(line.level, platform::FakeLog::Level::Error)
                << platform::englishName(language) << ": " << line.text;
        }
    }
}

TEST_F(ShippedPolicySceneTest, WithConsentStoredTheFirstFrameIsTheMainScenes) {
    store.setInt(app::PolicyPopup::PolicyManager::PREFS_KEY, 1);
    Start start(store, platform::DeviceLanguage::English);
    // No frame is run before the scene's name is read, so the step from the policy scene to the
    // main one must already be complete when loading returns.
    ASSERT_TRUE(start.loaded);
    EXPECT_EQ(start.scene(), "main");
}

}  // namespace
}  // namespace zarvolt::test
