#include "app/core/preferences.h"

#include <string>

#include "engine/audio/audio_listener.h"
#include "engine/core/engine.h"
#include "platform/contract.h"
#include "platform/preference_store.h"

namespace zarvolt::app {

namespace {

void attachPersistence(engine::ReactiveValue<bool>& cell, std::string key,
                       platform::PreferenceStore& store) {
    cell.set(store.getInt(key, 1) > 0);
    // The chain lives as long as the cell: it ends with the engine run.
    cell.skip(1)
        .select([](bool enabled) { return enabled ? 1 : 0; })
        .subscribe([&store, key = std::move(key)](int stored) { store.setInt(key, stored); });
}

}  // namespace

struct Preferences::Settings {
    explicit Settings(engine::Engine& engine) {
        if (platform::PreferenceStore* store = engine.services().preferences) {
            attachPersistence(soundEnabled, "SoundEnabled", *store);
            attachPersistence(vibrationEnabled, "VibrationEnabled", *store);
        } else {
            platform::contractFailed(&engine.log(),
                                     "Preferences: the platform has no preference store");
        }
        // Sound off means silence: the clicks, the shots and the voices alike. The chain lives as
        // long as the cell.
        soundEnabled.subscribe([&engine](bool enabled) {
            engine.runState<engine::AudioListener>().setSilenced(!enabled);
        });
    }

    engine::ReactiveValue<bool> soundEnabled{true};
    engine::ReactiveValue<bool> vibrationEnabled{true};
};

Preferences::Settings& Preferences::settings(engine::Engine& engine) {
    return engine.runState<Settings>();
}

engine::ReactiveValue<bool>& Preferences::soundEnabled(engine::Engine& engine) {
    return settings(engine).soundEnabled;
}

engine::ReactiveValue<bool>& Preferences::vibrationEnabled(engine::Engine& engine) {
    return settings(engine).vibrationEnabled;
}

}  // namespace zarvolt::app
