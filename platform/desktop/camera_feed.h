#pragma once

#include <optional>
#include <string>
#include <utility>

#include "platform/pixel_image.h"

namespace zarvolt::platform {

// Where a camera texture's pictures come from: a still picture of our own decoding, or a
// GStreamer pipeline. Main thread only.
class CameraFeed {
public:
    // Real time: the newest picture whenever it came. Game time: the picture due after the time
    // played, waited for (a webcam cannot wait, so it stays on real time).
    enum class Pacing { RealTime, GameTime };

    virtual ~CameraFeed() = default;

    // Takes a picture newer than the last taken one into `current`: on game time the one due after
    // `playedSeconds` since the feed started.
    virtual bool takePicture(double playedSeconds, PixelImage& current) = 0;
    // What went wrong since the last call; once the feed has stopped for good, why.
    virtual const std::optional<std::string>& failure() = 0;
};

// A feed that could not start, for the reason it was given.
class FailedFeed : public CameraFeed {
public:
    explicit FailedFeed(std::string reason) : m_failure(std::move(reason)) {}

    bool takePicture(double, PixelImage&) override { return false; }
    const std::optional<std::string>& failure() override { return m_failure; }

private:
    std::optional<std::string> m_failure;
};

}  // namespace zarvolt::platform
