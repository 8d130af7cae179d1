/*
 * Checks how DLocalizationManager::Instance finds or makes a manager and when that manager loads
 * its texts. Without one in the scene, it makes an object and loads the Localization document at
 * once; a manager placed in the scene is used as it is and loads its own document at the first
 * lookup.
 */
#include "app/localization/d_localization_manager.h"

#include <gtest/gtest.h>

#include "engine/core/object.h"
#include "tests/app/localization/text_source_fixture.h"

namespace zarvolt::app::DTools {
namespace {

using platform::DeviceLanguage;

constexpr const char* kLocalization = R"(<texts><play EN="Play" DE="Spielen"/></texts>)";

// Only root objects are counted, and a duplicate of the same name would show up as 2.
int objectsNamed(engine::Scene& scene, const std::string& name) {
    int count = 0;
    for (std::size_t i = 0; i < scene.rootCount(); ++i) {
        count += scene.root(i).name() == name ? 1 : 0;
    }
    return count;
}

TEST(DLocalizationManagerTest, InstanceMakesOneLoadedManagerOfTheLocalizationDocument) {
    test::TextSourceRun run(DeviceLanguage::German);
    // The document has to exist before Instance() is called, because a made manager loads inside
    // that call.
    run.writeDocument("Localization", kLocalization);
    DLocalizationManager& manager = DLocalizationManager::Instance(run.h.engine());
    EXPECT_EQ(manager.object().name(), "Auto_DLocalizationManager");
    EXPECT_EQ(manager.resource, "Localization");
    EXPECT_EQ(manager.KeysTotal(), 1) << "the made manager is loaded at once";
    EXPECT_EQ(&DLocalizationManager::Instance(run.h.engine()), &manager);
    EXPECT_EQ(objectsNamed(run.h.scene(), "Auto_DLocalizationManager"), 1);
    EXPECT_EQ(manager.GetLocalText("play"), "Spielen");
}

TEST(DLocalizationManagerTest, AManagerOfTheSceneServesAndLoadsAtItsFirstLookup) {
    test::TextSourceRun run(DeviceLanguage::English);
    run.writeDocument("mine", kLocalization);
    auto& placed = run.h.add<DLocalizationManager>("Placed");
    placed.resource = "mine";
    DLocalizationManager& found = DLocalizationManager::Instance(run.h.engine());
    EXPECT_EQ(&found, &placed);
    // Finding the placed manager does not load it; the lookup on the next line does.
    EXPECT_EQ(found.KeysTotal(), 0);
    EXPECT_EQ(found.GetLocalText("play"), "Play");
    EXPECT_EQ(objectsNamed(run.h.scene(), "Auto_DLocalizationManager"), 0);
}

TEST(DLocalizationManagerTest, ADestroyedManagerIsReplacedAtTheNextAccess) {
    test::TextSourceRun run(DeviceLanguage::English);
    run.writeDocument("Localization", kLocalization);
    DLocalizationManager& first = DLocalizationManager::Instance(run.h.engine());
    run.h.engine().destroy(first.object());
    run.h.frames(1);
    DLocalizationManager& second = DLocalizationManager::Instance(run.h.engine());
    EXPECT_EQ(second.GetLocalText("play"), "Play");
    // The destroyed manager's object is gone by now, so the count of one is the replacement alone.
    EXPECT_EQ(objectsNamed(run.h.scene(), "Auto_DLocalizationManager"), 1);
}

}  // namespace
}  // namespace zarvolt::app::DTools
