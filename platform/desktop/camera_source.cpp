#include "platform/desktop/camera_source.h"

#include <algorithm>
#include <array>
#include <cctype>

namespace zarvolt::platform {

CameraSource parseCameraSource(std::string_view spec) {
    constexpr std::string_view filePrefix = "file:";
    if (spec == "none") {
        return {CameraSource::Kind::None, {}};
    }
    if (spec == "builtin") {
        return {CameraSource::Kind::Builtin, {}};
    }
    if (spec == "test") {
        return {CameraSource::Kind::TestPattern, {}};
    }
    if (spec.starts_with(filePrefix)) {
        return {CameraSource::Kind::File, std::string(spec.substr(filePrefix.size()))};
    }
    return {CameraSource::Kind::Webcam, std::string(spec)};
}

bool isPictureFile(std::string_view path) {
    constexpr std::array<std::string_view, 3> pictureEndings{".png", ".jpg", ".jpeg"};
    std::string lower(path);
    std::transform(lower.begin(), lower.end(), lower.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return std::any_of(pictureEndings.begin(), pictureEndings.end(),
                       [&](std::string_view ending) { return lower.ends_with(ending); });
}

}  // namespace zarvolt::platform
