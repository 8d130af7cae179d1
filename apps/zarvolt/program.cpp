#include "apps/zarvolt/program.h"

#include <SDL.h>

#include <chrono>
#include <cstdint>
#include <cstdio>
#include <system_error>

#include "apps/zarvolt/picture_shake.h"
#include "apps/zarvolt/scene_start.h"
#include "apps/zarvolt/screenshot.h"
#include "engine/data/resources.h"
#include "engine/render/picture_cache.h"
#include "engine/ui/ui_fonts.h"
#include "platform/desktop/data_folder.h"
#include "platform/desktop/environment.h"
#include "platform/desktop/wall_clock.h"
#include "platform/virtual_clock.h"

namespace zarvolt::program {
namespace {

// How long a headless run without a script lasts.
constexpr double kHeadlessMomentSeconds = 1.0;
constexpr int kFallbackDisplayRate = 60;
// Headless runs are replayed and compared, so they all draw the same numbers unless told.
constexpr std::uint64_t kHeadlessSeed = 1;

std::filesystem::path makeDataFolder(const std::optional<std::filesystem::path>& option) {
    std::filesystem::path folder = platform::dataFolder(option, platform::systemEnvironment());
    // A folder that cannot be made shows in the log and the store's own error line.
    std::error_code ignored;
    std::filesystem::create_directories(folder, ignored);
    return folder;
}

glm::ivec2 screenSizeOf(VideoOutput& video, WindowSize fallback) {
    return video.ok() ? video.device().outputSize() : glm::ivec2{fallback.width, fallback.height};
}

std::unique_ptr<platform::FrameClock> clockFor(bool realTime, int fps) {
    if (realTime) {
        return std::make_unique<platform::WallClock>();
    }
    return std::make_unique<platform::VirtualClock>(1.0 / fps);
}

int displayRate(std::uint32_t windowId) {
    SDL_DisplayMode mode{};
    SDL_Window* window = SDL_GetWindowFromID(windowId);
    if (window == nullptr || SDL_GetWindowDisplayMode(window, &mode) != 0 ||
        mode.refresh_rate <= 0) {
        return kFallbackDisplayRate;
    }
    return mode.refresh_rate;
}

// A window runs on the wall clock and is never the same twice, so its seed may come from there.
std::uint64_t seedFor(std::optional<std::uint64_t> option, bool realTime) {
    if (option) {
        return *option;
    }
    if (!realTime) {
        return kHeadlessSeed;
    }
    return static_cast<std::uint64_t>(std::chrono::system_clock::now().time_since_epoch().count());
}

// Decoded pictures are kept in the user's cache folder, so a later start draws its first frame
// without inflating every PNG on it again.
std::shared_ptr<engine::PictureCache> pictureCache(platform::Log& log) {
    return std::make_shared<engine::PictureCache>(
        platform::cacheFolder(platform::systemEnvironment()) / "pictures", log);
}

// So is what loading found of each picture and sound file, so a later start reads none of them
// until it draws or plays it.
std::shared_ptr<engine::FileChecks> fileChecks(platform::Log& log) {
    return std::make_shared<engine::FileChecks>(
        platform::cacheFolder(platform::systemEnvironment()) / "checked-files", log);
}

void sleepSeconds(double seconds) {
    SDL_Delay(static_cast<Uint32>(seconds * 1000.0));
}

}  // namespace

Program::Program(const CommandLineOptions& options, const std::filesystem::path& assets)
    : m_dataFolder(makeDataFolder(options.dataDir)),
      m_shotsFolder(options.shots.value_or(std::filesystem::path())),
      m_desktopLog(m_dataFolder / platform::DesktopLog::fileName),
      m_log(m_desktopLog, options.script.has_value()),
      m_video(options.headless, options.size, m_log),
      m_clock(clockFor(!m_video.headless(), options.fps)),
      m_pictures(pictureCache(m_log)),
      m_fileChecks(fileChecks(m_log)),
      m_backend({.options = options,
                 .assets = assets,
                 .dataFolder = m_dataFolder,
                 .headless = m_video.headless(),
                 .screenSize = screenSizeOf(m_video, options.size),
                 .gameClock = m_video.headless() ? m_clock.get() : nullptr,
                 .pictures = m_pictures},
                m_log),
      m_engine(m_backend.services(*m_clock)),
      m_standIns(m_backend.ads(), m_backend.toasts(), m_engine.runState<engine::UiFonts>()),
      m_shareSheet(m_backend.shareSheet(), m_engine.runState<engine::UiFonts>()),
      m_pointer(m_engine.input(), m_standIns, m_shareSheet, [this] { return screenMapping(); }),
      m_backKey(m_engine.input(), m_standIns),
      m_events(m_video, m_pointer, m_backKey, m_backend.host()),
      m_adsAnswer(options.ads),
      m_startSeconds(platform::WallClock::steadySeconds()),
      m_frameSeconds(1.0 / options.fps) {
    if (!m_video.ok()) {
        return;
    }
    m_engine.random().seed(seedFor(options.seed, realTime()));
    m_drawOnlyChanges = realTime();
    if (realTime()) {
        m_limiter.emplace(displayRate(m_video.windowId()), platform::WallClock::steadySeconds,
                          sleepSeconds);
    }
    addFrameStages();
    m_engine.runState<engine::Resources>().usePictureCache(m_pictures);
    m_engine.runState<engine::Resources>().useFileChecks(m_fileChecks);
    m_ok = startScenes(m_engine, assets, m_log);
}

Program::~Program() = default;

void Program::addFrameStages() {
    m_engine.addStageHook(engine::FrameStage::PollEvents, [this] {
        m_events.poll();
        m_backend.update(m_engine.time().deltaTime());
    });
    // The shake moves the UI's picture and nothing drawn after it, so the UI's drawing hook is
    // added between the two.
    m_engine.addStageHook(engine::FrameStage::Draw, [this] {
        if (m_drawOnlyChanges) {
            device().beginMeasuring();
        }
        shakePicture();
    });
    ui().setRenderDevice(&device());
    // Measured only, so the fingerprint of a frame changes when only what lies over the app does;
    // they are drawn for real after the frame's end-of-frame work.
    m_engine.addStageHook(engine::FrameStage::Draw, [this] {
        if (m_drawOnlyChanges) {
            drawOverApp();
        }
    });
    m_engine.addStageHook(engine::FrameStage::Draw, [this] { drawIfChanged(); });
}

void Program::shakePicture() {
    shiftPicture(device(), shakeOffset(m_backend.haptics().shakeSecondsLeft(),
                                       m_engine.time().frameCount(), screenMapping().fit.scale()));
}

void Program::drawOverApp() {
    shiftPicture(device(), {0, 0});
    const float scale = screenMapping().fit.scale();
    m_standIns.draw(device(), scale);
    m_shareSheet.draw(device(), scale);
}

// A script's screenshot shows what a person would see: the app and what lies over it.
void Program::saveAskedScreenshot() {
    if (m_screenshotFile) {
        m_screenshotError = saveScreenshot(device(), *m_screenshotFile);
        m_screenshotFile.reset();
    }
}

// The frame was only measured so far; it is drawn when it differs from the one on the screen.
void Program::drawIfChanged() {
    if (!m_drawOnlyChanges) {
        m_frameDrawn = true;
        return;
    }
    const std::uint64_t fingerprint = device().endMeasuring();
    const bool lost = m_events.takeExposed();
    m_frameDrawn = lost || m_screenshotFile || fingerprint != m_shownFingerprint;
    if (!m_frameDrawn) {
        return;
    }
    shakePicture();
    ui().draw();
    m_shownFingerprint = fingerprint;
}

bool Program::quitRequested() {
    return m_events.closeRequested() || m_backend.host().quitRequested();
}

void Program::run() {
    if (realTime()) {
        while (!quitRequested()) {
            runFrame();
        }
        return;
    }
    while (!quitRequested() && m_engine.time().gameTime() < kHeadlessMomentSeconds) {
        runFrame();
    }
    std::printf("zarvolt: ran %lld frames headless\n",
                static_cast<long long>(m_engine.time().frameCount()));
}

void Program::runFrame() {
    m_engine.step();
    if (m_frameDrawn) {
        drawOverApp();
        saveAskedScreenshot();
        m_video.present();
    }
    if (m_limiter) {
        m_limiter->wait();
    }
}

std::optional<std::string> Program::screenshot(const std::filesystem::path& file) {
    m_screenshotFile = m_shotsFolder / file;
    m_screenshotError.reset();
    runFrame();
    return m_screenshotError;
}

ScreenMapping Program::screenMapping() {
    return {m_video.device().outputSize(), ui().canvasFit()};
}

double Program::wallSeconds() const {
    return platform::WallClock::steadySeconds() - m_startSeconds;
}

std::optional<double> Program::fixedStep() const {
    if (realTime()) {
        return std::nullopt;
    }
    return m_frameSeconds;
}

}  // namespace zarvolt::program
