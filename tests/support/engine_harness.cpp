#include "tests/support/engine_harness.h"

#include <cmath>

namespace zarvolt::test {

EngineHarness::EngineHarness(const HarnessOptions& options)
    : m_clock(options.delta), m_engine(makeServices(options)) {}

// The fakes are members declared before the engine, so they are made before it and outlive it.
platform::Services EngineHarness::makeServices(const HarnessOptions& options) {
    platform::Services services;
    services.log = &m_log;
    if (options.preferences) {
        m_activePreferences = options.preferences;
    }
    services.preferences = m_activePreferences;
    services.language = options.language;
    services.haptics = &m_haptics;
    services.toasts = &m_toasts;
    services.permissions = &m_permissions;
    services.cameras = &m_cameras;
    services.java = options.javaBridge ? &m_java : nullptr;
    services.ads = &m_ads;
    services.urls = &m_urls;
    services.host = &m_host;
    services.audio = &m_audio;
    services.clock = &m_clock;
    services.localClock = &m_localClock;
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
