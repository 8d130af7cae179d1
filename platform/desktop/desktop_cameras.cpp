/*
 * Lists the cameras the desktop offers and feeds their pictures to the app's textures. play()
 * turns a device name into a source and gets a feed for it from DesktopCameras; each
 * DesktopCameras::update() then pulls pictures from the feeds of the textures listed in m_live.
 * The textures use their owner's options, log and video backend, so they should be destroyed
 * before it.
 */
#include "platform/desktop/desktop_cameras.h"

#include <algorithm>
#include <cassert>
#include <utility>

#include "platform/desktop/video_devices.h"

namespace zarvolt::platform {

class DesktopCameraTexture : public CameraTexture {
public:
    explicit DesktopCameraTexture(DesktopCameras& owner) : m_owner(&owner) {
        m_owner->m_live.push_back(this);
    }
    ~DesktopCameraTexture() override {
        if (m_owner != nullptr) {
            std::erase(m_owner->m_live, this);
        }
    }

    void setDeviceName(std::string_view name) override { m_deviceName = name; }
    void play() override;
    // Only the feed goes: the last picture, its size and the serial stay readable after a stop.
    void stop() override { m_feed.reset(); }
    bool isPlaying() const override { return m_feed != nullptr; }
    int width() const override { return m_frame.width; }
    int height() const override { return m_frame.height; }
    // A desktop camera delivers its pictures upright and unmirrored.
    int videoRotationAngle() const override { return 0; }
    bool videoVerticallyMirrored() const override { return false; }
    const PixelImage& frame() const override { return m_frame; }
    std::uint64_t frameSerial() const override { return m_serial; }

    void update();
    // Cuts the texture loose from a service being destroyed. With no owner, a later play() does
    // nothing and the destructor leaves the list alone.
    void detach() {
        m_feed.reset();
        m_owner = nullptr;
    }

private:
    void dropFailedFeed();

    double playedSeconds() const;

    // Null only after detach(). A non-null m_feed implies a non-null owner, which playedSeconds()
    // and dropFailedFeed() rely on.
    DesktopCameras* m_owner;
    double m_playStart = 0;
    std::string m_deviceName;
    std::string m_feedName;
    std::unique_ptr<CameraFeed> m_feed;
    PixelImage m_frame;
    std::uint64_t m_serial = 0;
};

void DesktopCameraTexture::play() {
    stop();
    if (m_owner == nullptr) {
        return;
    }
    // A copy, so the error line names the camera that was opened even if setDeviceName() is called
    // while it plays.
    m_feedName = m_deviceName;
    if (m_feedName.empty()) {
        const std::vector<std::string> names = m_owner->deviceNames();
        m_feedName = names.empty() ? "none" : names.front();
    }
    const FrameClock* clock = m_owner->m_options.gameClock;
    m_playStart = clock != nullptr ? clock->sinceStart() : 0;
    m_feed = m_owner->openFeed(parseCameraSource(m_feedName));
    dropFailedFeed();
}

// Game seconds since play(): started at 12.5, an update at 14.0 asks for the picture due at 1.5.
// Without a game clock it is 0.
double DesktopCameraTexture::playedSeconds() const {
    const FrameClock* clock = m_owner->m_options.gameClock;
    return clock != nullptr ? clock->sinceStart() - m_playStart : 0;
}

void DesktopCameraTexture::update() {
    if (m_feed == nullptr) {
        return;
    }
    // The serial moves only when a new picture arrived, so an unchanged serial means an unchanged
    // frame.
    if (m_feed->takePicture(playedSeconds(), m_frame)) {
        ++m_serial;
    }
    dropFailedFeed();
}

// Needs a non-null m_feed. The message is logged before the reset because it may live inside the
// feed.
void DesktopCameraTexture::dropFailedFeed() {
    if (const std::optional<std::string>& failure = m_feed->failure()) {
        m_owner->m_log.error("Camera '" + m_feedName + "' stopped: " + *failure);
        m_feed.reset();
    }
}

// The selection is parsed from m_options, not from the moved-from parameter, so m_options must
// stay declared before m_selection.
DesktopCameras::DesktopCameras(Log& log, DesktopCamerasOptions options)
    : m_log(log), m_options(std::move(options)), m_selection(parseCameraSource(m_options.camera)) {}

DesktopCameras::~DesktopCameras() {
    assert(m_live.empty() && "a camera texture outlived its Cameras service");
    // Runs while m_video still exists, so leftover feeds are released before the backend they may
    // come from.
    for (DesktopCameraTexture* texture : m_live) {
        texture->detach();
    }
}

std::vector<CameraDeviceInfo> DesktopCameras::devices() {
    std::vector<CameraDeviceInfo> devices;
    for (std::string& name : deviceNames()) {
        devices.push_back({std::move(name), m_options.facesUser});
    }
    return devices;
}

std::unique_ptr<CameraTexture> DesktopCameras::createTexture() {
    return std::make_unique<DesktopCameraTexture>(*this);
}

void DesktopCameras::update() {
    // Creating or destroying a texture during this loop would change m_live and invalidate the
    // iteration.
    for (DesktopCameraTexture* texture : m_live) {
        texture->update();
    }
}

std::vector<std::string> DesktopCameras::deviceNames() {
    switch (m_selection.kind) {
        case CameraSource::Kind::None:
            return {};
        case CameraSource::Kind::Builtin:
        case CameraSource::Kind::TestPattern:
        case CameraSource::Kind::File:
            // The option's own text serves as the device name, so play() parses it back to the
            // same source.
            return {m_options.camera};
        case CameraSource::Kind::Webcam:
            break;
    }
    std::vector<std::string> webcams = webcamNames();
    if (m_selection.name.empty()) {
        if (!webcams.empty()) {
            return webcams;
        }
        // exchange() returns the old flag: false the first time, which logs, and true on later
        // listings.
        if (!std::exchange(m_builtinSaid, true)) {
            m_log.info(
                "Camera: no webcam attached; showing the built-in still picture (--camera "
                "chooses another source: a webcam by name, test, file:PATH or none)");
        }
        return {"builtin"};
    }
    if (std::find(webcams.begin(), webcams.end(), m_selection.name) != webcams.end()) {
        return {m_selection.name};
    }
    m_log.error("Camera '" + m_selection.name + "' is not attached; showing the built-in picture");
    return {"builtin"};
}

std::vector<std::string> DesktopCameras::webcamNames() {
    // Checked first so that a computer without video devices does not open the video backend just
    // to list webcams.
    if (!hasVideoDevices(m_options.devices)) {
        return {};
    }
    VideoCameras* video = videoCameras();
    if (video == nullptr) {
        if (!std::exchange(m_videoErrorSaid, true)) {
            m_log.error("Camera: no webcam can be listed: " + *m_videoError);
        }
        return {};
    }
    return video->webcamNames();
}

std::unique_ptr<CameraFeed> DesktopCameras::openFeed(const CameraSource& source) {
    switch (source.kind) {
        case CameraSource::Kind::None:
            // A feed that reports failure, rather than null, lets play() log the reason and stop
            // as for other failures.
            return std::make_unique<FailedFeed>("no such camera is attached");
        case CameraSource::Kind::Builtin:
            return std::make_unique<StillPictureFeed>(builtinPicture(), m_options.readPicture);
        case CameraSource::Kind::File:
            if (isPngFile(source.name)) {
                return std::make_unique<StillPictureFeed>(source.name, m_options.readPicture);
            }
            break;
        case CameraSource::Kind::TestPattern:
        case CameraSource::Kind::Webcam:
            break;
    }
    VideoCameras* video = videoCameras();
    if (video == nullptr) {
        return std::make_unique<FailedFeed>(*m_videoError);
    }
    return video->openFeed(source, m_options.gameClock != nullptr ? CameraFeed::Pacing::GameTime
                                                                  : CameraFeed::Pacing::RealTime);
}

// Opening is tried once: a failure fills m_videoError, which blocks further tries. Whenever this
// returns null, m_videoError is therefore set and callers may dereference it.
VideoCameras* DesktopCameras::videoCameras() {
    if (!m_video && !m_videoError) {
        std::string error;
        m_video = m_options.openVideo(error);
        if (!m_video) {
            m_videoError = std::move(error);
        }
    }
    return m_video.get();
}

std::filesystem::path DesktopCameras::builtinPicture() const {
    return m_options.assets / "resources" / "camera" / "builtin.png";
}

}  // namespace zarvolt::platform
