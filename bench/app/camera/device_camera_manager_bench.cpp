// The main thread's share of showing the camera manager's 1280 x 720 picture: taking the newest
// picture the capture thread delivered, turning it into the raw image's texture, and uploading it
// to the software renderer. Budget: under 2 ms a frame.
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdlib>
#include <memory>
#include <thread>

#include "engine/core/engine.h"
#include "engine/render/render_device.h"
#include "engine/render/texture.h"
#include "engine/ui/raw_image.h"
#include "platform/desktop/desktop_cameras.h"
#include "platform/fake/fake_log.h"
#include "platform/services.h"
#include "platform/virtual_clock.h"

namespace zarvolt::app {
namespace {

using Clock = std::chrono::steady_clock;

// The upload happens when a texture is first drawn after a change; a destination this small keeps
// the drawing itself out of the figure.
const engine::RectF kTinyDestination{0, 0, 16, 9};

// A real 1280 x 720, 30 fps test pattern. Each iteration is one frame that finds a new picture
// waiting (the sleep, not timed, lets the capture thread deliver one). Without the upload, the
// figure is the take and the copy into the raw image's texture alone.
void cameraPictureHandover(benchmark::State& state, bool upload) {
    platform::FakeLog log;
    const char* assets = std::getenv("ZARVOLT_ASSETS");
    platform::DesktopCameras cameras(log, {"test", false, assets ? assets : "assets"});
    auto device = engine::RenderDevice::createOffscreen(1280, 720);
    if (!device) {
        state.SkipWithError(device.error().c_str());
        return;
    }
    platform::VirtualClock clock;
    platform::Services services;
    services.clock = &clock;
    services.log = &log;
    engine::Engine engine(services);
    auto& raw =
        engine.scenes().activeScene().createObject("WebCam").addComponent<engine::RawImage>();
    std::shared_ptr<platform::CameraTexture> feed = cameras.createTexture();
    feed->setDeviceName("test");
    feed->play();
    raw.setTexture(feed);

    std::int64_t pictures = 0;
    for (auto _ : state) {
        std::this_thread::sleep_for(std::chrono::milliseconds(40));
        const std::uint64_t before = feed->frameSerial();
        const auto start = Clock::now();
        cameras.update();
        const engine::Texture* picture = raw.texture();
        if (picture && upload) {
            const engine::RectF whole{0, 0, static_cast<float>(picture->width()),
                                      static_cast<float>(picture->height())};
            (*device)->drawImage(*picture, engine::simpleImage(whole, kTinyDestination),
                                 engine::Color::white());
        }
        state.SetIterationTime(std::chrono::duration<double>(Clock::now() - start).count());
        pictures += feed->frameSerial() != before;
    }
    if (feed->width() != 1280 || feed->height() != 720 || pictures == 0) {
        state.SkipWithError("the test pattern delivered no 1280 x 720 pictures");
    }
    state.counters["new_picture"] =
        benchmark::Counter(static_cast<double>(pictures) / state.iterations());
    raw.clearTexture();
}
BENCHMARK_CAPTURE(cameraPictureHandover, takeAndCopy, false)
    ->UseManualTime()
    ->Iterations(60)
    ->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(cameraPictureHandover, takeCopyAndUpload, true)
    ->UseManualTime()
    ->Iterations(60)
    ->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace zarvolt::app
