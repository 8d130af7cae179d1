#include <benchmark/benchmark.h>

#include <chrono>
#include <vector>

#include "platform/audio_mixer.h"

namespace zarvolt::platform {
namespace {

constexpr int outputRate = 48000;
constexpr int bufferFrames = 1024;
constexpr int overlappingVoices = 10;

// One callback's work with ten sounds playing at once, as a share of the buffer's own duration:
// the audio thread must finish far sooner than the device drains the buffer.
void BM_MixTenOverlappingVoices(benchmark::State& state) {
    AudioMixer mixer(outputRate, 2);
    PcmSound longClip{22050, 1, std::vector<float>(22050 * 30)};
    for (std::size_t i = 0; i < longClip.samples.size(); ++i) {
        longClip.samples[i] = static_cast<float>(i % 200) / 400.0f - 0.25f;
    }
    const AudioClipId clip = mixer.addClip("long", longClip);
    std::vector<float> buffer(bufferFrames * 2);

    const auto start = std::chrono::steady_clock::now();
    int buffersSinceStart = 0;
    for (auto _ : state) {
        // Restarted long before the clip ends, so ten voices are always playing.
        if (buffersSinceStart++ % 1000 == 0) {
            mixer.stopAll();
            for (int i = 0; i < overlappingVoices; ++i) {
                mixer.startVoice(clip, 0.3f);
            }
        }
        mixer.mix(buffer);
        benchmark::DoNotOptimize(buffer.data());
    }
    const std::chrono::duration<double> elapsed = std::chrono::steady_clock::now() - start;
    const double bufferSeconds = static_cast<double>(bufferFrames) / outputRate;
    state.counters["share_of_buffer_%"] =
        elapsed.count() / static_cast<double>(state.iterations()) / bufferSeconds * 100.0;
}
BENCHMARK(BM_MixTenOverlappingVoices);

}  // namespace
}  // namespace zarvolt::platform
