/*
 * Drives the fire controller's sight modes (aim, laser, night vision) and its casing ejection
 * through a ready-made fire scene, then reads the results back from scene objects. A typical test
 * enters with one weapon, calls the same methods the buttons call, and checks poses, sprites,
 * materials, beams or sounds. Scene time moves only when a test advances the harness, so checks
 * made straight after a call see its immediate effect, and later ones see timed effects such as
 * the zoom or the pose return. The casing tests call bulletUp directly and recover the impulse
 * from the rigid body.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include <glm/gtc/quaternion.hpp>

#include "app/app_component_types.h"
#include "app/weapons/fire_mode.h"
#include "engine/core/random.h"
#include "engine/data/field_registry.h"
#include "engine/physics/rigid_body.h"
#include "engine/ui/sprite_renderer.h"
#include "tests/support/fire_scene.h"

namespace zarvolt::app {
namespace {

constexpr int kPistol = 0;
constexpr int kRifle = 2;

// Member order matters here: fire and h are references into scene, so scene has to be constructed
// before them. GoogleTest builds a new fixture for each test, so modes, sound counts and casings
// do not carry over.
struct FireModeSightsTest : ::testing::Test {
    test::FireScene scene;
    FireMode& fire = *scene.fire;
    test::EngineHarness& h = scene.h();

    float cameraScale() const { return scene.cameraImage->transform().localScale().x; }
    // The index follows the weapon's poses: 0 is the beam seen with Idle, 1 the one seen with
    // Fire.
    engine::Object& beam(int pose) {
        return *scene.weapon(kPistol).laserObjList[static_cast<std::size_t>(pose)];
    }
    // The casing last thrown from the ejection point.
    engine::Object& lastCasing(int item, int point) {
        // New casings are appended as children of the ejection point, so the last child is the
        // newest. The point must hold at least one casing; with none, the index would be -1.
        engine::Object& trans = *scene.weapon(item).bulletPoint[static_cast<std::size_t>(point)];
        return trans.child(trans.childCount() - 1);
    }
    // The casing's impulse, read back from its velocity.
    glm::vec3 impulseOf(engine::Object& casing) {
        // Velocity times mass equals the applied impulse only for a body that started at rest and
        // has not been stepped since, so call this before advancing time.
        const auto& body = *casing.getComponent<engine::RigidBody>();
        return body.velocity() * body.mass;
    }
};

// Each sight button flips its mode, then plays the sound of the new state.
TEST_F(FireModeSightsTest, EachSightButtonPlaysTheSoundOfItsNewState) {
    // Pointers to members let one loop drive three buttons. Each case ends with its mode off
    // again, so the next case starts from the same state.
    struct Case {
        void (FireMode::*button)();
        engine::ReactiveValue<bool> FireMode::*mode;
        const char* on;
        const char* off;
    };
    const Case cases[] = {
        {&FireMode::btnAim, &FireMode::isAimMode, "aim_on", "aim_off"},
        {&FireMode::btnLaser, &FireMode::isLaserMode, "laser_on", "laser_off"},
        {&FireMode::btnGreen, &FireMode::isGreen, "nvg_on", "nvg_off"},
    };
    scene.enter(kPistol);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.on);
        (fire.*c.button)();
        EXPECT_TRUE((fire.*c.mode).value());
        EXPECT_EQ(scene.plays(c.on), 1);
        // The off sound must still be at zero here; a button that played the sound of the state it
        // leaves would fail at this point.
        EXPECT_EQ(scene.plays(c.off), 0);
        (fire.*c.button)();
        EXPECT_FALSE((fire.*c.mode).value());
        EXPECT_EQ(scene.plays(c.off), 1);
    }
}

TEST_F(FireModeSightsTest, AimingShowsTheAimedViewAndZoomsTheCameraPicture) {
    scene.enter(kPistol);
    fire.btnAim();
    EXPECT_TRUE(fire.isAimMode.value());
    EXPECT_EQ(fire.aimImage->sprite, fire.aimSprite[1]);
    EXPECT_FALSE(scene.pose(kPistol, "Idle").activeSelf());
    EXPECT_FALSE(scene.pose(kPistol, "Fire").activeSelf());
    EXPECT_TRUE(scene.pose(kPistol, "Aim").activeSelf());
    EXPECT_FALSE(scene.crosshair->activeSelf());
    // Halfway through the 0.3 s the scale must lie strictly between 1 and 1.5, which proves a
    // gradual zoom and not a jump.
    h.advance(0.15);
    EXPECT_GT(cameraScale(), 1.0f);
    EXPECT_LT(cameraScale(), 1.5f);
    h.advance(0.15);
    EXPECT_FLOAT_EQ(cameraScale(), 1.5f);

    // An aimed shot keeps the aimed view: the pose return does nothing.
    fire.btnDownShot();
    // 0.11 s is just past the 0.1 s firing pose, so a pose return that ignored the aim mode would
    // have brought Idle back by now.
    h.advance(0.11);
    EXPECT_TRUE(scene.pose(kPistol, "Aim").activeSelf());
    EXPECT_FALSE(scene.pose(kPistol, "Idle").activeSelf());

    fire.btnAim();
    EXPECT_EQ(fire.aimImage->sprite, fire.aimSprite[0]);
    EXPECT_TRUE(scene.pose(kPistol, "Idle").activeSelf());
    EXPECT_FALSE(scene.pose(kPistol, "Aim").activeSelf());
    EXPECT_TRUE(scene.crosshair->activeSelf());
    h.advance(0.3);
    EXPECT_FLOAT_EQ(cameraScale(), 1.0f);
}

TEST_F(FireModeSightsTest, LeavingTheGameScreenEndsAiming) {
    scene.enter(kPistol);
    fire.btnAim();
    // Aiming is left switched on deliberately: leaving the screen alone has to clear the mode and
    // restore the Idle pose.
    scene.leave();
    EXPECT_FALSE(fire.isAimMode.value());
    EXPECT_TRUE(scene.pose(kPistol, "Idle").activeSelf());
    EXPECT_FALSE(scene.pose(kPistol, "Aim").activeSelf());
}

TEST_F(FireModeSightsTest, TheLaserBeamShowsOnlyOutsideTheAimedView) {
    scene.enter(kPistol);
    EXPECT_FALSE(beam(0).activeSelf());
    fire.btnAim();
    // The laser is switched on while aiming, so its mode and button sprite change but neither beam
    // may appear. Ending the aim below then reveals the Idle beam without another press of the
    // laser button.
    fire.btnLaser();
    EXPECT_EQ(fire.laserImage->sprite, fire.laserSprite[1]);
    EXPECT_FALSE(beam(0).activeSelf());
    EXPECT_FALSE(beam(1).activeSelf());

    fire.btnAim();
    EXPECT_TRUE(beam(0).activeSelf());

    // From the hip the beams change with the poses.
    fire.btnDownShot();
    EXPECT_FALSE(beam(0).activeSelf());
    EXPECT_TRUE(beam(1).activeSelf());
    h.advance(0.11);
    EXPECT_TRUE(beam(0).activeSelf());
    EXPECT_FALSE(beam(1).activeSelf());

    fire.btnLaser();
    EXPECT_EQ(fire.laserImage->sprite, fire.laserSprite[0]);
    EXPECT_FALSE(beam(0).activeSelf());
}

TEST_F(FireModeSightsTest, NightVisionTintsTheCameraTheWeaponsChildImagesAndNewCasings) {
    // A material set beforehand shows what night vision overwrites: the one on the Fire image, a
    // direct child of the weapon, is replaced and later cleared to null, not restored. The one on
    // Sight, a grandchild, survives.
    auto ownMaterial = std::make_shared<engine::Material>("Own");
    scene.pose(kPistol, "Fire").getComponent<engine::Image>()->material = ownMaterial;
    auto& deep = scene.pose(kPistol, "Idle").createChild("Sight").addComponent<engine::Image>();
    deep.material = ownMaterial;
    scene.enter(kPistol);

    fire.btnGreen();
    EXPECT_EQ(fire.viewImage->sprite, fire.viewSprite[1]);
    EXPECT_EQ(scene.cameraImage->material, scene.greenMat);
    for (const char* pose : {"Idle", "Fire", "Aim"}) {
        EXPECT_EQ(scene.pose(kPistol, pose).getComponent<engine::Image>()->material, scene.greenMat)
            << pose;
    }
    EXPECT_EQ(deep.material, ownMaterial) << "deeper descendants are left alone";
    fire.btnDownShot();
    // This reference stays usable after the mode is switched off, because a casing lives 2.5 s and
    // the test advances only 0.11 s.
    engine::SpriteRenderer& tinted =
        *lastCasing(kPistol, 0).findChild("h")->getComponent<engine::SpriteRenderer>();
    EXPECT_EQ(tinted.material.current()->getColor("_Color"), fire.greenColor);

    fire.btnGreen();
    EXPECT_EQ(fire.viewImage->sprite, fire.viewSprite[0]);
    EXPECT_EQ(scene.cameraImage->material, nullptr);
    for (const char* pose : {"Idle", "Fire", "Aim"}) {
        EXPECT_EQ(scene.pose(kPistol, pose).getComponent<engine::Image>()->material, nullptr)
            << pose;
    }
    EXPECT_EQ(tinted.material.current()->getColor("_Color"), fire.greenColor)
        << "a casing keeps its tint";
    // The pistol has to re-arm first. Otherwise the second press would throw nothing and
    // lastCasing would return the tinted casing again.
    h.advance(0.11);
    fire.btnDownShot();
    const engine::Material* untinted = lastCasing(kPistol, 0)
                                           .findChild("h")
                                           ->getComponent<engine::SpriteRenderer>()
                                           ->material.current();
    // Either outcome counts as untinted: no material at all, or one whose colour differs from the
    // night vision colour.
    EXPECT_TRUE(untinted == nullptr || untinted->getColor("_Color") != fire.greenColor);
}

// Which variant a casing shows, by the kind of weapon that threw it.
TEST_F(FireModeSightsTest, ACasingShowsTheVariantOfItsKind) {
    // Indexed by item number, so item 2 expects r and item 3 expects s.
    const char* shown[] = {"h", "h", "r", "s", "r", "", "", ""};
    for (int item = 0; item < 8; ++item) {
        SCOPED_TRACE(item);
        scene.enter(item);
        // Calling bulletUp directly also covers weapons that throw no casing when fired, such as
        // the hand grenades.
        fire.bulletUp(*scene.weapon(item).bulletPoint[0], false);
        engine::Object& casing = lastCasing(item, 0);
        for (const char* variant : {"h", "r", "s"}) {
            EXPECT_EQ(casing.findChild(variant)->activeSelf(), std::string(variant) == shown[item])
                << variant;
        }
        scene.leave();
    }
}

TEST_F(FireModeSightsTest, WithEqualBoundsEveryCasingGetsExactlyThatImpulseAlongItsOwnAxes) {
    scene.enter(kRifle);
    engine::Object& point = *scene.weapon(kRifle).bulletPoint[0];
    // A quarter turn about z moves the point's right and up away from its parent's axes. An
    // impulse applied along unrotated axes would therefore fail the dot products below.
    point.transform().setLocalRotation(glm::angleAxis(glm::radians(90.0f), glm::vec3(0, 0, 1)));
    const glm::vec3 right = point.transform().right();
    const glm::vec3 up = point.transform().up();
    const glm::vec3 forward = point.transform().forward();
    // The fire scene's bounds are (1, 2, 3) on both ends.
    for (int i = 0; i < 3; ++i) {
        fire.bulletUp(point, false);
        engine::Object& casing = lastCasing(kRifle, 0);
        const glm::vec3 impulse = impulseOf(casing);
        EXPECT_NEAR(glm::dot(impulse, right), 1.0f, 1e-4f);
        EXPECT_NEAR(glm::dot(impulse, up), 2.0f, 1e-4f);
        EXPECT_NEAR(glm::dot(impulse, forward), 3.0f, 1e-4f);
        EXPECT_EQ(casing.transform().position(), point.transform().position());
        EXPECT_EQ(casing.transform().localScale(), glm::vec3(1.0f));
    }
}

TEST_F(FireModeSightsTest, TheImpulseIsDrawnUpSidewaysForwardAndInvertingMirrorsOnlySideways) {
    Weapon& weapon = scene.weapon(kRifle);
    // The two vectors are the lower and upper bounds, with x sideways, y up and z forward. The
    // three ranges differ, so drawing them in another order would give other values, and the
    // sideways range is lopsided, so mirroring cannot be mistaken for a swap of its bounds.
    weapon.bulletUpOtV3 = {-4.0f, 1.0f, 0.5f};
    weapon.bulletUpDoV3 = {6.0f, 3.0f, 2.5f};
    scene.enter(kRifle);
    engine::Object& point = *weapon.bulletPoint[0];
    const glm::vec3 right = point.transform().right();
    h.engine().random().seed(11);
    fire.bulletUp(point, false);
    const glm::vec3 plain = impulseOf(lastCasing(kRifle, 0));
    // Reseeding with the same number makes the second casing repeat the draws of the first,
    // leaving the invert flag as the sole difference.
    h.engine().random().seed(11);
    fire.bulletUp(point, true);
    const glm::vec3 mirrored = impulseOf(lastCasing(kRifle, 0));

    // A separate generator with the same seed replays the expected draws: up from 1 to 3 first,
    // then sideways from -4 to 6, then forward from 0.5 to 2.5.
    engine::Random draws(11);
    const float a = draws.floatRange(1.0f, 3.0f);
    const float b = draws.floatRange(-4.0f, 6.0f);
    const float c = draws.floatRange(0.5f, 2.5f);
    EXPECT_NEAR(glm::dot(plain, point.transform().up()), a, 1e-4f);
    EXPECT_NEAR(glm::dot(plain, right), b, 1e-4f);
    EXPECT_NEAR(glm::dot(plain, point.transform().forward()), c, 1e-4f);
    EXPECT_NEAR(glm::dot(mirrored, right), -glm::dot(plain, right), 1e-4f);
    // Subtracting the sideways part leaves up plus forward, which must be the same for both
    // casings.
    const glm::vec3 rest = plain - right * glm::dot(plain, right);
    const glm::vec3 mirroredRest = mirrored - right * glm::dot(mirrored, right);
    EXPECT_NEAR(glm::length(rest - mirroredRest), 0.0f, 1e-4f);
}

TEST_F(FireModeSightsTest, StopParticleStopsTheActiveSystemsOnAnObjectAndItsDescendants) {
    scene.enter(kPistol);
    Weapon& weapon = scene.weapon(kPistol);
    engine::Object& holder = weapon.object().createChild("Effects");
    auto& own = holder.addComponent<engine::ParticleSystem>();
    auto& nested = holder.createChild("Spark").addComponent<engine::ParticleSystem>();
    // Looping systems do not run out by themselves, so an end of emission can only come from the
    // call. The weapon's own particle lies outside Effects and serves as the control.
    own.looping = nested.looping = true;
    own.play();
    nested.play();
    weapon.particle->restart();

    auto& registry = h.engine().runState<engine::FieldRegistry>();
    registerAppComponentTypes(registry);
    // The call goes through the registry by operation name, as scene data would make it, so the
    // types must be registered beforehand.
    ASSERT_TRUE(registry.call(fire, "StopParticle", &holder));
    EXPECT_FALSE(own.isEmitting());
    EXPECT_FALSE(nested.isEmitting());
    EXPECT_TRUE(weapon.particle->isEmitting());
}

}  // namespace
}  // namespace zarvolt::app
