#pragma once

#include "platform/local_clock.h"

namespace zarvolt::platform {

// Shows whatever moment the test sets; 1 May 2024, 13:45:07 until then.
class FakeLocalClock : public LocalClock {
public:
    LocalDateTime now() const override { return m_now; }
    void set(LocalDateTime moment) { m_now = moment; }

private:
    LocalDateTime m_now{2024, 5, 1, 13, 45, 7};
};

}  // namespace zarvolt::platform
