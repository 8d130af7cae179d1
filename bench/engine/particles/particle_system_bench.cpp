#include "engine/particles/particle_system.h"

#include <benchmark/benchmark.h>

#include "bench/support/frame_loop.h"
#include "engine/core/engine.h"
#include "platform/services.h"
#include "platform/virtual_clock.h"

namespace zarvolt::engine {
namespace {

// The muzzle flash of automatic fire: restarted every 0.1 s, a burst of 30 sparks living 0.3 s
// with spread, spin, gravity, size and colour over their lifetime. One 60 Hz frame an iteration.
void frameOfAMuzzleFlashUnderAutomaticFire(benchmark::State& state) {
    platform::VirtualClock clock;
    platform::Services services;
    services.clock = &clock;
    Engine engine(services);
    Object& muzzle = engine.scenes().activeScene().createObject("Muzzle");
    muzzle.setActive(false);
    ParticleSystem& flash = muzzle.addComponent<ParticleSystem>();
    flash.playOnAwake = false;
    flash.burstCount = 30;
    flash.rateOverTime = 0;
    flash.duration = 0.05f;
    flash.startLifetime = {0.2f, 0.3f};
    flash.startSpeed = {300, 900};
    flash.spreadAngle = 40;
    flash.rotationSpeed = {-180, 180};
    flash.gravity = {0, -400, 0};
    flash.startSize = 20;
    flash.endSize = 60;
    flash.endColor = Color::clear();
    muzzle.setActive(true);
    std::int64_t frame = 0;
    auto stepFrame = [&] {
        if (frame++ % 6 == 0) {
            flash.restart();
        }
        engine.step();
    };
    bench::measureFrames(state, 60, stepFrame);
    state.counters["particles"] = static_cast<double>(flash.particles().size());
}
BENCHMARK(frameOfAMuzzleFlashUnderAutomaticFire)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace zarvolt::engine
