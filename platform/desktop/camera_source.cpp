#include "platform/desktop/camera_source.h"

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

}  // namespace zarvolt::platform
