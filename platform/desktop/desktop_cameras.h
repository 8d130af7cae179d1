#pragma once

#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/cameras.h"
#include "platform/desktop/camera_feed.h"
#include "platform/desktop/camera_source.h"
#include "platform/desktop/open_video_cameras.h"
#include "platform/desktop/still_picture_feed.h"
#include "platform/desktop/video_cameras.h"
#include "platform/frame_clock.h"
#include "platform/log.h"
#include "platform/module.h"

namespace zarvolt::platform {

struct DesktopCamerasOptions {
    // The program's `--camera`: a webcam's name, "builtin", "test", "file:PATH" or "none". Empty
    // lists every webcam attached, or the built-in picture when there is none, so the game screen
    // never shows black.
    std::string camera;
    // The program's `--camera-facing front`: a desktop webcam does not say which way it faces, so
    // every camera is a back camera unless told otherwise.
    bool facesUser = false;
    // The assets folder, home of the built-in picture.
    std::filesystem::path assets;
    // Headless: the clock of game time. The test pattern and videos then deliver the picture due
    // at the game time since play, waiting for it, so every run shows the same pictures at the
    // same moments; webcams stay on real time. Null: every feed on real time.
    const FrameClock* gameClock = nullptr;
    // Reads the built-in picture and PNG files.
    PictureFileReader readPicture = nullptr;
    // The folder of device nodes, where a webcam would show.
    std::filesystem::path devices = "/dev";
    // GStreamer's cameras: from the program's module, opened when first needed.
    VideoCamerasOpener openVideo = [](std::string& error) {
        return openVideoCameras(programModuleFolder(), error);
    };
};

class DesktopCameraTexture;

// The desktop's cameras. Still PNG pictures (the built-in one among them) are decoded by our own
// decoder; webcams, the test pattern and other files run through GStreamer, which is started only
// when one of them is first listed or shown. A feed that fails writes one error line and stops;
// nothing crashes. With no camera chosen and no webcam attached the built-in picture stands in,
// said once in the log.
class DesktopCameras : public Cameras {
public:
    DesktopCameras(Log& log, DesktopCamerasOptions options);
    ~DesktopCameras() override;

    std::vector<CameraDeviceInfo> devices() override;
    std::unique_ptr<CameraTexture> createTexture() override;
    void update() override;

private:
    friend class DesktopCameraTexture;
    std::vector<std::string> deviceNames();
    std::vector<std::string> webcamNames();
    std::unique_ptr<CameraFeed> openFeed(const CameraSource& source);
    std::filesystem::path builtinPicture() const;
    // Opened when a GStreamer camera is first listed or shown: a run that shows none, or only
    // still pictures, pays nothing for it. Null, and m_videoError said why, when it cannot be.
    VideoCameras* videoCameras();

    Log& m_log;
    DesktopCamerasOptions m_options;
    CameraSource m_selection;
    std::unique_ptr<VideoCameras> m_video;
    std::optional<std::string> m_videoError;
    std::vector<DesktopCameraTexture*> m_live;
    bool m_builtinSaid = false;
    bool m_videoErrorSaid = false;
};

}  // namespace zarvolt::platform
