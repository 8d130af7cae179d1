#pragma once

#include <filesystem>
#include <memory>
#include <optional>
#include <string>

#include "apps/zarvolt/back_key_router.h"
#include "apps/zarvolt/command_line.h"
#include "apps/zarvolt/desktop_backend.h"
#include "apps/zarvolt/event_pump.h"
#include "apps/zarvolt/frame_limiter.h"
#include "apps/zarvolt/pointer_router.h"
#include "apps/zarvolt/recording_log.h"
#include "apps/zarvolt/screen_mapping.h"
#include "apps/zarvolt/share_sheet_overlay.h"
#include "apps/zarvolt/stand_ins.h"
#include "apps/zarvolt/video_output.h"
#include "engine/core/engine.h"
#include "engine/file_checks.h"
#include "engine/ui/ui_system.h"
#include "platform/desktop/desktop_log.h"
#include "platform/frame_clock.h"

namespace zarvolt::program {

// One run of the zarvolt program: the desktop backend, the window or offscreen frames, the engine
// and what the program adds to each frame (SDL's events, the services' per-frame calls, the
// picture's shake, the stand-ins over the UI, screenshots). A window runs on real time and is
// presented at the display's rate; a headless run steps 1/fps seconds a frame, as fast as it can.
class Program {
public:
    Program(const CommandLineOptions& options, const std::filesystem::path& assets);
    ~Program();
    Program(const Program&) = delete;
    Program& operator=(const Program&) = delete;

    // False when the run cannot go on: no frames could be made, or the first scene did not load.
    bool ok() const { return m_ok; }
    bool realTime() const { return !m_video.headless(); }
    bool quitRequested();

    // Without a script: a window until it is closed or the app quits; headless, a moment.
    void run();
    // One whole frame: the engine's step, then presenting it.
    void runFrame();
    // A window draws and presents a frame only when it would show something other than the screen
    // shows already (or the window's picture was lost, or a screenshot is due), so a screen at rest
    // costs almost nothing; a headless run draws every frame unless told.
    void drawOnlyChangedFrames(bool only) { m_drawOnlyChanges = only; }
    // Runs a frame and saves it as a PNG at its end, a relative name in the screenshot folder when
    // one was given; the error line when it cannot be saved.
    std::optional<std::string> screenshot(const std::filesystem::path& file);

    engine::Engine& engine() { return m_engine; }
    DesktopBackend& backend() { return m_backend; }
    const std::filesystem::path& dataFolder() const { return m_dataFolder; }
    RecordingLog& log() { return m_log; }
    PointerRouter& pointer() { return m_pointer; }
    BackKeyRouter& backKey() { return m_backKey; }
    const StandIns& standIns() const { return m_standIns; }
    AdsAnswer adsAnswer() const { return m_adsAnswer; }
    engine::RenderDevice& device() { return m_video.device(); }
    ScreenMapping screenMapping();
    // Seconds since the run started on the wall clock.
    double wallSeconds() const;
    // A headless frame's length; none on real time.
    std::optional<double> fixedStep() const;

private:
    void addFrameStages();
    void shakePicture();
    // After the frame's end-of-frame work, so the app's own screen reads never hold them.
    void drawOverApp();
    void drawIfChanged();
    void saveAskedScreenshot();
    engine::UiSystem& ui() { return m_engine.runState<engine::UiSystem>(); }

    std::filesystem::path m_dataFolder;
    std::filesystem::path m_shotsFolder;
    platform::DesktopLog m_desktopLog;
    RecordingLog m_log;
    VideoOutput m_video;
    std::unique_ptr<platform::FrameClock> m_clock;
    std::shared_ptr<engine::PictureCache> m_pictures;
    std::shared_ptr<engine::FileChecks> m_fileChecks;
    DesktopBackend m_backend;
    engine::Engine m_engine;
    StandIns m_standIns;
    ShareSheetOverlay m_shareSheet;
    PointerRouter m_pointer;
    BackKeyRouter m_backKey;
    EventPump m_events;
    std::optional<FrameLimiter> m_limiter;
    std::optional<std::filesystem::path> m_screenshotFile;
    std::optional<std::string> m_screenshotError;
    AdsAnswer m_adsAnswer;
    double m_startSeconds;
    double m_frameSeconds;
    bool m_drawOnlyChanges = false;
    bool m_frameDrawn = true;
    std::optional<std::uint64_t> m_shownFingerprint;
    bool m_ok = false;
};

}  // namespace zarvolt::program
