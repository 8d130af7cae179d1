/*
 * Sorts a camera option into a source kind by exact, case-sensitive words and one prefix, and
 * tells pictures from other files by their ending alone.
 */
#include "platform/desktop/camera_source.h"

#include <algorithm>
#include <array>
#include <cctype>

namespace zarvolt::platform {

CameraSource parseCameraSource(std::string_view source) {
    constexpr std::string_view filePrefix = "file:";
    if (source == "none") {
        return {CameraSource::Kind::None, {}};
    }
    if (source == "builtin") {
        return {CameraSource::Kind::Builtin, {}};
    }
    if (source == "test") {
        return {CameraSource::Kind::TestPattern, {}};
    }
    if (source.starts_with(filePrefix)) {
        // "file:a.png" gives the path "a.png"; a bare "file:" gives an empty path.
        return {CameraSource::Kind::File, std::string(source.substr(filePrefix.size()))};
    }
    // Whatever matched nothing above counts as a webcam name, so "Test" and the empty string land
    // here.
    return {CameraSource::Kind::Webcam, std::string(source)};
}

bool isPictureFile(std::string_view path) {
    constexpr std::array<std::string_view, 3> pictureEndings{".png", ".jpg", ".jpeg"};
    std::string lower(path);
    // std::tolower is undefined for negative values, so each char goes in as unsigned.
    std::transform(lower.begin(), lower.end(), lower.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return std::any_of(pictureEndings.begin(), pictureEndings.end(),
                       [&](std::string_view ending) { return lower.ends_with(ending); });
}

}  // namespace zarvolt::platform
