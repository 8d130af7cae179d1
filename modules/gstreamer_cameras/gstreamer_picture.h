#pragma once

#include <gst/gst.h>

#include "platform/pixel_image.h"

namespace zarvolt::platform {

// Copies an RGBA sample's picture into `into`, row by row since the sample's rows may be padded;
// false when the sample holds no readable picture.
bool copyPicture(GstSample* sample, PixelImage& into);

}  // namespace zarvolt::platform
