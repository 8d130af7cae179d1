/*
 * Abstract interface for requesting a vibration with a length in milliseconds.
 */
#pragma once

namespace zarvolt::platform {

class Haptics {
public:
    virtual ~Haptics() = default;
    virtual void vibrate(int milliseconds) = 0;
};

}  // namespace zarvolt::platform
