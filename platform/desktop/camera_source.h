#pragma once

#include <algorithm>
#include <array>
#include <cctype>
#include <span>
#include <string>
#include <string_view>

namespace zarvolt::platform {

// What the program's `--camera` option, and a camera texture's device name, ask for.
struct CameraSource {
    enum class Kind {
        Webcam,       // `name`; an empty name stands for whichever webcams exist
        Builtin,      // "builtin": our own still picture
        TestPattern,  // "test": a moving test pattern
        File,         // "file:PATH": a picture or a video
        None,         // "none": no camera at all
    };

    Kind kind = Kind::Webcam;
    std::string name;  // the webcam's name, or the file's path

    bool operator==(const CameraSource&) const = default;
};

CameraSource parseCameraSource(std::string_view source);

// Inline, since the program and the GStreamer module both tell files apart by their ending.
inline bool endsWithAnyOf(std::string_view path, std::span<const std::string_view> endings) {
    std::string lower(path);
    std::transform(lower.begin(), lower.end(), lower.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return std::any_of(endings.begin(), endings.end(),
                       [&](std::string_view ending) { return lower.ends_with(ending); });
}

// Pictures are shown frozen; any other file is played as a video.
inline bool isPictureFile(std::string_view path) {
    constexpr std::array<std::string_view, 3> pictureEndings{".png", ".jpg", ".jpeg"};
    return endsWithAnyOf(path, pictureEndings);
}

// The pictures our own decoder reads, without GStreamer.
inline bool isPngFile(std::string_view path) {
    constexpr std::array<std::string_view, 1> pngEndings{".png"};
    return endsWithAnyOf(path, pngEndings);
}

}  // namespace zarvolt::platform
