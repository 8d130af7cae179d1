#include "engine/core/scheduler.h"

#include <benchmark/benchmark.h>

#include "bench/support/allocation_counter.h"
#include "engine/core/engine.h"
#include "platform/services.h"
#include "platform/virtual_clock.h"

namespace zarvolt::engine {
namespace {

// Many shots' delayed steps pending at once: 1,000 timers spread over the next 0.5 s, scheduled,
// then fired by stepping the frames they fall due in.
void thousandPendingTimersScheduledAndFired(benchmark::State& state) {
    platform::VirtualClock clock;
    platform::Services services;
    services.clock = &clock;
    Engine engine(services);
    Scheduler& scheduler = engine.scheduler();
    int fired = 0;
    const std::size_t allocationsBefore = bench::allocationCount();
    for (auto _ : state) {
        for (int i = 0; i < 1000; ++i) {
            scheduler.after(0.0005 * i, [&fired] { ++fired; });
        }
        while (scheduler.pendingCount() > 0) {
            engine.step();
        }
    }
    benchmark::DoNotOptimize(fired);
    state.counters["timers_per_s"] = benchmark::Counter(
        1000.0 * static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
    state.counters["allocs_per_timer"] = benchmark::Counter(
        static_cast<double>(bench::allocationCount() - allocationsBefore) / 1000.0,
        benchmark::Counter::kAvgIterations);
}
BENCHMARK(thousandPendingTimersScheduledAndFired)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace zarvolt::engine
