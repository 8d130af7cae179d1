#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/pixel_image.h"

namespace zarvolt::platform {

struct CameraDeviceInfo {
    std::string name;
    bool isFrontFacing = false;

    bool operator==(const CameraDeviceInfo&) const = default;
};

// The feed of one device camera. Its picture, size and state change only in `Cameras::update`,
// so everything read from it within one frame belongs to the same whole picture.
// Main thread only.
class CameraTexture {
public:
    virtual ~CameraTexture() = default;

    // Takes effect at the next play(). An empty name means the first camera of the device list.
    virtual void setDeviceName(std::string_view name) = 0;
    virtual void play() = 0;
    // The last picture stays readable after a stop.
    virtual void stop() = 0;
    // False again once the feed fails or its device goes away.
    virtual bool isPlaying() const = 0;

    // The size of the current picture; small (below 100 x 100) until the feed delivers real
    // pictures.
    virtual int width() const = 0;
    virtual int height() const = 0;
    // Whole degrees: the clockwise turn the picture needs to stand upright.
    virtual int videoRotationAngle() const = 0;
    virtual bool videoVerticallyMirrored() const = 0;

    // The current picture for the engine to upload and draw; empty before the first one. The same
    // object for the texture's whole life, so the engine shows it without a copy of its own.
    virtual const PixelImage& frame() const = 0;
    // Grows by one with every new picture, so an upload is needed only when it changed; 0 before
    // the first picture.
    virtual std::uint64_t frameSerial() const = 0;
    // A snapshot of the current picture, reusing the buffer `into` already has.
    void copyPixels(PixelImage& into) const { into = frame(); }
};

// The device's cameras. The service outlives every texture it made.
class Cameras {
public:
    virtual ~Cameras() = default;

    virtual std::vector<CameraDeviceInfo> devices() = 0;
    // A stopped texture with the platform's default size and frame rate.
    virtual std::unique_ptr<CameraTexture> createTexture() = 0;
    // Brings every live texture to its feed's newest picture. The engine calls it once a frame on
    // the main thread, before the components run.
    virtual void update() = 0;
};

}  // namespace zarvolt::platform
