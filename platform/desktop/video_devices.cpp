/*
 * Scans a folder's direct entries until a name starts with "video".
 */
#include "platform/desktop/video_devices.h"

#include <system_error>

namespace zarvolt::platform {

bool hasVideoDevices(const std::filesystem::path& devices) {
    std::error_code failed;
    std::filesystem::directory_iterator entry(devices, failed);
    for (const std::filesystem::directory_iterator end; !failed && entry != end;
         entry.increment(failed)) {
        if (entry->path().filename().string().starts_with("video")) {
            return true;
        }
    }
    // Reached at the folder's end, giving false, or after an error opening or advancing, giving
    // true.
    return static_cast<bool>(failed);
}

}  // namespace zarvolt::platform
