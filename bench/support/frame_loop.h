#pragma once

#include <benchmark/benchmark.h>

#include "bench/support/allocation_counter.h"

namespace zarvolt::bench {

// Runs `frame` (one frame of an engine run, with what the scenario does in it) `warmUpFrames`
// times, then once an iteration, and reports the heap allocations per frame next to the time.
template <class Frame>
void measureFrames(benchmark::State& state, int warmUpFrames, Frame&& frame) {
    for (int i = 0; i < warmUpFrames; ++i) {
        frame();
    }
    const std::size_t allocationsBefore = allocationCount();
    for (auto _ : state) {
        frame();
    }
    const std::size_t allocations = allocationCount() - allocationsBefore;
    state.counters["allocs_per_frame"] =
        benchmark::Counter(static_cast<double>(allocations), benchmark::Counter::kAvgIterations);
}

}  // namespace zarvolt::bench
