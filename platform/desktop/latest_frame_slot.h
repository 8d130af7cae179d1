#pragma once

#include <mutex>

#include "platform/pixel_image.h"

namespace zarvolt::platform {

// Hands whole pictures from a capture thread to the main thread. Both sides only swap buffers
// under the lock, so no picture is seen half written, and the main thread merely tries the lock:
// it never waits for the capture thread, at worst it takes the picture a frame later.
// Three buffers circulate (the capture thread's, the slot's, the main thread's), so after the
// first pictures nothing is allocated.
class LatestFrameSlot {
public:
    // Capture thread. Leaves `picture` holding an old buffer to fill next.
    void publish(PixelImage& picture);
    // Main thread. Swaps a picture newer than the last taken one into `current`; false when
    // there is none or the capture thread holds the slot just now.
    bool takeInto(PixelImage& current);

private:
    std::mutex m_mutex;
    PixelImage m_picture;
    bool m_fresh = false;
};

}  // namespace zarvolt::platform
