// The program's own costs: a headless run from nothing to its first drawn frame of the main scene
// (the process's start-up less exec and the dynamic loader) for a returning user, through the
// policy scene and without it, a screenshot of a 1280x720 frame (the
// end-of-frame read, PNG encoding and the file write) with the stand-ins drawn over it, and the
// end-of-frame read and PNG encoding of the main scene's game screen over the still camera picture
// and over the moving test pattern, and a drawn frame of that game screen over the moving pattern.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <string_view>

#include "app/core/game.h"
#include "app/policy/policy_manager.h"
#include "app/ui/ui.h"
#include "apps/zarvolt/live_component.h"
#include "apps/zarvolt/program.h"
#include "apps/zarvolt/screenshot.h"
#include "apps/zarvolt/script.h"
#include "apps/zarvolt/script_runner.h"
#include "engine/core/engine.h"
#include "engine/data/field_registry.h"
#include "engine/render/png.h"
#include "engine/ui/raw_image.h"
#include "platform/ads.h"
#include "platform/cameras.h"
#include "platform/desktop/sqlite_preference_store.h"
#include "platform/fake/fake_log.h"
#include "platform/toasts.h"

namespace zarvolt::program {
namespace {

std::filesystem::path benchFolder() {
    std::filesystem::path folder = std::filesystem::temp_directory_path() / "zarvolt-bench";
    std::filesystem::create_directories(folder);
    return folder;
}

// A returning user's data folder: consent to the privacy policy given, so a start goes straight
// on to the main scene.
std::filesystem::path consentedDataFolder(const std::string& name) {
    const std::filesystem::path folder = benchFolder() / name;
    std::filesystem::create_directories(folder);
    platform::FakeLog log;
    platform::SqlitePreferenceStore::open(folder / platform::SqlitePreferenceStore::fileName, log)
        ->setInt(app::PolicyPopup::PolicyManager::PREFS_KEY, 1);
    return folder;
}

CommandLineOptions headlessOptions() {
    CommandLineOptions options;
    options.headless = true;
    options.dataDir = consentedDataFolder("data");
    options.camera = CameraChoice{CameraSource::None, ""};
    return options;
}

std::filesystem::path assets() {
    const char* folder = std::getenv("ZARVOLT_ASSETS");
    return folder != nullptr ? folder : "assets";
}

// The shipped assets as they were before the policy scene stood first: the main scene alone in
// the build order, the same files otherwise.
std::filesystem::path mainSceneOnlyAssets() {
    const std::filesystem::path folder = benchFolder() / "assets-main-only";
    std::filesystem::remove_all(folder);
    std::filesystem::create_directories(folder / "scenes");
    const std::filesystem::path shipped = std::filesystem::absolute(assets());
    for (const char* sub : {"resources", "templates"}) {
        std::filesystem::create_directory_symlink(shipped / sub, folder / sub);
    }
    std::filesystem::create_symlink(shipped / "scenes" / "main.json",
                                    folder / "scenes" / "main.json");
    std::ofstream(folder / "scenes" / "build_order.json") << R"(["main"])";
    return folder;
}

// A returning user's start, to the first drawn frame of the main scene: through the policy scene
// (which goes straight on when consent is stored), against the main scene alone in build order.
void BM_HeadlessProgramToItsFirstFrame(benchmark::State& state) {
    const bool policySceneFirst = state.range(0) != 0;
    const CommandLineOptions options = headlessOptions();
    const std::filesystem::path folder = policySceneFirst ? assets() : mainSceneOnlyAssets();
    for (auto _ : state) {
        Program program(options, folder);
        program.runFrame();
        if (program.engine().scenes().activeScene().name() != "main") {
            state.SkipWithError("the first drawn frame is not the main scene's");
            return;
        }
        benchmark::DoNotOptimize(program.engine().time().frameCount());
    }
}
BENCHMARK(BM_HeadlessProgramToItsFirstFrame)
    ->ArgName("policy_scene_first")
    ->Arg(0)
    ->Arg(1)
    ->Unit(benchmark::kMillisecond);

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

// Runs steps that must hold; false when one did not.
bool runSteps(Program& program, std::string_view steps) {
    std::ostringstream echo;
    ParsedScript parsed = parseScript(steps, "bench.script");
    return std::holds_alternative<Script>(parsed) &&
           !ScriptRunner(program, echo).run(std::get<Script>(parsed));
}

template <class T>
T* liveComponent(Program& program, std::string_view type) {
    auto found = theLiveComponent(program.engine(),
                                  program.engine().runState<engine::FieldRegistry>(), type);
    auto* component = std::get_if<engine::Component*>(&found);
    return component != nullptr ? static_cast<T*>(*component) : nullptr;
}

// The game screen with the pistol, item 0, chosen as its chooser button chooses it.
bool showGameScreen(Program& program) {
    auto* ui = liveComponent<app::UI>(program, "UI");
    auto* game = liveComponent<app::Game>(program, "Game");
    if (ui == nullptr || game == nullptr || game->weaponList.empty() ||
        !runSteps(program, "tap /Canvas/Menu/Play\nadvance 1")) {
        return false;
    }
    ui->btnChoose(0);
    if (!runSteps(program, "advance 1.5\nexpect active /Canvas/Game true")) {
        return false;
    }
    // The camera's pictures come on real time, however fast headless frames go.
    const double cameraWarmUp = program.wallSeconds() + 1.0;
    while (program.wallSeconds() < cameraWarmUp) {
        program.runFrame();
    }
    return true;
}

CommandLineOptions gameScreenOptions(CameraSource camera) {
    CommandLineOptions options = headlessOptions();
    options.camera = CameraChoice{camera, ""};
    // No ads: the app's own frame holds no banner, and no interstitial hides it.
    options.ads = AdsAnswer::NoFill;
    return options;
}

bool gameScreenCameUp(Program& program, benchmark::State& state) {
    if (!program.ok() || !showGameScreen(program)) {
        state.SkipWithError("the main scene's game screen did not come up");
        return false;
    }
    return true;
}

void BM_ReadBackAndEncodeTheGameScreen(benchmark::State& state) {
    const bool moving = state.range(0) != 0;
    Program program(gameScreenOptions(moving ? CameraSource::Test : CameraSource::Builtin),
                    assets());
    if (!gameScreenCameUp(program, state)) {
        return;
    }
    std::size_t bytes = 0;
    for (auto _ : state) {
        state.PauseTiming();
        program.runFrame();
        state.ResumeTiming();
        bytes = engine::encodePng(program.device().readPixels())->size();
    }
    state.counters["bytes"] = static_cast<double>(bytes);
}
BENCHMARK(BM_ReadBackAndEncodeTheGameScreen)
    ->ArgName("moving_camera")
    ->Arg(0)
    ->Arg(1)
    ->Unit(benchmark::kMillisecond);

// A whole frame of the game screen with the pistol out: the engine's step, the UI drawn over a
// camera picture that changes between frames, and the stand-ins over it. The moving pattern comes
// at 30 pictures a second of real time, so each measured frame waits for the next one untimed;
// the counter says how many of the frames had a new picture to take.
void BM_DrawnFrameOfTheGameScreen(benchmark::State& state) {
    Program program(gameScreenOptions(CameraSource::Test), assets());
    if (!gameScreenCameUp(program, state)) {
        return;
    }
    const engine::Object* picture =
        program.engine().scenes().activeScene().findObject("/Canvas/Game/CameraPicture");
    const auto* camera = picture != nullptr ? picture->getComponent<engine::RawImage>() : nullptr;
    if (camera == nullptr || !camera->cameraTexture()) {
        state.SkipWithError("the game screen shows no camera picture");
        return;
    }
    constexpr double kPictureSeconds = 1.0 / 30.0;
    const std::uint64_t firstSerial = camera->cameraTexture()->frameSerial();
    double lastFrame = program.wallSeconds();
    for (auto _ : state) {
        state.PauseTiming();
        while (program.wallSeconds() < lastFrame + kPictureSeconds) {
        }
        lastFrame = program.wallSeconds();
        state.ResumeTiming();
        program.runFrame();
    }
    state.counters["new_pictures"] = benchmark::Counter(
        static_cast<double>(camera->cameraTexture()->frameSerial() - firstSerial),
        benchmark::Counter::kAvgIterations);
}
BENCHMARK(BM_DrawnFrameOfTheGameScreen)->Unit(benchmark::kMillisecond)->Iterations(150);

// A whole frame of the game screen with the pistol out over the still camera picture, on a 20:9
// phone's 2400 x 1080 beside the 1280 x 720 of the reference canvas (2.8 times the pixels): the
// canvas takes the screen's shape, so the wider screen draws more of the picture and the UI larger.
void BM_GameScreenFrameAtScreenSize(benchmark::State& state) {
    CommandLineOptions options = gameScreenOptions(CameraSource::Builtin);
    options.size = {static_cast<int>(state.range(0)), static_cast<int>(state.range(1))};
    Program program(options, assets());
    if (!gameScreenCameUp(program, state)) {
        return;
    }
    for (auto _ : state) {
        program.runFrame();
    }
    state.counters["megapixels"] =
        static_cast<double>(options.size.width) * static_cast<double>(options.size.height) / 1e6;
}
BENCHMARK(BM_GameScreenFrameAtScreenSize)
    ->ArgNames({"width", "height"})
    ->Args({1280, 720})
    ->Args({2400, 1080})
    ->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace zarvolt::program
