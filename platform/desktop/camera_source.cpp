#include "platform/desktop/camera_source.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <span>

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
        return {CameraSource::Kind::File, std::string(source.substr(filePrefix.size()))};
    }
    return {CameraSource::Kind::Webcam, std::string(source)};
}

namespace {

bool endsWithAnyOf(std::string_view path, std::span<const std::string_view> endings) {
    std::string lower(path);
    std::transform(lower.begin(), lower.end(), lower.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return std::any_of(endings.begin(), endings.end(),
                       [&](std::string_view ending) { return lower.ends_with(ending); });
}

}  // namespace

bool isPictureFile(std::string_view path) {
    constexpr std::array<std::string_view, 3> pictureEndings{".png", ".jpg", ".jpeg"};
    return endsWithAnyOf(path, pictureEndings);
}

bool isPngFile(std::string_view path) {
    constexpr std::array<std::string_view, 1> pngEndings{".png"};
    return endsWithAnyOf(path, pngEndings);
}

}  // namespace zarvolt::platform
