#include "app/weapons/weapon.h"

#include <gtest/gtest.h>

#include "engine/data/enum_names.h"
#include "tests/support/engine_harness.h"

namespace zarvolt::app {
namespace {

TEST(Weapon, RecordsTheMuzzlePositionOnceBeforeItsFirstActiveFrame) {
    test::EngineHarness h;
    engine::Object& weaponObject = h.object("Pistol");
    weaponObject.setActive(false);
    engine::Object& muzzle = weaponObject.createChild("Muzzle");
    muzzle.transform().setLocalPosition({10.0f, 20.0f, 0.0f});
    auto& weapon = weaponObject.addComponent<Weapon>();
    weapon.particle = &muzzle.addComponent<engine::ParticleSystem>();

    // An explosion moves the particle later; the recorded start must stay the first position.
    weaponObject.setActive(true);
    h.frames(1);
    muzzle.transform().setLocalPosition({300.0f, -100.0f, 0.0f});
    weaponObject.setActive(false);
    weaponObject.setActive(true);
    h.frames(1);

    EXPECT_EQ(weapon.startParticle, glm::vec3(10.0f, 20.0f, 0.0f));
}

TEST(Weapon, ReArmsAfterATenthOfASecondUnlessSceneDataSaysOtherwise) {
    EXPECT_FLOAT_EQ(Weapon{}.timeShot, 0.1f);
}

TEST(Weapon, KindsAreNamedInSceneDataAsTheyAreInTheDescriptor) {
    EXPECT_EQ(engine::enumFromName<Weapon::Type>("auto"), Weapon::Type::auto_);
    EXPECT_EQ(engine::enumToName(Weapon::Type::grenades), "grenades");
    EXPECT_EQ(static_cast<int>(Weapon::Type::grenades), 7);
}

}  // namespace
}  // namespace zarvolt::app
