#pragma once

#include "engine/reactive/reactive_value.h"

namespace zarvolt::engine {
class Engine;
}

namespace zarvolt::app {

// The user's two on/off settings. Each is loaded from the preference store at the first use of
// either in an engine run (an absent key is on, a stored integer above 0 is on) and stored again,
// as 1 or 0, synchronously inside every later change; loading never writes back. A change of
// the store by other means during the run is not seen until the next run. While sound is off the
// run's audio listener is silenced, so every sound of the app plays silently.
class Preferences {
public:
    Preferences() = delete;

    static engine::ReactiveValue<bool>& soundEnabled(engine::Engine& engine);
    static engine::ReactiveValue<bool>& vibrationEnabled(engine::Engine& engine);

private:
    struct Settings;
    static Settings& settings(engine::Engine& engine);
};

}  // namespace zarvolt::app
