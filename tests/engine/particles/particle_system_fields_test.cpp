/*
 * Fills a particle system from scene JSON and then drives it through the registry by operation
 * name, the way a control bound in data would.
 */
#include <gtest/gtest.h>

#include "engine/particles/particle_system.h"
#include "tests/engine/data/scene_data_fixture.h"

namespace zarvolt::test {
namespace {

TEST_F(SceneDataTest, AParticleSystemFromSceneDataPlaysWhenAControlCallsIt) {
    // With playOnAwake off, loading alone must not start it, so the later burst can come from
    // nothing but the restart call.
    ASSERT_TRUE(load(R"({"objects": [{"name": "Muzzle", "components": [
        {"type": "ParticleSystem", "fields": {
            "duration": 0.1, "looping": false, "playOnAwake": false, "burstCount": 8,
            "rateOverTime": 0, "maxParticles": 50, "startLifetime": [0.2, 0.3],
            "startSpeed": [300, 600], "startRotation": [0, 360], "rotationSpeed": [-90, 90],
            "direction": [1, 0, 0], "spreadAngle": 20, "flat": true, "gravity": [0, -400, 0],
            "startSize": 20, "endSize": 60, "startColor": "#ffcc00", "endColor": "#ff000000"}}]}]})"))
        << lastError();
    auto& flash = first<engine::ParticleSystem>("/Muzzle");
    EXPECT_EQ(flash.startLifetime, glm::vec2(0.2f, 0.3f));
    EXPECT_EQ(flash.direction, glm::vec3(1, 0, 0));
    // The last two hex digits are the alpha, here 0.
    EXPECT_EQ(flash.endColor, engine::Color::fromRgba8(255, 0, 0, 0));
    EXPECT_FALSE(flash.isPlaying());

    ASSERT_TRUE(registry().call(flash, "restart")) << lastError();
    h.frames(1);
    // The rate is 0, so all eight come from the burst, and the shortest lifetime of 0.2 s outlasts
    // the frame.
    EXPECT_EQ(flash.particles().size(), 8u);
    ASSERT_TRUE(registry().call(flash, "stop"));
    // Stop ends emission; clear then removes the particles that were still alive.
    EXPECT_FALSE(flash.isEmitting());
    ASSERT_TRUE(registry().call(flash, "clear"));
    EXPECT_FALSE(flash.isAlive());
}

}  // namespace
}  // namespace zarvolt::test
