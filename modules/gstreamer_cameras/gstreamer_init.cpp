/*
 * Runs gst_init once; threads calling meanwhile wait until it has finished.
 */
#include "modules/gstreamer_cameras/gstreamer_init.h"

#include <gst/gst.h>

#include <mutex>

namespace zarvolt::platform {

void initGStreamer() {
    static std::once_flag once;
    std::call_once(once, [] { gst_init(nullptr, nullptr); });
}

}  // namespace zarvolt::platform
