#include "engine/reactive/reactive_value.h"

#include <benchmark/benchmark.h>

#include "bench/support/allocation_counter.h"

namespace zarvolt::engine {
namespace {

// The hot path of the app: a counter cell (coins, cartridges) with its display subscribed.
void reactiveValueSetWithOneSubscriber(benchmark::State& state) {
    ReactiveValue<int> cell;
    int seen = 0;
    cell.subscribe([&seen](int value) { seen = value; });
    int next = 0;
    const std::size_t allocationsBefore = bench::allocationCount();
    for (auto _ : state) {
        cell.set(next ^= 1);
    }
    const std::size_t allocations = bench::allocationCount() - allocationsBefore;
    benchmark::DoNotOptimize(seen);
    state.counters["allocs_per_set"] =
        benchmark::Counter(static_cast<double>(allocations), benchmark::Counter::kAvgIterations);
}
BENCHMARK(reactiveValueSetWithOneSubscriber);

// Subscribing is allowed to allocate (the subscriber's entry); this shows the price, and that the
// counter above counts.
void reactiveValueSubscribeAndDispose(benchmark::State& state) {
    ReactiveValue<int> cell;
    int seen = 0;
    const std::size_t allocationsBefore = bench::allocationCount();
    for (auto _ : state) {
        cell.subscribe([&seen](int value) { seen = value; }).dispose();
    }
    const std::size_t allocations = bench::allocationCount() - allocationsBefore;
    benchmark::DoNotOptimize(seen);
    state.counters["allocs_per_subscribe"] =
        benchmark::Counter(static_cast<double>(allocations), benchmark::Counter::kAvgIterations);
}
BENCHMARK(reactiveValueSubscribeAndDispose);

}  // namespace
}  // namespace zarvolt::engine
