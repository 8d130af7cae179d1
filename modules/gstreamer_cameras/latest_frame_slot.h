#pragma once

#include <mutex>

#include "platform/pixel_image.h"

namespace zarvolt::platform {

// Hands whole pictures from a capture thread to the main thread. The capture thread writes each
// picture straight into the slot's buffer under the lock, and the main thread only swaps buffers
// under it, so no picture is seen half written; the main thread merely tries the lock: it never
// waits for the capture thread, at worst it takes the picture a frame later.
// Two buffers circulate (the slot's and the main thread's), so after the first pictures nothing
// is allocated, and a camera costs two pictures of memory here.
class LatestFrameSlot {
public:
    // Capture thread. `fill(PixelImage&)` writes the new picture over the buffer it is given, one
    // the main thread let go of, and says whether it succeeded; after a failure the slot has no
    // picture to take until the next one.
    template <typename Fill>
    void publish(Fill&& fill) {
        std::lock_guard lock(m_mutex);
        m_fresh = fill(m_picture);
    }
    // Main thread. Swaps a picture newer than the last taken one into `current`; false when
    // there is none or the capture thread holds the slot just now.
    bool takeInto(PixelImage& current);

private:
    std::mutex m_mutex;
    PixelImage m_picture;
    bool m_fresh = false;
};

}  // namespace zarvolt::platform
