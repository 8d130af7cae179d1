#pragma once

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "platform/cameras.h"
#include "platform/desktop/camera_source.h"
#include "platform/frame_clock.h"
#include "platform/log.h"

namespace zarvolt::platform {

struct GStreamerCamerasOptions {
    // The program's `--camera`: a webcam's name, "builtin", "test", "file:PATH" or "none". Empty
    // lists every webcam attached, or the built-in picture when there is none, so the game screen
    // never shows black.
    std::string camera;
    // The program's `--camera-facing front`: a desktop webcam does not say which way it faces, so
    // every camera is a back camera unless told otherwise.
    bool facesUser = false;
    // The assets folder, home of the built-in picture.
    std::filesystem::path assets;
    // Headless: the clock of game time. The built-in picture, the test pattern and files then
    // deliver the picture due at the game time since play, waiting for it, so every run shows the
    // same pictures at the same moments; webcams stay on real time. Null: every feed on real time.
    const FrameClock* gameClock = nullptr;
};

class GStreamerWebcams;
class GStreamerCameraTexture;

// Cameras through GStreamer: each playing texture runs a pipeline of its own (a webcam, our
// still picture, a test pattern or a file), converted to RGBA, whose pictures are handed to the
// main thread whole. A feed that fails writes one error line and stops; nothing crashes. With no
// camera chosen and no webcam attached the built-in picture stands in, said once in the log.
class GStreamerCameras : public Cameras {
public:
    GStreamerCameras(Log& log, GStreamerCamerasOptions options);
    ~GStreamerCameras() override;

    std::vector<CameraDeviceInfo> devices() override;
    std::unique_ptr<CameraTexture> createTexture() override;
    void update() override;

private:
    friend class GStreamerCameraTexture;
    std::vector<std::string> deviceNames();
    std::filesystem::path builtinPicture() const;
    // Made, and GStreamer started with them, when a camera is first listed or shown: a run that
    // shows none (the menu, a test) pays nothing for them.
    GStreamerWebcams& webcams();

    Log& m_log;
    GStreamerCamerasOptions m_options;
    CameraSource m_selection;
    std::unique_ptr<GStreamerWebcams> m_webcams;
    std::vector<GStreamerCameraTexture*> m_live;
    bool m_builtinSaid = false;
};

}  // namespace zarvolt::platform
