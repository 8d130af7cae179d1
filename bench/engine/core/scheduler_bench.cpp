#include "engine/core/scheduler.h"

#include <benchmark/benchmark.h>

#include "bench/support/allocation_counter.h"
#include "engine/core/engine.h"
#include "platform/services.h"
#include "platform/virtual_clock.h"

namespace zarvolt::engine {
namespace {

// Many shots' delayed steps pending at once: n timers spread over the next 0.5 s, scheduled, then
// fired by stepping the frames they fall due in. The cost of a timer should not grow with n, and
// once warm a timer allocates nothing however many are pending ("allocs_per_timer").
void pendingTimersScheduledAndFired(benchmark::State& state) {
    platform::VirtualClock clock;
    platform::Services services;
    services.clock = &clock;
    Engine engine(services);
    Scheduler& scheduler = engine.scheduler();
    const auto timers = static_cast<int>(state.range(0));
    const double spacing = 0.5 / timers;
    int fired = 0;
    const auto scheduleAndFire = [&] {
        for (int i = 0; i < timers; ++i) {
            scheduler.after(spacing * i, [&fired] { ++fired; });
        }
        while (scheduler.pendingCount() > 0) {
            engine.step();
        }
    };
    scheduleAndFire();
    const std::size_t allocationsBefore = bench::allocationCount();
    for (auto _ : state) {
        scheduleAndFire();
    }
    benchmark::DoNotOptimize(fired);
    const double timersRun = static_cast<double>(timers) * static_cast<double>(state.iterations());
    state.counters["per_timer"] =
        benchmark::Counter(timersRun, benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
    state.counters["allocs_per_timer"] =
        static_cast<double>(bench::allocationCount() - allocationsBefore) / timersRun;
}
BENCHMARK(pendingTimersScheduledAndFired)
    ->ArgName("pending")
    ->Arg(1000)
    ->Arg(10000)
    ->Arg(100000)
    ->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace zarvolt::engine
