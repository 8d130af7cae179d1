#include "engine/routine/routine.h"

#include <benchmark/benchmark.h>

#include "bench/support/allocation_counter.h"
#include "engine/core/component.h"
#include "engine/core/engine.h"
#include "platform/services.h"
#include "platform/virtual_clock.h"

namespace zarvolt::engine {
namespace {

struct Host : Component {};

Routine waitOneFrame() {
    co_await seconds(1.0 / 60.0);
}

// A routine started, waiting and ending again and again, as a sound's play routine is on every
// tap: once the frames are recycled it costs no heap allocation.
void routineStartedWaitedAndEnded(benchmark::State& state) {
    platform::VirtualClock clock;
    platform::Services services;
    services.clock = &clock;
    Engine engine(services);
    Host& host = engine.scenes().activeScene().createObject("Host").addComponent<Host>();
    host.startRoutine(waitOneFrame());
    engine.step();
    const std::size_t allocationsBefore = bench::allocationCount();
    for (auto _ : state) {
        host.startRoutine(waitOneFrame());
        engine.step();
    }
    state.counters["allocs_per_routine"] =
        benchmark::Counter(static_cast<double>(bench::allocationCount() - allocationsBefore),
                           benchmark::Counter::kAvgIterations);
}
BENCHMARK(routineStartedWaitedAndEnded);

}  // namespace
}  // namespace zarvolt::engine
