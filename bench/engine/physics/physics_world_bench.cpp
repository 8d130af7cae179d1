#include "engine/physics/physics_world.h"

#include <benchmark/benchmark.h>

#include "bench/support/frame_loop.h"
#include "engine/core/engine.h"
#include "engine/physics/rigid_body.h"
#include "platform/services.h"
#include "platform/virtual_clock.h"

namespace zarvolt::engine {
namespace {

constexpr double kCasingLifetime = 2.5;

// Casings as a weapon throws them: under the ejection point of a weapon on the canvas, pushed up
// and sideways and spun, destroyed 2.5 s later.
class CasingThrower {
public:
    CasingThrower(Engine& engine, bool collide) : m_engine(engine), m_collide(collide) {
        Object& canvas = engine.scenes().activeScene().createObject("Canvas");
        canvas.addRectTransform();
        Object& weapon = canvas.createChild("Weapon");
        weapon.transform().setPosition({900, 200, 0});
        m_point = &weapon.createChild("BulletPoint");
        m_point->transform().setLocalEulerAngles({0, 0, 15});
    }

    void throwCasing() {
        Object& casing = m_point->createChild("Casing");
        casing.setActive(false);
        RigidBody& body = casing.addComponent<RigidBody>();
        body.mass = 0.01f;
        body.size = {8, 24, 8};
        body.detectCollisions = m_collide;
        casing.setActive(true);
        Random& random = m_engine.random();
        const Transform& placement = casing.transform();
        body.addImpulse(placement.up() * random.floatRange(8, 12) +
                        placement.right() * random.floatRange(3, 6));
        body.addTorqueImpulse(
            {random.floatRange(-5, 5), random.floatRange(-5, 5), random.floatRange(-5, 5)});
        m_engine.destroy(casing, kCasingLifetime);
    }

private:
    Engine& m_engine;
    bool m_collide;
    Object* m_point = nullptr;
};

// Automatic fire at 0.1 s a shot with the double shot: two casings a shot, 50 in flight. Each
// iteration is one 60 Hz frame of the whole engine, casings thrown and destroyed included; the
// argument says whether casings knock into each other.
void frameWithFiftyCasingsInFlight(benchmark::State& state) {
    platform::VirtualClock clock;
    platform::Services services;
    services.clock = &clock;
    Engine engine(services);
    CasingThrower thrower(engine, state.range(0) != 0);
    std::int64_t frame = 0;
    auto stepFrame = [&] {
        if (frame++ % 6 == 0) {
            thrower.throwCasing();
            thrower.throwCasing();
        }
        engine.step();
    };
    // Warmed up until the first casings are destroyed: from then on 50 fly.
    bench::measureFrames(state, 160, stepFrame);
    state.counters["bodies"] = static_cast<double>(engine.runState<PhysicsWorld>().bodyCount());
}
BENCHMARK(frameWithFiftyCasingsInFlight)->Arg(1)->Arg(0)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace zarvolt::engine
