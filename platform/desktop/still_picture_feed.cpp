/*
 * Reads the picture once, at construction, and hands it to the first taker.
 */
#include "platform/desktop/still_picture_feed.h"

#include <utility>

namespace zarvolt::platform {

StillPictureFeed::StillPictureFeed(const std::filesystem::path& file,
                                   const PictureFileReader& read) {
    std::string error;
    m_picture = read(file, error);
    if (!m_picture) {
        m_failure = std::move(error);
    }
}

bool StillPictureFeed::takePicture(double, PixelImage& current) {
    if (!m_picture) {
        return false;
    }
    current = std::move(*m_picture);
    // A moved-from optional still holds a value, so without this every later call would return
    // true again.
    m_picture.reset();
    return true;
}

}  // namespace zarvolt::platform
