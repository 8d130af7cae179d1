/*
 * Maps a sample's buffer for reading and copies its first plane into a tightly packed image.
 */
#include "modules/gstreamer_cameras/gstreamer_picture.h"

#include <gst/video/video.h>

#include <cstring>

namespace zarvolt::platform {

bool copyPicture(GstSample* sample, PixelImage& into) {
    GstVideoInfo info;
    // Both early returns come before the image is touched, so a failure leaves the previous
    // picture whole.
    if (!gst_video_info_from_caps(&info, gst_sample_get_caps(sample))) {
        return false;
    }
    GstVideoFrame frame;
    if (!gst_video_frame_map(&frame, &info, gst_sample_get_buffer(sample), GST_MAP_READ)) {
        return false;
    }
    into.width = GST_VIDEO_FRAME_WIDTH(&frame);
    into.height = GST_VIDEO_FRAME_HEIGHT(&frame);
    into.rgba.resize(into.byteSize());
    const auto* rows = static_cast<const std::uint8_t*>(GST_VIDEO_FRAME_PLANE_DATA(&frame, 0));
    const std::size_t stride = GST_VIDEO_FRAME_PLANE_STRIDE(&frame, 0);
    // Four bytes a pixel: 1280 pixels make 5120 bytes, while the source advances by its stride.
    const std::size_t rowBytes = static_cast<std::size_t>(into.width) * 4;
    for (int row = 0; row < into.height; ++row) {
        std::memcpy(into.rgba.data() + row * rowBytes, rows + row * stride, rowBytes);
    }
    gst_video_frame_unmap(&frame);
    return true;
}

}  // namespace zarvolt::platform
