/*
 * Stores the length of each requested vibration in a list instead of vibrating, so a test can
 * check what was asked for.
 */
#pragma once

#include <vector>

#include "platform/haptics.h"

namespace zarvolt::platform {

class FakeHaptics : public Haptics {
public:
    void vibrate(int milliseconds) override { m_vibrations.push_back(milliseconds); }

    // Every requested vibration's length, in order.
    const std::vector<int>& vibrations() const { return m_vibrations; }
    void clear() { m_vibrations.clear(); }

private:
    std::vector<int> m_vibrations;
};

}  // namespace zarvolt::platform
