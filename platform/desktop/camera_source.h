#pragma once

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

// Pictures are shown frozen; any other file is played as a video.
bool isPictureFile(std::string_view path);
// The pictures our own decoder reads, without GStreamer.
bool isPngFile(std::string_view path);

}  // namespace zarvolt::platform
