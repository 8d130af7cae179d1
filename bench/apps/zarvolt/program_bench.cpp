// The program's own costs: a headless run from nothing to its first drawn frame (the process's
// start-up less exec and the dynamic loader), and a screenshot of a 1280x720 frame (the
// end-of-frame read, PNG encoding and the file write) with the stand-ins drawn over it.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>

#include "apps/zarvolt/program.h"
#include "apps/zarvolt/screenshot.h"
#include "platform/ads.h"
#include "platform/toasts.h"

namespace zarvolt::program {
namespace {

std::filesystem::path benchFolder() {
    std::filesystem::path folder = std::filesystem::temp_directory_path() / "zarvolt-bench";
    std::filesystem::create_directories(folder);
    return folder;
}

CommandLineOptions headlessOptions() {
    CommandLineOptions options;
    options.headless = true;
    options.dataDir = benchFolder() / "data";
    options.camera = CameraChoice{CameraSource::None, ""};
    return options;
}

std::filesystem::path assets() {
    const char* folder = std::getenv("ZARVOLT_ASSETS");
    return folder != nullptr ? folder : "assets";
}

void BM_HeadlessProgramToItsFirstFrame(benchmark::State& state) {
    const CommandLineOptions options = headlessOptions();
    for (auto _ : state) {
        Program program(options, assets());
        program.runFrame();
        benchmark::DoNotOptimize(program.engine().time().frameCount());
    }
}
BENCHMARK(BM_HeadlessProgramToItsFirstFrame)->Unit(benchmark::kMillisecond);

void BM_ScreenshotOfAFrameWithStandIns(benchmark::State& state) {
    Program program(headlessOptions(), assets());
    platform::Ads& ads = program.backend().ads();
    const auto banner =
        ads.createBanner("banner", ads.anchoredAdaptiveBannerSize(platform::Ads::fullWidth),
                         platform::AdPosition::Bottom);
    ads.loadBanner(banner, {});
    for (int frame = 0; frame < 40; ++frame) {
        program.runFrame();
    }
    program.backend().toasts().showToast("Screenshot saved to the gallery",
                                         platform::Toasts::lengthLong);
    program.runFrame();
    const std::filesystem::path file = benchFolder() / "screenshot.png";
    for (auto _ : state) {
        benchmark::DoNotOptimize(saveScreenshot(program.device(), file));
    }
    state.counters["bytes"] = static_cast<double>(std::filesystem::file_size(file));
}
BENCHMARK(BM_ScreenshotOfAFrameWithStandIns)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace zarvolt::program
