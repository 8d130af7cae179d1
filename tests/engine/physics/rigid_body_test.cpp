/*
 * Drives rigid bodies through the engine harness and checks how impulses, moves by code, disabling
 * and destruction show up in the object's transform and in the world's body count. Tests get a
 * body from makeBody, which leaves it active, without gravity or angular damping, so the expected
 * positions follow from impulse over mass times the time that passed. The harness then steps the
 * engine by frames or seconds, and the transform is read afterwards.
 */
#include "engine/physics/rigid_body.h"

#include <gtest/gtest.h>
#include <glm/gtc/quaternion.hpp>

#include "engine/physics/physics_world.h"
#include "tests/support/engine_harness.h"

namespace zarvolt::engine {
namespace {

using test::EngineHarness;

void expectNear(const glm::vec3& actual, const glm::vec3& expected, float tolerance) {
    EXPECT_NEAR(actual.x, expected.x, tolerance);
    EXPECT_NEAR(actual.y, expected.y, tolerance);
    EXPECT_NEAR(actual.z, expected.z, tolerance);
}

struct RigidBodyTest : ::testing::Test {
    // A body made the way scene data makes it: fields first, then enabled.
    RigidBody& makeBody(Object& object, float mass = 1.0f) {
        object.setActive(false);
        RigidBody& body = object.addComponent<RigidBody>();
        body.mass = mass;
        body.useGravity = false;
        body.angularDamping = 0;
        // The sides differ, so an inertia worked out from the wrong pair of them gives a different
        // spin.
        body.size = {2, 4, 6};
        // The fields must be set by now: the report on a zero mass is already in the log when
        // makeBody returns.
        object.setActive(true);
        return body;
    }

    EngineHarness h;
};

TEST_F(RigidBodyTest, AnImpulseAlongATurnedBodysRightAxisMovesItThatWay) {
    Object& casing = h.object("Casing");
    casing.transform().setLocalEulerAngles({0, 0, 30});
    RigidBody& body = makeBody(casing, 2.0f);
    const glm::vec3 right = casing.transform().right();
    // 400 over a mass of 2 is 200 units a second. Right, turned by 30 degrees, is about (0.866,
    // 0.5, 0), so after a second the body is near (173, 100, 0).
    body.addImpulse(right * 400.0f);
    expectNear(body.velocity(), right * 200.0f, 1e-3f);
    h.advance(1.0);
    expectNear(casing.transform().position(), right * 200.0f, 0.05f);
}

TEST_F(RigidBodyTest, ATorqueImpulseSpinsTheBodyByItsInertia) {
    Object& casing = h.object("Casing");
    RigidBody& body = makeBody(casing, 3.0f);
    // A box's inertia about z: m (x^2 + y^2) / 12.
    const float inertiaZ = 3.0f * (2 * 2 + 4 * 4) / 12.0f;
    // The inertia is 3 * 20 / 12 = 5, so a torque impulse of 7.5 gives 1.5 radians a second.
    body.addTorqueImpulse({0, 0, inertiaZ * 1.5f});
    expectNear(body.angularVelocity(), {0, 0, 1.5f}, 1e-4f);
    h.advance(1.0);
    const glm::quat turn = casing.transform().rotation();
    // One second at that rate is less than half a turn, so the angle and axis read from the
    // quaternion are the ones expected.
    EXPECT_NEAR(glm::angle(turn), 1.5f, 1e-3f);
    expectNear(glm::axis(turn), {0, 0, 1}, 1e-3f);
    expectNear(casing.transform().position(), {0, 0, 0}, 1e-4f);
}

TEST_F(RigidBodyTest, ABodyMovedByCodeFliesOnFromWhereItWasPut) {
    // A casing: made at the origin, then put under the ejection point, then pushed.
    Object& point = h.object("Point");
    point.transform().setPosition({300, 200, 0});
    point.transform().setLocalEulerAngles({0, 0, 90});
    Object& casing = h.object("Casing");
    RigidBody& body = makeBody(casing);
    // This frame runs with the body still at the origin, so the later move has to replace a
    // position the world has already stepped from.
    h.frames(1);
    casing.setParent(&point);
    casing.transform().setPosition(point.transform().position());
    casing.transform().setRotation(point.transform().rotation());
    // With a mass of 1 this is 60 units a second, which is one unit in the next frame.
    body.addImpulse(casing.transform().right() * 60.0f);
    h.frames(1);
    // Turned 90 degrees, the point's right is the world's up.
    expectNear(casing.transform().position(), {300, 201, 0}, 1e-3f);
    expectNear(casing.transform().localPosition(), {1, 0, 0}, 1e-3f);
    EXPECT_EQ(casing.parent(), &point) << "the body moves its object where it hangs";
}

TEST_F(RigidBodyTest, DisablingTakesTheBodyOutAndEnablingPutsItBackAtRest) {
    Object& casing = h.object("Casing");
    RigidBody& body = makeBody(casing);
    PhysicsWorld& world = h.engine().runState<PhysicsWorld>();
    body.addImpulse({60, 0, 0});
    h.frames(1);
    casing.setActive(false);
    EXPECT_FALSE(body.inWorld());
    EXPECT_EQ(world.bodyCount(), 0u);
    // At the old speed, ten frames would have added ten units to x.
    h.frames(10);
    expectNear(casing.transform().position(), {1, 0, 0}, 1e-4f);
    casing.setActive(true);
    EXPECT_EQ(world.bodyCount(), 1u);
    // A velocity kept from before would also carry the body along x in the next frame, to (2, 1,
    // 0).
    EXPECT_EQ(body.velocity(), glm::vec3(0));
    body.addImpulse({0, 60, 0});
    h.frames(1);
    expectNear(casing.transform().position(), {1, 1, 0}, 1e-4f);
}

TEST_F(RigidBodyTest, DestroyingItsObjectRemovesTheBodyAndLeavesTheOthersFlying) {
    Object& doomed = h.object("Doomed");
    Object& survivor = h.object("Survivor");
    survivor.transform().setPosition({0, -100, 0});
    makeBody(doomed).addImpulse({0, 600, 0});
    RigidBody& flying = makeBody(survivor);
    flying.addImpulse({600, 0, 0});
    PhysicsWorld& world = h.engine().runState<PhysicsWorld>();
    // The delay lets the doomed body fly for half a second, so it is removed while both are
    // moving.
    h.engine().destroy(doomed, 0.5);
    h.advance(0.5);
    EXPECT_EQ(world.bodyCount(), 1u);
    h.advance(0.5);
    expectNear(survivor.transform().position(), {600, -100, 0}, 0.05f);
}

TEST_F(RigidBodyTest, AMassOfZeroIsReportedAndTheBodyStillMoves) {
    Object& casing = h.object("Casing");
    RigidBody& body = makeBody(casing, 0.0f);
    EXPECT_TRUE(h.log().contains(
        "RigidBody on Casing: a mass of 0 or less would never move; it gets the smallest mass, "
        "0.001"));
    // With the smallest mass, 0.001, this comes to about 1000 units a second; the test only needs
    // it to be above zero.
    body.addImpulse({1, 0, 0});
    EXPECT_GT(body.velocity().x, 0);
}

TEST_F(RigidBodyTest, ABodyOutsideTheWorldIgnoresPushes) {
    Object& casing = h.object("Casing");
    RigidBody& body = makeBody(casing);
    // Only the component is disabled here; the object itself stays active.
    body.setEnabled(false);
    body.addImpulse({1, 0, 0});
    body.addTorqueImpulse({0, 0, 1});
    EXPECT_EQ(body.velocity(), glm::vec3(0));
    EXPECT_EQ(body.angularVelocity(), glm::vec3(0));
}

}  // namespace
}  // namespace zarvolt::engine
