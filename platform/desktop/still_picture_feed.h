#pragma once

#include <filesystem>
#include <functional>
#include <optional>
#include <string>

#include "platform/desktop/camera_feed.h"

namespace zarvolt::platform {

// Reads a PNG file into a picture, or sets `error` to one line saying why it gives none.
using PictureFileReader =
    std::function<std::optional<PixelImage>(const std::filesystem::path& file, std::string& error)>;

// A still picture read by our own decoder: whole as soon as the feed starts, so it is delivered in
// the first frame after play, on game time as on real time, with no pipeline or thread behind it.
class StillPictureFeed : public CameraFeed {
public:
    StillPictureFeed(const std::filesystem::path& file, const PictureFileReader& read);

    bool takePicture(double playedSeconds, PixelImage& current) override;
    const std::optional<std::string>& failure() override { return m_failure; }

private:
    // Until it is taken: the picture is handed over, never copied.
    std::optional<PixelImage> m_picture;
    std::optional<std::string> m_failure;
};

}  // namespace zarvolt::platform
