#include "engine/reactive/timer_streams.h"

#include <benchmark/benchmark.h>

#include "bench/support/allocation_counter.h"
#include "engine/core/engine.h"
#include "engine/reactive/subscription_group.h"
#include "platform/services.h"
#include "platform/virtual_clock.h"

namespace zarvolt::engine {
namespace {

// A shot's delayed step: a one-shot timer subscribed into a group that is never cleared, fired a
// frame later. Heap allocations are counted per timer once the scheduler is warm.
void oneShotTimerSubscribedAndFired(benchmark::State& state) {
    platform::VirtualClock clock{1.0 / 60.0};
    platform::Services services;
    services.clock = &clock;
    Engine engine(services);
    const TimerStreams timers(engine);
    SubscriptionGroup group;
    int fired = 0;
    const auto subscribeOne = [&] {
        timers.After(0.01).subscribe([&fired](std::int64_t) { ++fired; }).addTo(group);
    };
    for (int warm = 0; warm < 8; ++warm) {
        subscribeOne();
        engine.step();
    }
    std::size_t allocations = 0;
    for (auto _ : state) {
        const std::size_t before = bench::allocationCount();
        subscribeOne();
        allocations += bench::allocationCount() - before;
        engine.step();
    }
    benchmark::DoNotOptimize(fired);
    state.counters["allocs_per_timer"] =
        benchmark::Counter(static_cast<double>(allocations), benchmark::Counter::kAvgIterations);
}
BENCHMARK(oneShotTimerSubscribedAndFired)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace zarvolt::engine
