// The fire controller over the shipped scenes during automatic fire: a frame of the game screen on
// the main thread (update, timers, tweens, physics, particles) with the engine on the fake
// platform, the same frame of the headless program with its software drawing added, and the heap
// allocations of one shot next to those of the casing it throws.
//
// Item 3 fires two casings a shot from the hip; made automatic at 0.1 s with a magazine that
// never runs out, it throws up to 20 casings a second, about 50 in flight over their 2.5 s. A
// second pair of cases throws more until 1,000 are in flight.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>

#include "app/core/game.h"
#include "app/policy/policy_manager.h"
#include "app/ui/ui.h"
#include "app/weapons/fire_mode.h"
#include "app/weapons/weapon.h"
#include "apps/zarvolt/program.h"
#include "apps/zarvolt/scene_start.h"
#include "bench/support/allocation_counter.h"
#include "bench/support/frame_loop.h"
#include "platform/desktop/sqlite_preference_store.h"
#include "platform/fake/fake_ads.h"
#include "platform/fake/fake_app_host.h"
#include "platform/fake/fake_audio_output.h"
#include "platform/fake/fake_cameras.h"
#include "platform/fake/fake_haptics.h"
#include "platform/fake/fake_log.h"
#include "platform/fake/fake_permissions.h"
#include "platform/fake/fake_preference_store.h"
#include "platform/fake/fake_toasts.h"
#include "platform/fake/fake_url_opener.h"
#include "platform/services.h"
#include "platform/virtual_clock.h"

namespace zarvolt::app {
namespace {

constexpr int kItem = 3;

std::filesystem::path assets() {
    const char* folder = std::getenv("ZARVOLT_ASSETS");
    return folder != nullptr ? folder : "assets";
}

// A returning user's data folder, as the fake host's: consent given, straight on to the main
// scene.
std::filesystem::path consentedDataFolder() {
    const std::filesystem::path folder =
        std::filesystem::temp_directory_path() / "zarvolt-bench" / "weapons";
    std::filesystem::create_directories(folder);
    platform::FakeLog log;
    platform::SqlitePreferenceStore::open(folder / platform::SqlitePreferenceStore::fileName, log)
        ->setInt(PolicyPopup::PolicyManager::PREFS_KEY, 1);
    return folder;
}

program::CommandLineOptions headlessOptions() {
    program::CommandLineOptions options;
    options.headless = true;
    options.dataDir = consentedDataFolder();
    options.camera = program::CameraChoice{program::CameraSource::None, ""};
    return options;
}

// The shipped scenes on the fake platform, stepped on its virtual clock; nothing is drawn.
struct FakeHost {
    // A returning user's start: consent given, straight on to the main scene.
    FakeHost() {
        preferences.setInt(PolicyPopup::PolicyManager::PREFS_KEY, 1);
        program::startScenes(engine, assets(), log);
    }

    void frame() { engine.step(); }

    platform::Services services() {
        platform::Services services;
        services.log = &log;
        services.preferences = &preferences;
        services.language = platform::DeviceLanguage::English;
        services.haptics = &haptics;
        services.toasts = &toasts;
        services.permissions = &permissions;
        services.cameras = &cameras;
        services.ads = &ads;
        services.urls = &urls;
        services.host = &host;
        services.audio = &audio;
        services.clock = &clock;
        return services;
    }

    platform::FakeLog log;
    platform::FakePreferenceStore preferences;
    platform::FakeHaptics haptics;
    platform::FakeToasts toasts;
    platform::FakeAppHost host;
    platform::FakePermissions permissions{host};
    platform::FakeCameras cameras;
    platform::FakeAds ads;
    platform::FakeUrlOpener urls;
    platform::FakeAudioOutput audio;
    platform::VirtualClock clock{1.0 / 60.0};
    engine::Engine engine{services()};
};

// The zarvolt program, headless: the desktop backend and the software renderer.
struct ProgramHost {
    ProgramHost() : program(headlessOptions(), assets()), engine(program.engine()) {}

    void frame() { program.runFrame(); }

    program::Program program;
    engine::Engine& engine;
};

// The host on the game screen with item 3 taken up as an automatic weapon.
template <class Host>
struct FiringRun {
    FiringRun() {
        host.frame();
        Game& game = *Game::instance(host.engine);
        Weapon& weapon = *game.weaponList[kItem];
        weapon.type = Weapon::Type::auto_;
        weapon.timeShot = 0.1f;
        weapon.ammo = 100'000;
        game.ui->btnChoose(kItem);
        for (int frame = 0; frame < 60; ++frame) {
            host.frame();
        }
        fire = host.engine.template findComponent<FireMode>();
        bulletPoint = weapon.bulletPoint[0].get();
    }

    int casingsInFlight() const {
        int casings = 0;
        for (const auto& point : fire->weapon->bulletPoint) {
            casings += static_cast<int>(point->childCount());
        }
        return casings;
    }

    Host host;
    FireMode* fire = nullptr;
    engine::Object* bulletPoint = nullptr;
};

// Frames of automatic fire, timed once the casings in flight have reached their steady number;
// with `holdCasings`, casings are thrown besides the weapon's own before each frame until that
// many are in flight.
template <class Host>
void measureAutomaticFire(benchmark::State& state, int holdCasings) {
    FiringRun<Host> run;
    if (run.fire == nullptr) {
        state.SkipWithError("the main scene has no fire controller");
        return;
    }
    run.fire->btnDownShot();
    // Counted over the timed frames only: during the warm-up the casings in flight are still
    // climbing to their steady number, and a host that is timed over fewer frames would average
    // more of that climb in.
    constexpr int kWarmUpFrames = 4 * 60;
    int calls = 0;
    long casings = 0;
    long frames = 0;
    bool inverted = false;
    bench::measureFrames(state, kWarmUpFrames, [&] {
        for (int inFlight = run.casingsInFlight(); inFlight < holdCasings; ++inFlight) {
            run.fire->bulletUp(*run.bulletPoint, inverted = !inverted);
        }
        run.host.frame();
        if (++calls > kWarmUpFrames) {
            casings += run.casingsInFlight();
            ++frames;
        }
    });
    state.counters["casings_in_flight"] =
        static_cast<double>(casings) / static_cast<double>(frames);
}

template <class Host>
void BM_GameScreenFrameDuringAutomaticFire(benchmark::State& state) {
    measureAutomaticFire<Host>(state, 0);
}
BENCHMARK(BM_GameScreenFrameDuringAutomaticFire<FakeHost>)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_GameScreenFrameDuringAutomaticFire<ProgramHost>)->Unit(benchmark::kMicrosecond);

// A frame must stay within 16.7 ms for 60 frames a second with this many casings in flight.
template <class Host>
void BM_GameScreenFrameWithCasingsInFlight(benchmark::State& state) {
    measureAutomaticFire<Host>(state, static_cast<int>(state.range(0)));
}
BENCHMARK(BM_GameScreenFrameWithCasingsInFlight<FakeHost>)
    ->Arg(1000)
    ->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_GameScreenFrameWithCasingsInFlight<ProgramHost>)
    ->Arg(1000)
    ->Unit(benchmark::kMicrosecond);

// Heap allocations of one shot of item 3 from the hip, and of one casing thrown on its own, once
// both are warm.
void BM_AllocationsOfAShot(benchmark::State& state) {
    FiringRun<FakeHost> run;
    if (run.fire == nullptr) {
        state.SkipWithError("the main scene has no fire controller");
        return;
    }
    FireMode& fire = *run.fire;
    std::size_t shotAllocations = 0;
    std::size_t casingAllocations = 0;
    for (int warm = 0; warm < 30; ++warm) {
        fire.isCanShot = true;
        fire.Shot();
        run.host.frame();
    }
    for (auto _ : state) {
        fire.isCanShot = true;
        std::size_t before = bench::allocationCount();
        fire.Shot();
        shotAllocations += bench::allocationCount() - before;
        before = bench::allocationCount();
        fire.bulletUp(*run.bulletPoint, false);
        casingAllocations += bench::allocationCount() - before;
        state.PauseTiming();
        run.host.frame();
        state.ResumeTiming();
    }
    const auto perIteration = benchmark::Counter::kAvgIterations;
    state.counters["allocs_per_shot"] =
        benchmark::Counter(static_cast<double>(shotAllocations), perIteration);
    state.counters["allocs_per_casing"] =
        benchmark::Counter(static_cast<double>(casingAllocations), perIteration);
    // The shot throws two casings.
    state.counters["allocs_beyond_casings"] = benchmark::Counter(
        static_cast<double>(shotAllocations) - 2.0 * static_cast<double>(casingAllocations),
        perIteration);
}
BENCHMARK(BM_AllocationsOfAShot)->Unit(benchmark::kMicrosecond)->Iterations(600);

}  // namespace
}  // namespace zarvolt::app
