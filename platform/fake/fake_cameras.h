#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "platform/cameras.h"
#include "platform/fake/call_log.h"

namespace zarvolt::platform {

// What a scripted device shows once a texture plays it.
struct FakeCameraFeed {
    int width = 640;
    int height = 480;
    // Cameras::update calls after play() during which the picture stays at the starting size.
    int framesBeforeReady = 0;
    int videoRotationAngle = 0;
    bool videoVerticallyMirrored = false;
    std::array<std::uint8_t, 4> color{90, 110, 130, 255};
    // The feed fails as it starts (a file that cannot be read): it never plays.
    bool fails = false;
};

class FakeCameraTexture;

// Scripted devices whose textures deliver one plain picture at play() and one at every update().
// Records every call on the service and its textures, in order.
class FakeCameras : public Cameras {
public:
    // The side of the picture a feed shows before it is ready.
    static constexpr int startingSize = 16;

    ~FakeCameras() override;

    void addDevice(CameraDeviceInfo info, FakeCameraFeed feed = {});

    std::vector<CameraDeviceInfo> devices() override;
    std::unique_ptr<CameraTexture> createTexture() override;
    void update() override;

    // `devices()`, `createTexture()`, `setDeviceName(1, "Back")`, `play(1)`, `stop(1)`, where
    // textures are numbered from 1 in creation order. update() is not recorded.
    const CallLog& calls() const { return m_calls; }
    // The textures not yet destroyed, oldest first.
    const std::vector<FakeCameraTexture*>& liveTextures() const { return m_live; }

private:
    friend class FakeCameraTexture;
    struct Device {
        CameraDeviceInfo info;
        FakeCameraFeed feed;
    };

    const Device* findDevice(const std::string& name) const;
    void forget(FakeCameraTexture* texture);

    std::vector<Device> m_devices;
    CallLog m_calls;
    std::vector<FakeCameraTexture*> m_live;
    int m_texturesMade = 0;
};

class FakeCameraTexture : public CameraTexture {
public:
    FakeCameraTexture(FakeCameras& owner, int number);
    ~FakeCameraTexture() override;

    void setDeviceName(std::string_view name) override;
    void play() override;
    void stop() override;
    bool isPlaying() const override { return m_playing; }
    int width() const override { return m_frame.width; }
    int height() const override { return m_frame.height; }
    int videoRotationAngle() const override { return m_feed.videoRotationAngle; }
    bool videoVerticallyMirrored() const override { return m_feed.videoVerticallyMirrored; }
    const PixelImage& frame() const override { return m_frame; }
    std::uint64_t frameSerial() const override { return m_serial; }

    int number() const { return m_number; }
    const std::string& deviceName() const { return m_deviceName; }

private:
    friend class FakeCameras;
    void advance();
    void deliverPicture();
    template <typename... Args>
    void record(std::string_view call, const Args&... args) {
        if (m_owner != nullptr) {
            m_owner->m_calls.add(call, m_number, args...);
        }
    }

    FakeCameras* m_owner;
    int m_number;
    std::string m_deviceName;
    FakeCameraFeed m_feed;
    bool m_playing = false;
    int m_framesSincePlay = 0;
    PixelImage m_frame;
    std::uint64_t m_serial = 0;
};

}  // namespace zarvolt::platform
