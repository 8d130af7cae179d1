/*
 * Decides which cameras there are and keeps the latest picture of each texture's feed. deviceNames
 * turns the chosen source into names; play takes the texture's own name or the first of those,
 * parses it and builds a GStreamerFeed, and the service's update has each live texture take from
 * its feed. Textures enter themselves in m_live when made and leave it when destroyed, so both
 * sides hold plain pointers to each other. A feed that fails is logged and dropped, while the last
 * frame stays.
 */
#include "platform/desktop/gstreamer_cameras.h"

#include <algorithm>
#include <cassert>
#include <utility>

#include "platform/desktop/gstreamer_feed.h"
#include "platform/desktop/gstreamer_webcams.h"

namespace zarvolt::platform {

class GStreamerCameraTexture : public CameraTexture {
public:
    explicit GStreamerCameraTexture(GStreamerCameras& owner) : m_owner(&owner) {
        m_owner->m_live.push_back(this);
    }
    ~GStreamerCameraTexture() override {
        if (m_owner != nullptr) {
            std::erase(m_owner->m_live, this);
        }
    }

    void setDeviceName(std::string_view name) override { m_deviceName = name; }
    void play() override;
    // Only the feed goes: the last frame and its serial stay readable.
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
    // Cuts the texture off from a service that is going away: play then does nothing, and the
    // destructor leaves m_live alone.
    void detach() {
        m_feed.reset();
        m_owner = nullptr;
    }

private:
    void dropFailedFeed();

    double playedSeconds() const;

    GStreamerCameras* m_owner;
    // Game time at the last play, the zero point for playedSeconds.
    double m_playStart = 0;
    std::string m_deviceName;
    // The name the current feed was started with; setDeviceName during play does not touch it, so
    // an error line names the right camera.
    std::string m_feedName;
    std::unique_ptr<GStreamerFeed> m_feed;
    PixelImage m_frame;
    // Goes up by one with each new picture and is not reset by play or stop, so a changed value
    // means a changed frame.
    std::uint64_t m_serial = 0;
};

void GStreamerCameraTexture::play() {
    // The old feed is gone before the new one is built, so a texture does not hold two pipelines
    // at once.
    stop();
    if (m_owner == nullptr) {
        return;
    }
    m_feedName = m_deviceName;
    if (m_feedName.empty()) {
        const std::vector<std::string> names = m_owner->deviceNames();
        // With no camera to list, the feed is still built from "none"; it reports a failure, which
        // is logged below.
        m_feedName = names.empty() ? "none" : names.front();
    }
    const FrameClock* clock = m_owner->m_options.gameClock;
    m_playStart = clock != nullptr ? clock->sinceStart() : 0;
    m_feed = std::make_unique<GStreamerFeed>(
        parseCameraSource(m_feedName), m_owner->builtinPicture(), m_owner->webcams(),
        clock != nullptr ? GStreamerFeed::Pacing::GameTime : GStreamerFeed::Pacing::RealTime);
    // The constructor can already have failed, in which case play ends with isPlaying false.
    dropFailedFeed();
}

double GStreamerCameraTexture::playedSeconds() const {
    const FrameClock* clock = m_owner->m_options.gameClock;
    // Played from 12.0 s, an update at 12.5 s asks for the picture at 0.5 s. On real time the feed
    // does not use the value, so 0 will do.
    return clock != nullptr ? clock->sinceStart() - m_playStart : 0;
}

void GStreamerCameraTexture::update() {
    if (m_feed == nullptr) {
        return;
    }
    // Taken before the failure check, so a picture that arrives in the frame the feed fails still
    // counts.
    if (m_feed->takePicture(playedSeconds(), m_frame)) {
        ++m_serial;
    }
    dropFailedFeed();
}

// Needs a feed. `failure` refers to a string inside it, so the log line must be written before the
// reset.
void GStreamerCameraTexture::dropFailedFeed() {
    if (const std::optional<std::string>& failure = m_feed->failure()) {
        m_owner->m_log.error("Camera '" + m_feedName + "' stopped: " + *failure);
        m_feed.reset();
    }
}

GStreamerCameras::GStreamerCameras(Log& log, GStreamerCamerasOptions options)
    : m_log(log), m_options(std::move(options)), m_selection(parseCameraSource(m_options.camera)) {}

GStreamerCameras::~GStreamerCameras() {
    assert(m_live.empty() && "a camera texture outlived its Cameras service");
    // Where asserts are compiled out, this loop keeps leftover textures from reaching a dead
    // service. detach does not change m_live, so the iteration holds.
    for (GStreamerCameraTexture* texture : m_live) {
        texture->detach();
    }
}

std::vector<CameraDeviceInfo> GStreamerCameras::devices() {
    std::vector<CameraDeviceInfo> devices;
    for (std::string& name : deviceNames()) {
        devices.push_back({std::move(name), m_options.facesUser});
    }
    return devices;
}

std::unique_ptr<CameraTexture> GStreamerCameras::createTexture() {
    return std::make_unique<GStreamerCameraTexture>(*this);
}

void GStreamerCameras::update() {
    // A texture's update must not create or destroy textures, as that would change m_live during
    // the loop.
    for (GStreamerCameraTexture* texture : m_live) {
        texture->update();
    }
}

std::vector<std::string> GStreamerCameras::deviceNames() {
    switch (m_selection.kind) {
        case CameraSource::Kind::None:
            return {};
        case CameraSource::Kind::Builtin:
        case CameraSource::Kind::TestPattern:
        case CameraSource::Kind::File:
            // The option goes back as it was given, so play can parse it into the same source
            // again.
            return {m_options.camera};
        case CameraSource::Kind::Webcam:
            break;
    }
    std::vector<std::string> webcams = this->webcams().names();
    if (m_selection.name.empty()) {
        if (!webcams.empty()) {
            return webcams;
        }
        // exchange sets the flag and gives its old value, so only the first call writes the line.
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

GStreamerWebcams& GStreamerCameras::webcams() {
    if (!m_webcams) {
        m_webcams = std::make_unique<GStreamerWebcams>();
    }
    return *m_webcams;
}

std::filesystem::path GStreamerCameras::builtinPicture() const {
    return m_options.assets / "resources" / "camera" / "builtin.png";
}

}  // namespace zarvolt::platform
