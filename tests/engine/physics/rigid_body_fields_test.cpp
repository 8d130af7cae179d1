/*
 * Builds an object from a template written as JSON and checks that its RigidBody got the field
 * values, is in the physics world and flies from the position given to instantiate. The scene is
 * loaded first, because instantiate is handed the Point object from it.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "engine/data/instantiate.h"
#include "engine/data/templates.h"
#include "engine/physics/physics_world.h"
#include "engine/physics/rigid_body.h"
#include "tests/engine/data/scene_data_fixture.h"

namespace zarvolt::test {
namespace {

TEST_F(SceneDataTest, ACasingTemplatesBodyTakesItsFieldsAndStartsWhereItIsPlaced) {
    writeAsset("templates/casing.json", R"({"name": "Casing", "components": [
        {"type": "RigidBody", "fields": {"mass": 0.5, "useGravity": false, "linearDamping": 0.1,
                                         "angularDamping": 0.2, "size": [8, 24, 8],
                                         "detectCollisions": false}}]})");
    ASSERT_TRUE(load(R"({"objects": [{"name": "Point"}]})")) << lastError();
    engine::Template casing = h.engine().runState<engine::Templates>().load("casing");
    engine::Object* made = engine::instantiate(h.engine(), casing, &at("/Point"),
                                               glm::vec3(300, 200, 0), glm::quat(1, 0, 0, 0));
    ASSERT_NE(made, nullptr);
    engine::RigidBody& body = *made->getComponent<engine::RigidBody>();
    EXPECT_EQ(body.mass, 0.5f);
    EXPECT_FALSE(body.useGravity);
    EXPECT_EQ(body.size, glm::vec3(8, 24, 8));
    EXPECT_FALSE(body.detectCollisions);
    // The registry gives the value as text, so it is compared with a string.
    EXPECT_EQ(registry().readField(body, "angularDamping").value(), "0.2");
    EXPECT_TRUE(body.inWorld());

    // 30 over a mass of 0.5 is 60 units a second, so one frame of 1/60 s adds about 1 to the x of
    // 300.
    body.addImpulse({30, 0, 0});
    h.frames(1);
    // A damping of 0.1 takes a tenth of the velocity a second.
    EXPECT_NEAR(made->transform().position().x, 300 + std::pow(0.9f, 1 / 60.0f), 1e-4f);
    // Exact on purpose: with useGravity false, nothing may change y.
    EXPECT_EQ(made->transform().position().y, 200);
}

}  // namespace
}  // namespace zarvolt::test
