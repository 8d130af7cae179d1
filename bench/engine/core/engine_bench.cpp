/*
 * Times one engine step over 100 parents of 10 children each, 1,100 objects carrying 1,000
 * components, all built before the timed loop starts.
 */
#include "engine/core/engine.h"

#include <benchmark/benchmark.h>

#include "engine/core/component.h"
#include "platform/services.h"
#include "platform/virtual_clock.h"

namespace zarvolt::engine {
namespace {

// Scene-data components that override nothing: the frame's own cost per component.
struct Idle : Component {};

void frameOfThousandIdleComponents(benchmark::State& state) {
    platform::VirtualClock clock;
    platform::Services services;
    // Only a pointer is kept here, so the clock is declared first and outlives the engine built
    // from these services.
    services.clock = &clock;
    Engine engine(services);
    Scene& scene = engine.scenes().activeScene();
    for (int i = 0; i < 100; ++i) {
        Object& parent = scene.createObject("Parent");
        for (int j = 0; j < 10; ++j) {
            parent.createChild("Child").addComponent<Idle>();
        }
    }
    engine.step();  // the starts
    for (auto _ : state) {
        engine.step();
    }
}
BENCHMARK(frameOfThousandIdleComponents)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace zarvolt::engine
