#include "app/audio/v_sound.h"

#include <benchmark/benchmark.h>

#include <chrono>
#include <memory>
#include <vector>

#include "bench/support/allocation_counter.h"
#include "engine/core/engine.h"
#include "platform/audio_mixer.h"
#include "platform/services.h"
#include "platform/virtual_clock.h"

namespace zarvolt::app {
namespace {

constexpr int kOutputRate = 48000;

// `Play` of a voice that exists, `range(0)` times a frame: one plain play, the rest overlapping
// one-shots (ten fills the limit). Only the plays are timed and counted; each frame in between
// ends them (the clip lasts one frame) and lets the mixer take its commands, as the audio thread
// would.
void vsoundPlayOfAnExistingVoice(benchmark::State& state) {
    const int playsPerFrame = static_cast<int>(state.range(0));
    platform::VirtualClock clock;
    platform::AudioMixer mixer(kOutputRate, 2);
    platform::Services services;
    services.clock = &clock;
    services.audio = &mixer;
    engine::Engine engine(services);
    const int frameSamples = kOutputRate / 60;
    VSound::New(engine, std::make_shared<engine::AudioClip>(
                            "tick", platform::PcmSound{kOutputRate, 1,
                                                       std::vector<float>(frameSamples, 0.1f)}));
    std::vector<float> buffer(static_cast<std::size_t>(frameSamples) * 2);
    const auto frame = [&] {
        for (int i = 0; i < playsPerFrame; ++i) {
            VSound::Play(engine, "tick");
        }
        engine.step();
        mixer.mix(buffer);
    };
    for (int warmUp = 0; warmUp < 100; ++warmUp) {
        frame();
    }

    std::size_t allocations = 0;
    for (auto _ : state) {
        const std::size_t allocationsBefore = bench::allocationCount();
        const auto start = std::chrono::steady_clock::now();
        for (int i = 0; i < playsPerFrame; ++i) {
            VSound::Play(engine, "tick");
        }
        const auto end = std::chrono::steady_clock::now();
        allocations += bench::allocationCount() - allocationsBefore;
        state.SetIterationTime(std::chrono::duration<double>(end - start).count());
        engine.step();
        mixer.mix(buffer);
    }
    const double plays = static_cast<double>(state.iterations()) * playsPerFrame;
    state.counters["allocs_per_play"] = static_cast<double>(allocations) / plays;
    state.counters["time_per_play"] = benchmark::Counter(
        playsPerFrame, benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}
BENCHMARK(vsoundPlayOfAnExistingVoice)
    ->ArgName("plays_per_frame")
    ->Arg(1)
    ->Arg(10)
    ->UseManualTime();

}  // namespace
}  // namespace zarvolt::app
