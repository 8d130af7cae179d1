/*
 * Translates the command line's choices into the platform's own types, builds the desktop services
 * from them and hands the engine pointers to those services. The helpers in the unnamed namespace
 * feed the constructor, which does all the wiring between services. After that, services() picks
 * the local clock that suits the run, and update() passes each frame's delta on.
 */
#include "apps/zarvolt/desktop_backend.h"

#include "engine/render/png.h"
#include "platform/desktop/desktop_android_classes.h"
#include "platform/desktop/desktop_language.h"
#include "platform/desktop/environment.h"
#include "platform/desktop/sdl_message_box.h"

namespace zarvolt::program {
namespace {

// The camera as DesktopCameras takes it: empty for every webcam attached.
std::string cameraSpec(const std::optional<CameraChoice>& camera) {
    if (!camera) {
        return "";
    }
    switch (camera->source) {
        case CameraSource::Device:
            return camera->name;
        case CameraSource::Builtin:
            return "builtin";
        case CameraSource::Test:
            return "test";
        // The prefix tells a path from a device name, which is passed bare: a file named a.png
        // becomes file:a.png.
        case CameraSource::File:
            return "file:" + camera->name;
        case CameraSource::None:
            return "none";
    }
    // Reached only by a value outside the enumerators. The switch has no default, so a compiler
    // can warn when a new source is left out; the other three conversions below are built the same
    // way.
    return "";
}

platform::DesktopPermissions::CameraMode permissionMode(CameraPermission permission) {
    switch (permission) {
        case CameraPermission::Granted:
            return platform::DesktopPermissions::CameraMode::Granted;
        case CameraPermission::Denied:
            return platform::DesktopPermissions::CameraMode::Denied;
        case CameraPermission::Ask:
            return platform::DesktopPermissions::CameraMode::Ask;
    }
    // The fallback matches the default in CommandLineOptions, as do those for the ads and the
    // share sheet.
    return platform::DesktopPermissions::CameraMode::Granted;
}

platform::DesktopAds::Mode adsMode(AdsAnswer answer) {
    switch (answer) {
        case AdsAnswer::Finish:
            return platform::DesktopAds::Mode::Finish;
        case AdsAnswer::Skip:
            return platform::DesktopAds::Mode::Skip;
        case AdsAnswer::Fail:
            return platform::DesktopAds::Mode::Fail;
        case AdsAnswer::NoFill:
            return platform::DesktopAds::Mode::NoFill;
    }
    return platform::DesktopAds::Mode::Finish;
}

platform::DeviceLanguage language(const std::optional<std::string>& code) {
    std::optional<platform::DeviceLanguage> chosen;
    // Without a code, chosen stays empty and desktopLanguage has only the environment to go by.
    if (code) {
        chosen = platform::parseLanguage(*code);
    }
    return platform::desktopLanguage(chosen, platform::systemEnvironment());
}

// A headless run has no window to put a box over, and a box would wait for a person.
platform::MessageBoxPresenter messageBoxes(bool headless) {
    if (!headless) {
        return platform::showSdlMessageBox;
    }
    // Answers at once with an empty choice and the reason as text, so the caller gets a reply
    // without anyone pressing a button.
    return [](const platform::MessageBoxRequest&) {
        return platform::MessageBoxAnswer{std::nullopt, "headless run"};
    };
}

// The unqualified ShareAnswer is the command line's enum and the qualified one is the platform's;
// they share a name but are separate types, so each value is mapped by hand.
platform::ShareAnswer shareAnswer(ShareAnswer answer) {
    switch (answer) {
        case ShareAnswer::Close:
            return platform::ShareAnswer::Close;
        case ShareAnswer::CopyText:
            return platform::ShareAnswer::CopyText;
        case ShareAnswer::OpenPicture:
            return platform::ShareAnswer::OpenPicture;
        case ShareAnswer::ShowInFolder:
            return platform::ShareAnswer::ShowInFolder;
    }
    return platform::ShareAnswer::Close;
}

// The engine's own codec, so a bitmap decodes as the app's pictures do.
platform::PngCodec engineCodec() {
    // Both functions turn the engine's result into an optional plus an error text. The text is
    // written only on failure, so a caller must look at the optional first and not at what the
    // string holds.
    return {
        .decode = [](std::span<const std::uint8_t> bytes,
                     std::string& error) -> std::optional<platform::PixelImage> {
            auto picture = engine::decodePng(bytes);
            if (!picture) {
                error = picture.error();
                return std::nullopt;
            }
            return std::move(*picture);
        },
        .encode = [](const platform::PixelImage& image,
                     std::string& error) -> std::optional<std::vector<std::uint8_t>> {
            auto png = engine::encodePng(image);
            if (!png) {
                error = png.error();
                return std::nullopt;
            }
            return std::move(*png);
        },
    };
}

// The camera's still pictures decode as the app's own do, from the same cache of decoded ones when
// there is one.
platform::PictureFileReader cachedPictures(std::shared_ptr<const engine::PictureCache> pictures) {
    // The reader keeps its own share of the cache, so the cache lives at least as long as any copy
    // of the reader. A null cache is allowed: each call then decodes straight from the file.
    return [pictures = std::move(pictures)](
               const std::filesystem::path& file,
               std::string& error) -> std::optional<platform::PixelImage> {
        auto picture = pictures ? pictures->decode(file) : engine::readPngFile(file);
        if (!picture) {
            error = picture.error();
            return std::nullopt;
        }
        return std::move(*picture);
    };
}

}  // namespace

// Members are built in the order the header declares them, whatever the order of this list, and
// several depend on earlier ones: permissions and ads take m_host, the share sheet reads
// m_gallery.folder(), and the Java bridge takes the open preference store. Keep those declarations
// in that order. The helpers read setup.headless because m_headless is not yet set when they run,
// and because options.headless misses the case where no display was found.
DesktopBackend::DesktopBackend(const BackendSetup& setup, platform::Log& log)
    : m_log(log),
      m_preferences(platform::SqlitePreferenceStore::open(
          setup.dataFolder / platform::SqlitePreferenceStore::fileName, log)),
      m_language(language(setup.options.language)),
      m_host(setup.dataFolder.string(), setup.screenSize),
      m_haptics(log),
      m_toasts(log, messageBoxes(setup.headless)),
      m_permissions(permissionMode(setup.options.cameraPermission), m_host, log,
                    messageBoxes(setup.headless)),
      m_cameras(log, {.camera = cameraSpec(setup.options.camera),
                      .facesUser = setup.options.cameraFacing == CameraFacing::Front,
                      .assets = setup.assets,
                      .gameClock = setup.gameClock,
                      .readPicture = cachedPictures(setup.pictures)}),
      m_gallery(platform::picturesFolder(platform::systemEnvironment()), engineCodec().encode),
      m_shareSheet(log, {.headless = setup.headless,
                         .scriptedAnswer = shareAnswer(setup.options.share),
                         .ownFolders = {setup.dataFolder, m_gallery.folder()}}),
      m_java(*m_preferences),
      m_ads(adsMode(setup.options.ads), m_host, log),
      m_urls(log),
      m_audio(log, setup.headless),
      m_headless(setup.headless) {
    // Done in the body, once the bridge, gallery and share sheet all exist. The codec is the one
    // whose encoder the gallery was given, so both write PNGs the same way.
    platform::addAndroidClasses(
        m_java, {.codec = engineCodec(), .gallery = m_gallery, .sheet = m_shareSheet, .log = log});
}

// The result points into this object and at the given clock, so both must outlive its use. Copying
// the backend is deleted, which keeps it from being duplicated while such pointers are about.
platform::Services DesktopBackend::services(platform::FrameClock& clock) {
    platform::Services services;
    services.log = &m_log;
    services.preferences = m_preferences.get();
    services.language = m_language;
    services.haptics = &m_haptics;
    services.toasts = &m_toasts;
    services.permissions = &m_permissions;
    services.cameras = &m_cameras;
    services.java = &m_java;
    services.ads = &m_ads;
    services.urls = &m_urls;
    services.host = &m_host;
    services.audio = &m_audio;
    services.clock = &clock;
    // A headless run gets a local time built on the frame clock instead of the system's. Each
    // headless call replaces the scripted clock, so a Services from an earlier call must not be
    // used after a new one is made.
    if (m_headless) {
        m_scriptedTime = std::make_unique<platform::ScriptedLocalClock>(clock);
        services.localClock = m_scriptedTime.get();
    } else {
        services.localClock = &m_systemTime;
    }
    return services;
}

// These three are stepped by the delta handed in, so the same run of deltas gives them the same
// steps. The cameras must not be added here, as the engine already updates them.
void DesktopBackend::update(double delta) {
    m_ads.update(delta);
    m_toasts.update(delta);
    m_haptics.update(delta);
}

}  // namespace zarvolt::program
