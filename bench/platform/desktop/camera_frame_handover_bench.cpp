// The main thread's share of showing a 1280 x 720 camera picture: taking the newest picture the
// capture thread delivered. Budget: well under 2 ms a frame.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdlib>
#include <thread>

#include "modules/gstreamer_cameras/latest_frame_slot.h"
#include "platform/desktop/desktop_cameras.h"
#include "platform/fake/fake_log.h"

namespace zarvolt::platform {
namespace {

using Clock = std::chrono::steady_clock;

PixelImage picture1280x720() {
    PixelImage picture{1280, 720, {}};
    picture.rgba.assign(picture.byteSize(), 0x80);
    return picture;
}

// The slot alone, against a capture thread publishing as fast as it can: the worst contention.
void BM_SlotTakeAgainstBusyCapture(benchmark::State& state) {
    LatestFrameSlot slot;
    std::atomic<bool> stop = false;
    std::thread capture([&] {
        const PixelImage delivered = picture1280x720();
        while (!stop) {
            slot.publish([&](PixelImage& into) {
                into.width = delivered.width;
                into.height = delivered.height;
                into.rgba.resize(delivered.rgba.size());
                std::copy(delivered.rgba.begin(), delivered.rgba.end(), into.rgba.begin());
                return true;
            });
        }
    });
    PixelImage current;
    std::int64_t taken = 0;
    for (auto _ : state) {
        taken += slot.takeInto(current);
        benchmark::DoNotOptimize(current.rgba.data());
    }
    stop = true;
    capture.join();
    state.counters["taken"] = benchmark::Counter(static_cast<double>(taken) / state.iterations());
}
BENCHMARK(BM_SlotTakeAgainstBusyCapture);

// A real 1280 x 720, 30 fps pipeline; each iteration is one frame of the engine that finds a new
// picture waiting, and times only Cameras::update on the main thread.
void BM_CamerasUpdateWithNewPicture(benchmark::State& state) {
    FakeLog log;
    const char* assets = std::getenv("ZARVOLT_ASSETS");
    DesktopCameras cameras(log, {"test", false, assets ? assets : "assets"});
    auto texture = cameras.createTexture();
    texture->setDeviceName("test");
    texture->play();
    std::int64_t pictures = 0;
    for (auto _ : state) {
        std::this_thread::sleep_for(std::chrono::milliseconds(40));
        const std::uint64_t before = texture->frameSerial();
        const auto start = Clock::now();
        cameras.update();
        state.SetIterationTime(std::chrono::duration<double>(Clock::now() - start).count());
        pictures += texture->frameSerial() != before;
    }
    if (texture->width() != 1280 || texture->height() != 720 || pictures == 0) {
        state.SkipWithError("the test pattern delivered no 1280 x 720 pictures");
    }
    state.counters["new_picture"] =
        benchmark::Counter(static_cast<double>(pictures) / state.iterations());
}
BENCHMARK(BM_CamerasUpdateWithNewPicture)
    ->UseManualTime()
    ->Iterations(50)
    ->Unit(benchmark::kMicrosecond);

// A snapshot of the current picture (the camera view's photo), buffer reused.
void BM_CopyPixels1280x720(benchmark::State& state) {
    FakeLog log;
    DesktopCameras cameras(log, {"test", false, "assets"});
    auto texture = cameras.createTexture();
    texture->setDeviceName("test");
    texture->play();
    while (texture->frameSerial() == 0) {
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
        cameras.update();
    }
    texture->stop();
    PixelImage photo;
    for (auto _ : state) {
        texture->copyPixels(photo);
        benchmark::DoNotOptimize(photo.rgba.data());
    }
}
BENCHMARK(BM_CopyPixels1280x720)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace zarvolt::platform
