/*
 * Hands out a newly allocated object per call, keeping no pointer to it.
 */
#include "modules/gstreamer_cameras/gstreamer_video_cameras.h"
#include "platform/module.h"

ZARVOLT_MODULE_ENTRY zarvolt::platform::VideoCameras* zarvolt_make_video_cameras() {
    return new zarvolt::platform::GStreamerVideoCameras();
}
