/*
 * Checks that world position, direction and scale come from combining an object's local values
 * with those of its parent, and that setting a world position works back to the local one.
 */
#include "engine/core/transform.h"

#include <gtest/gtest.h>

#include "tests/support/engine_harness.h"

namespace zarvolt::engine {
namespace {

using test::EngineHarness;

// Allows a small error for each axis, because rotations in floats rarely give exact zeros and
// ones.
void expectNear(const glm::vec3& actual, const glm::vec3& expected) {
    EXPECT_NEAR(actual.x, expected.x, 1e-5);
    EXPECT_NEAR(actual.y, expected.y, 1e-5);
    EXPECT_NEAR(actual.z, expected.z, 1e-5);
}

TEST(Transform, WorldValuesComposeTheParentChain) {
    EngineHarness h;
    Object& parent = h.object("Parent");
    parent.transform().setLocalPosition({1, 2, 3});
    parent.transform().setLocalEulerAngles({0, 90, 0});
    parent.transform().setLocalScale({2, 2, 2});
    Object& child = parent.createChild("Child");
    child.transform().setLocalPosition({0, 0, 1});

    // The local (0, 0, 1) is scaled to (0, 0, 2), turned to (2, 0, 0) and then moved by the
    // parent's (1, 2, 3).
    expectNear(child.transform().position(), {3, 2, 3});  // forward of a 90 degree yaw is +x
    expectNear(child.transform().forward(), {1, 0, 0});
    expectNear(child.transform().right(), {0, 0, -1});
    expectNear(child.transform().up(), {0, 1, 0});
    expectNear(child.transform().lossyScale(), {2, 2, 2});

    // This is the parent's own world position, so the local offset must come out as zero.
    child.transform().setPosition({1, 2, 3});
    expectNear(child.transform().localPosition(), {0, 0, 0});
}

}  // namespace
}  // namespace zarvolt::engine
