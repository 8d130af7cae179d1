#include "platform/desktop/open_video_cameras.h"

#include <variant>

#include "platform/module.h"

namespace zarvolt::platform {

// The module is linked never to be unloaded (GStreamer's threads outlive any pipeline of ours), so
// the handle may go as soon as the entry has been found: what it made stays valid.
std::unique_ptr<VideoCameras> openVideoCameras(const std::filesystem::path& modules,
                                               std::string& error) {
    std::variant<Module, ModuleError> opened =
        Module::open(modules, kVideoCamerasModule, kMakeVideoCamerasEntry);
    if (const auto* failure = std::get_if<ModuleError>(&opened)) {
        error = failure->message;
        return nullptr;
    }
    return std::unique_ptr<VideoCameras>(std::get<Module>(opened).entryAs<MakeVideoCameras>()());
}

}  // namespace zarvolt::platform
