/*
 * Checks the consent step by starting the app over a fake preference store that outlives each
 * start. A start loads the policy scene, whose manager either shows the window or moves straight
 * on to an empty main scene. Pressing OK stores the consent and changes the scene, while the back
 * key quits and stores nothing. The choice of a look is tested apart from this, on a manager with
 * no scene around it.
 */
#include "app/policy/policy_manager.h"

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "tests/app/policy/policy_fixture.h"

namespace zarvolt::app::PolicyPopup {
namespace {

using platform::DeviceLanguage;

// One start of the app over a store that outlives it: the policy scene built as scene data would
// build it (scene 0), then an empty main scene (scene 1).
struct PolicyStart {
    // Passing true for the rig's last argument keeps it from building into the harness's own
    // scene. The parts are made by the factory below when scene 0 loads.
    explicit PolicyStart(platform::FakePreferenceStore& store)
        : rig(DeviceLanguage::English, &store, true) {
        engine::SceneManager& scenes = rig.h.engine().scenes();
        // buildInto has to come first, because it sets rig.source and rig.view, which the
        // manager's references are then taken from. The lambda keeps this, so the PolicyStart must
        // stay where it was constructed.
        scenes.addScene("policy", [this](engine::Scene& scene) {
            rig.buildInto(scene);
            manager = &scene.createObject("Policy").addComponent<PolicyManager>();
            manager->textSource = engine::Ref(rig.source);
            manager->view = engine::Ref(rig.view);
            manager->urlLink = "https://zarvolt.app/privacy-policy";
            manager->styles = {test::testLook(PolicyTypeStyleEnum::Dark, "dark")};
            return true;
        });
        scenes.addScene("main", [](engine::Scene&) { return true; });
        // Loading is the last step, since both factories must be registered by then: the manager
        // may ask for the main scene during this very call.
        loaded = scenes.loadSceneNow(0);
    }

    std::string sceneName() { return rig.h.engine().scenes().activeScene().name(); }
    // Asks for the state in the hierarchy, so a window that is active itself under an inactive
    // parent does not count as shown.
    bool windowShown() { return rig.landscape.window->object().activeInHierarchy(); }
    void pressOk() { rig.landscape.window->okButton->onClick.invoke(); }

    test::PolicyViewRig rig;
    PolicyManager* manager = nullptr;
    bool loaded = false;
};

// The store belongs to the fixture and not to a start, so what one PolicyStart writes is there for
// the next.
struct PolicyManagerTest : ::testing::Test {
    platform::FakePreferenceStore store;
};

TEST_F(PolicyManagerTest, AFirstStartAsksAndOkStoresTheConsentAndGoesOn) {
    PolicyStart start(store);
    start.rig.h.frames(2);
    EXPECT_TRUE(start.windowShown());
    EXPECT_EQ(start.sceneName(), "policy");

    start.pressOk();
    // The consent is already stored when the click returns, but the scene changes only with the
    // next frame.
    EXPECT_EQ(store.getInt("PrivacyPolicyAccepted", 0), 1);
    start.rig.h.frames(1);
    EXPECT_EQ(start.sceneName(), "main");
}

TEST_F(PolicyManagerTest, ALaterStartPassesStraightOnWithoutAFrameOfTheWindow) {
    store.setInt("PrivacyPolicyAccepted", 1);
    PolicyStart start(store);
    ASSERT_TRUE(start.loaded);
    EXPECT_EQ(start.sceneName(), "main");
    EXPECT_EQ(start.rig.h.engine().time().frameCount(), 0) << "before any frame";
}

TEST_F(PolicyManagerTest, OnlyAStored1IsConsentAndTheFlagIsReadOnce) {
    // Values other than 1 must not pass for consent, even when they are non-zero like 2 and -1.
    for (const int stored : {0, 2, -1}) {
        store.setInt("PrivacyPolicyAccepted", stored);
        PolicyStart start(store);
        start.rig.h.frames(2);
        EXPECT_TRUE(start.windowShown()) << stored;
        EXPECT_FALSE(start.manager->IsPolicyAccepted()) << stored;
        // Changes the store behind the manager's back: a second read would now give true, so the
        // false below shows that the first answer is kept.
        store.setInt("PrivacyPolicyAccepted", 1);
        EXPECT_FALSE(start.manager->IsPolicyAccepted()) << "cached from the first read";
    }
}

TEST_F(PolicyManagerTest, TheBackKeyQuitsWithoutStoringAndTheNextStartAsksAgain) {
    {
        PolicyStart start(store);
        start.rig.h.frames(2);
        start.rig.h.engine().input().feedBackKey(true);
        start.rig.h.frames(1);
        EXPECT_FALSE(start.rig.h.host().quitRequested()) << "the release quits, not the press";
        start.rig.h.engine().input().feedBackKey(false);
        start.rig.h.frames(1);
        EXPECT_TRUE(start.rig.h.host().quitRequested());
        // Asks for the key and not its value, because a stored 0 would read the same as no entry.
        EXPECT_FALSE(store.hasKey("PrivacyPolicyAccepted"));
    }
    PolicyStart next(store);
    next.rig.h.frames(2);
    EXPECT_TRUE(next.windowShown());
}

TEST_F(PolicyManagerTest, TheLookIsTheFirstOfTheWantedKindElseTheFirstOfAll) {
    const auto dark1 = test::testLook(PolicyTypeStyleEnum::Dark, "dark1");
    const auto dark2 = test::testLook(PolicyTypeStyleEnum::Dark, "dark2");
    const auto light1 = test::testLook(PolicyTypeStyleEnum::Light, "light1");
    const auto light2 = test::testLook(PolicyTypeStyleEnum::Light, "light2");
    struct Case {
        PolicyTypeStyleEnum wanted;
        std::vector<std::shared_ptr<PolicyViewStyle>> styles;
        std::shared_ptr<PolicyViewStyle> chosen;
    };
    // With Light wanted, {dark1, light1, light2} gives light1, the first match, and {dark1} falls
    // back to dark1. A null entry is passed over, so {nullptr, light2} gives light2 although Dark
    // is wanted. An empty list gives null.
    for (const Case& c : {Case{PolicyTypeStyleEnum::Light, {dark1}, dark1},
                          Case{PolicyTypeStyleEnum::Light, {dark1, light1, light2}, light1},
                          Case{PolicyTypeStyleEnum::Dark, {light1, dark2, dark1}, dark2},
                          Case{PolicyTypeStyleEnum::Dark, {nullptr, light2}, light2},
                          Case{PolicyTypeStyleEnum::Dark, {}, nullptr}}) {
        PolicyManager manager;
        manager.typeStyle = c.wanted;
        manager.styles = c.styles;
        // Shared pointers compare by address, so dark1 and dark2 count as different looks although
        // their kind and colours agree.
        EXPECT_EQ(manager.chooseStyle(), c.chosen)
            << (c.chosen ? c.chosen->name : std::string("none"));
    }
}

}  // namespace
}  // namespace zarvolt::app::PolicyPopup
