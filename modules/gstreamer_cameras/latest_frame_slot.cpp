#include "modules/gstreamer_cameras/latest_frame_slot.h"

#include <utility>

namespace zarvolt::platform {

bool LatestFrameSlot::takeInto(PixelImage& current) {
    std::unique_lock lock(m_mutex, std::try_to_lock);
    if (!lock.owns_lock() || !m_fresh) {
        return false;
    }
    std::swap(m_picture, current);
    m_fresh = false;
    return true;
}

}  // namespace zarvolt::platform
