#include "tests/support/engine_harness.h"

#include <cmath>

namespace zarvolt::test {

EngineHarness::EngineHarness(double delta)
    : m_clock(delta), m_engine(makeServices(m_log, m_clock)) {}

platform::Services EngineHarness::makeServices(platform::FakeLog& log,
                                               platform::VirtualClock& clock) {
    platform::Services services;
    services.log = &log;
    services.clock = &clock;
    return services;
}

void EngineHarness::frames(int count) {
    for (int i = 0; i < count; ++i) {
        m_engine.step();
    }
}

void EngineHarness::advance(double seconds) {
    // The tolerance keeps 0.05 s at 1/60 s a frame three frames, not four.
    frames(static_cast<int>(std::ceil(seconds / m_clock.delta() - 1e-6)));
}

}  // namespace zarvolt::test
