#pragma once

#include <filesystem>
#include <memory>

#include <glm/vec2.hpp>

#include "apps/zarvolt/command_line.h"
#include "engine/render/picture_cache.h"
#include "platform/desktop/desktop_ads.h"
#include "platform/desktop/desktop_app_host.h"
#include "platform/desktop/desktop_cameras.h"
#include "platform/desktop/desktop_gallery.h"
#include "platform/desktop/desktop_haptics.h"
#include "platform/desktop/desktop_java_bridge.h"
#include "platform/desktop/desktop_local_clock.h"
#include "platform/desktop/desktop_permissions.h"
#include "platform/desktop/desktop_share_sheet.h"
#include "platform/desktop/desktop_toasts.h"
#include "platform/desktop/desktop_url_opener.h"
#include "platform/desktop/sdl_audio_output.h"
#include "platform/desktop/sqlite_preference_store.h"
#include "platform/services.h"

namespace zarvolt::program {

// Where the backend's services live and how they answer: what the command line asked for, with
// the questions it left open already settled by the program.
struct BackendSetup {
    const CommandLineOptions& options;
    std::filesystem::path assets;
    std::filesystem::path dataFolder;
    // Decided by the program: also true when no display was found.
    bool headless = false;
    glm::ivec2 screenSize{0, 0};
    // Headless: the run's clock, on whose game time the cameras deliver their pictures.
    const platform::FrameClock* gameClock = nullptr;
    // The decoded pictures the app's own come from; the camera's still pictures come from it too.
    std::shared_ptr<const engine::PictureCache> pictures = nullptr;
};

// The desktop services of one run, made from the command line, and the calls they need each
// frame. Every line they write goes to the log the program hands in.
class DesktopBackend {
public:
    DesktopBackend(const BackendSetup& setup, platform::Log& log);
    DesktopBackend(const DesktopBackend&) = delete;
    DesktopBackend& operator=(const DesktopBackend&) = delete;

    // The services for the engine, on the given clock.
    platform::Services services(platform::FrameClock& clock);
    // Once a frame, before the components run, with the frame's delta (the engine itself brings
    // the cameras up to date).
    void update(double delta);

    platform::SqlitePreferenceStore& preferences() { return *m_preferences; }
    platform::DesktopAppHost& host() { return m_host; }
    platform::DesktopToasts& toasts() { return m_toasts; }
    platform::DesktopHaptics& haptics() { return m_haptics; }
    platform::DesktopAds& ads() { return m_ads; }
    platform::DesktopShareSheet& shareSheet() { return m_shareSheet; }
    platform::DesktopGallery& gallery() { return m_gallery; }
    platform::SdlAudioOutput& audio() { return m_audio; }

private:
    platform::Log& m_log;
    std::unique_ptr<platform::SqlitePreferenceStore> m_preferences;
    platform::DeviceLanguage m_language;
    platform::DesktopAppHost m_host;
    platform::DesktopHaptics m_haptics;
    platform::DesktopToasts m_toasts;
    platform::DesktopPermissions m_permissions;
    platform::DesktopCameras m_cameras;
    platform::DesktopGallery m_gallery;
    platform::DesktopShareSheet m_shareSheet;
    platform::DesktopJavaBridge m_java;
    platform::DesktopAds m_ads;
    platform::DesktopUrlOpener m_urls;
    platform::SdlAudioOutput m_audio;
    bool m_headless;
    platform::SystemLocalClock m_systemTime;
    std::unique_ptr<platform::ScriptedLocalClock> m_scriptedTime;
};

}  // namespace zarvolt::program
