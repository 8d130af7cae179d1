/*
 * Checks that physics advances in fixed steps of 1/60 s whatever the frame rate, limits the steps
 * of a long frame and repeats exactly for equal seeds. Bodies are added to a harness, time is
 * advanced, and the transforms and velocities are compared with values worked out by hand. The
 * world is state of the engine run, so gravity and step limits set in one test do not reach
 * another.
 */
#include "engine/physics/physics_world.h"

#include <gtest/gtest.h>

#include <ostream>

#include "engine/physics/rigid_body.h"
#include "tests/support/engine_harness.h"

namespace zarvolt::engine {
namespace {

using test::EngineHarness;

// Where a body dropped from rest is after n fixed steps of h: each step adds g h to the velocity,
// then moves by the new velocity.
float fallAfterSteps(float gravity, double step, int n) {
    // The velocities after the steps are 1, 2, ... n times g h, which add up to n(n + 1)/2. For 60
    // steps of 1/60 s that is 61/120 of g, a little more than the 1/2 of continuous motion.
    return static_cast<float>(gravity * step * step * n * (n + 1) / 2);
}

// The name labels the test case and is what GoogleTest prints for the parameter through the stream
// operator.
struct FrameRate {
    const char* name;
    double delta;
    friend std::ostream& operator<<(std::ostream& out, const FrameRate& rate) {
        return out << rate.name;
    }
};

class FallAtFrameRate : public ::testing::TestWithParam<FrameRate> {};

TEST_P(FallAtFrameRate, TheTransformIsWhereTheLastFixedStepLeftTheBody) {
    EngineHarness h(GetParam().delta);
    RigidBody& body = h.add<RigidBody>("Casing");
    body.transform().setPosition({100, 500, 0});
    h.advance(1.0);
    PhysicsWorld& world = h.engine().runState<PhysicsWorld>();
    // One second has to give 60 steps in each case: two per frame at 30 frames a second, one at
    // 60, and one every second frame at 120.
    ASSERT_EQ(world.stepCount(), 60);
    // A placement interpolated between steps would lag one step behind: 59 steps' worth.
    const float expected = 500 + fallAfterSteps(PhysicsWorld::kDefaultGravity.y, 1.0 / 60, 60);
    EXPECT_NEAR(body.transform().position().y, expected, 0.05f);
    EXPECT_NEAR(body.transform().position().x, 100, 1e-3f);
    // Sixty additions of g/60 bring the velocity to g itself.
    EXPECT_NEAR(body.velocity().y, PhysicsWorld::kDefaultGravity.y, 0.05f);
}

INSTANTIATE_TEST_SUITE_P(PhysicsWorld, FallAtFrameRate,
                         ::testing::Values(FrameRate{"At30", 1.0 / 30}, FrameRate{"At60", 1.0 / 60},
                                           FrameRate{"At120", 1.0 / 120}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(PhysicsWorld, GravityIsTheWorldsAndABodyMayOptOut) {
    EngineHarness h;
    PhysicsWorld& world = h.engine().runState<PhysicsWorld>();
    world.setGravity({0, -10, 0});
    RigidBody& falling = h.add<RigidBody>("Falling");
    // Set before the component is enabled, as scene data sets it.
    Object& floating = h.object("Floating");
    floating.transform().setPosition({100, 0, 0});
    floating.setActive(false);
    floating.addComponent<RigidBody>().useGravity = false;
    floating.setActive(true);
    h.advance(1.0);
    EXPECT_NEAR(falling.velocity().y, -10, 1e-3f);
    // Compared exactly, since a body without gravity or impulses should not move at all.
    EXPECT_EQ(floating.transform().position(), glm::vec3(100, 0, 0));
}

TEST(PhysicsWorld, AStalledFrameTakesAtMostMaxSubStepsAndDropsTheRest) {
    // One frame lasts a full second, which would need 60 steps and so runs into the limit.
    EngineHarness h(1.0);
    h.add<RigidBody>("Casing");
    PhysicsWorld& world = h.engine().runState<PhysicsWorld>();
    h.frames(1);
    EXPECT_EQ(world.stepCount(), PhysicsWorld::kDefaultMaxSubSteps);
    world.setMaxSubSteps(2);
    h.frames(1);
    // The counter runs on over frames, so the second frame adds its 2 to the steps of the first.
    EXPECT_EQ(world.stepCount(), PhysicsWorld::kDefaultMaxSubSteps + 2);
}

TEST(PhysicsWorld, EqualSeedsGiveEqualFlights) {
    struct Flight {
        std::vector<glm::vec3> positions;
        std::vector<glm::quat> rotations;
    };
    // Builds a complete run from a seed. The results are copied out before the harness and its
    // bodies end with the lambda.
    auto fly = [](std::uint64_t seed) {
        EngineHarness h;
        h.engine().random().seed(seed);
        std::vector<RigidBody*> bodies;
        Random& random = h.engine().random();
        for (int i = 0; i < 20; ++i) {
            RigidBody& body = h.add<RigidBody>("Casing");
            body.transform().setPosition({random.floatRange(-5, 5), 0, 0});
            // Values inside braces are evaluated from left to right, so x is drawn before y and
            // the sequence of random numbers stays fixed.
            body.addImpulse({random.floatRange(-500, 500), random.floatRange(0, 900), 0});
            body.addTorqueImpulse({random.floatRange(-5, 5), 0, random.floatRange(-5, 5)});
            bodies.push_back(&body);
        }
        h.advance(2.0);
        Flight flight;
        for (RigidBody* body : bodies) {
            flight.positions.push_back(body->transform().position());
            flight.rotations.push_back(body->transform().rotation());
        }
        return flight;
    };
    const Flight first = fly(7);
    const Flight second = fly(7);
    // Exact equality on purpose: equal seeds must repeat the flight bit for bit, not
    // approximately.
    EXPECT_EQ(first.positions, second.positions);
    EXPECT_EQ(first.rotations, second.rotations);
    // Another seed has to change the result; otherwise the checks above would also pass if the
    // seed had no effect.
    EXPECT_NE(fly(8).positions, first.positions);
}

}  // namespace
}  // namespace zarvolt::engine
