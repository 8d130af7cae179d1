/*
 * Checks the weapon component by itself: the particle position it records on its first active
 * frame, its default re-arm time, the names of its kinds, and how scene data fills its fields. No
 * fire controller is involved; the tests use a bare engine harness, and those that go through
 * scene data register the component types first.
 */
#include "app/weapons/weapon.h"

#include <gtest/gtest.h>

#include "app/app_component_types.h"
#include "engine/data/enum_names.h"
#include "engine/data/field_registry.h"
#include "engine/data/scene_files.h"
#include "tests/support/engine_harness.h"

namespace zarvolt::app {
namespace {

TEST(Weapon, RecordsTheMuzzlePositionOnceBeforeItsFirstActiveFrame) {
    test::EngineHarness h;
    engine::Object& weaponObject = h.object("Pistol");
    // Kept inactive until the particle is assigned, so the first active frame finds it in place.
    weaponObject.setActive(false);
    engine::Object& muzzle = weaponObject.createChild("Muzzle");
    muzzle.transform().setLocalPosition({10.0f, 20.0f, 0.0f});
    auto& weapon = weaponObject.addComponent<Weapon>();
    weapon.particle = &muzzle.addComponent<engine::ParticleSystem>();

    // An explosion moves the particle later; the recorded start must stay the first position.
    weaponObject.setActive(true);
    h.frames(1);
    muzzle.transform().setLocalPosition({300.0f, -100.0f, 0.0f});
    // Going inactive and active again must not record a second time, or the start would become
    // (300, -100, 0).
    weaponObject.setActive(false);
    weaponObject.setActive(true);
    h.frames(1);

    EXPECT_EQ(weapon.startParticle, glm::vec3(10.0f, 20.0f, 0.0f));
}

TEST(Weapon, ReArmsAfterATenthOfASecondUnlessSceneDataSaysOtherwise) {
    EXPECT_FLOAT_EQ(Weapon{}.timeShot, 0.1f);
}

TEST(Weapon, KindsAreNamedInSceneDataAsTheyAreInTheDescriptor) {
    // Since auto is a C++ keyword, the enumerator carries an underscore that the scene name must
    // not show.
    EXPECT_EQ(engine::enumFromName<Weapon::Type>("auto"), Weapon::Type::auto_);
    EXPECT_EQ(engine::enumToName(Weapon::Type::grenades), "grenades");
    EXPECT_EQ(static_cast<int>(Weapon::Type::grenades), 7);
}

TEST(Weapon, SceneDataDescribesAWeapon) {
    test::EngineHarness h;
    auto& registry = h.engine().runState<engine::FieldRegistry>();
    registerAppComponentTypes(registry);
    // The component refers by path to children that appear later in the same text, so references
    // can resolve only once those objects exist. A # suffix names the component wanted on the
    // object.
    ASSERT_TRUE(engine::buildSceneText(h.engine(), R"({"objects": [{"name": "Rifle",
        "active": false, "components": [{"type": "Weapon", "fields": {"type": "auto", "ammo": 30,
            "isAim": true, "bulletUpOtV3": [1, 2, 3], "bulletUpDoV3": [4, 5, 6],
            "stateObjList": ["/Rifle/Idle", "/Rifle/Fire", "/Rifle/Aim"],
            "shotSndList": ["/Rifle/Idle#AudioSource"], "particle": "/Rifle/Fire",
            "bulletPoint": ["/Rifle/Idle"]}}],
        "children": [{"name": "Idle", "components": [{"type": "AudioSource"}]},
                     {"name": "Fire", "components": [{"type": "ParticleSystem"}]},
                     {"name": "Aim"}]}]})",
                                       "scenes/main.json", h.scene()))
        << h.log().lines().back().text;
    const Weapon& weapon = *h.scene().findObject("/Rifle")->getComponent<Weapon>();
    EXPECT_EQ(weapon.type, Weapon::Type::auto_);
    EXPECT_EQ(weapon.ammo, 30);
    // timeShot, isLaser and particleGran are absent from the text, so they must keep their
    // defaults: 0.1 s, false and an empty reference.
    EXPECT_FLOAT_EQ(weapon.timeShot, 0.1f);
    EXPECT_TRUE(weapon.isAim);
    EXPECT_FALSE(weapon.isLaser);
    EXPECT_EQ(weapon.bulletUpDoV3, glm::vec3(4, 5, 6));
    // The size is asserted first because a shorter list would make the index 2 below invalid.
    ASSERT_EQ(weapon.stateObjList.size(), 3u);
    EXPECT_EQ(weapon.stateObjList[2]->name(), "Aim");
    EXPECT_EQ(weapon.shotSndList.size(), 1u);
    EXPECT_TRUE(weapon.particle.alive());
    EXPECT_FALSE(weapon.particleGran.alive());
    // Reading the field back gives the kind's name, not its number, in the same form the scene
    // text used.
    const engine::Result<std::string> type = registry.readField(weapon, "type");
    ASSERT_TRUE(type);
    EXPECT_EQ(*type, "auto");
}

}  // namespace
}  // namespace zarvolt::app
