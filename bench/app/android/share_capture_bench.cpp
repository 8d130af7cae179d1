// A share's capture and encoding of a 1280 x 720 game-screen frame, as Share does them at the end
// of the frame: the screen read into a new texture of the screen's size, then PNG encoding. The
// peer is the same capture encoded by libspng at our encoder's settings (zlib level 1, the Up
// filter, RGB for an opaque frame); BM_ShareCaptureAgainstSpng times both in turn and reports the
// ratio of their times.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <random>

#include "bench/support/spng_encoder.h"
#include "engine/core/engine.h"
#include "engine/render/png.h"
#include "engine/render/render_device.h"
#include "engine/render/texture.h"
#include "engine/ui/screen.h"
#include "engine/ui/ui_system.h"

namespace zarvolt::engine {
namespace {

constexpr int kWidth = 1280;
constexpr int kHeight = 720;

// A camera picture with mild sensor noise under a weapon-coloured block.
platform::PixelImage gameScreenPicture() {
    platform::PixelImage picture{kWidth, kHeight, {}};
    picture.rgba.reserve(picture.byteSize());
    std::mt19937 random(7);
    std::uniform_int_distribution<int> grain(-4, 4);
    const auto channel = [&](int base) {
        return static_cast<std::uint8_t>(std::clamp(base + grain(random), 0, 255));
    };
    for (int y = 0; y < kHeight; ++y) {
        for (int x = 0; x < kWidth; ++x) {
            const bool weapon = x > 600 && y > 400;
            picture.rgba.insert(picture.rgba.end(),
                                {weapon ? std::uint8_t{50} : channel(150 + y / 8),
                                 weapon ? std::uint8_t{55} : channel(150 + y / 8),
                                 weapon ? std::uint8_t{64} : channel(155 + y / 8), 255});
        }
    }
    return picture;
}

// The capture exactly as a share takes it.
Texture capture(Engine& engine) {
    Texture texture(Screen::width(engine), Screen::height(engine));
    Screen::readPixels(engine, {0, 0}, {texture.width(), texture.height()}, texture, {0, 0});
    texture.apply();
    return texture;
}

void BM_ShareCaptureAgainstSpng(benchmark::State& state) {
    auto device = RenderDevice::createOffscreen(kWidth, kHeight);
    if (!device) {
        state.SkipWithError(device.error().c_str());
        return;
    }
    Engine engine{platform::Services{}};
    engine.runState<UiSystem>().setRenderDevice(device->get());
    const Texture picture(gameScreenPicture());
    const RectF whole{0, 0, kWidth, kHeight};
    (*device)->drawImage(picture, simpleImage(whole, whole), Color::white());
    const auto check = decodePng(encodePng(capture(engine).pixels()).value());
    if (!check || check->width != kWidth || check->rgba != (*device)->readPixels().rgba) {
        state.SkipWithError("the capture does not decode to the frame");
        return;
    }
    using Clock = std::chrono::steady_clock;
    Clock::duration ours{};
    Clock::duration peer{};
    for (auto _ : state) {
        const auto start = Clock::now();
        benchmark::DoNotOptimize(encodePng(capture(engine).pixels()));
        const auto middle = Clock::now();
        benchmark::DoNotOptimize(
            bench::encodeWithSpng(capture(engine).pixels(), bench::SpngSettings::OursForOpaque));
        ours += middle - start;
        peer += Clock::now() - middle;
    }
    const auto iterations = static_cast<double>(state.iterations());
    state.counters["ours_ms"] =
        std::chrono::duration<double, std::milli>(ours).count() / iterations;
    state.counters["spng_ms"] =
        std::chrono::duration<double, std::milli>(peer).count() / iterations;
    state.counters["ours_over_spng"] =
        std::chrono::duration<double>(ours).count() / std::chrono::duration<double>(peer).count();
    engine.runState<UiSystem>().setRenderDevice(nullptr);
}
BENCHMARK(BM_ShareCaptureAgainstSpng)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace
}  // namespace zarvolt::engine
