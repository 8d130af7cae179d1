#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <set>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "engine/audio/audio_clip.h"
#include "engine/audio/audio_source.h"
#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "engine/data/component_fields.h"
#include "engine/routine/routine.h"

namespace zarvolt::engine {
class Engine;
}

namespace zarvolt::app {

// One voice per distinct clip, for short interface and mode-switch sounds: a scene object with an
// audio source holding the clip and this component. Voices are found again by clip and by clip
// name, so `VSound::Play(engine, "aim_on")` plays a sound from anywhere, loading "sound/aim_on"
// and making its voice the first time. A voice still sounding plays again as an overlapping
// one-shot on its own source, but only while fewer than ten plays are in progress in the whole
// app. Mute and volume are stored preferences, applied to each voice as it is made and to every
// voice when they change.
//
// The "static" operations take the engine run whose registries they use (they live for one run).
class VSound : public engine::Component {
public:
    static constexpr std::string_view RESOURCES_SOUND_PATH = "sound";
    static constexpr std::string_view PREFS_NAME_MUTE = "soundmute";
    static constexpr std::string_view PREFS_NAME_VOLUME = "soundvolume";
    static constexpr std::string_view TAP_CLIP_NAME = "button_click";

    // What is static to the voices, for one engine run.
    struct Statics {
        // Every living voice once, under its source's clip.
        std::map<const engine::AudioClip*, engine::Ref<VSound>> clips;
        // Every living voice once, under the name of its source's clip.
        std::map<std::string, engine::Ref<VSound>, std::less<>> clipsName;
        // Plays in progress in the whole app.
        std::int32_t voices = 0;
        // Clip names already reported missing, so each is reported once.
        std::set<std::string, std::less<>> missingNames;
    };
    static Statics& statics(engine::Engine& engine);

    // The audio source beside this component, taken when it is created; its clip never changes.
    engine::Ref<engine::AudioSource> source;

    // Plays the voice of `clipName`, making it first when there is none; nothing when there is no
    // such clip (one error line names it, the first time).
    static void Play(engine::Engine& engine, std::string_view clipName);
    static void Tap(engine::Engine& engine);
    // The voice of the clip "sound/<clipName>"; null when there is no such clip.
    static VSound* New(engine::Engine& engine, std::string_view clipName);
    // The voice registered for `clip`, or a new one in the active scene.
    static VSound* New(engine::Engine& engine, const std::shared_ptr<engine::AudioClip>& clip);
    // The voices of "sound/<clipName>1", "<clipName>2", ... up to the first missing number, then
    // of "sound/<clipName>" when it exists. Possibly none.
    static std::vector<engine::Ref<VSound>> NewRandom(engine::Engine& engine,
                                                      std::string_view clipName);
    // Plays one of `vsounds`, picked uniformly; nothing when there are none.
    static void PlayRandom(engine::Engine& engine, std::span<const engine::Ref<VSound>> vsounds);

    // The stored mute flag and volume (not muted and 1.0 when nothing is stored); setting one
    // applies it to every voice, then stores it.
    static bool mute(engine::Engine& engine);
    static void mute(engine::Engine& engine, bool value);
    static float volume(engine::Engine& engine);
    static void volume(engine::Engine& engine, float value);

    // Starts this voice's play routine; an empty handle when the voice has no source.
    engine::RoutineHandle play();
    void stop();
    // Plays the source (overlapping what it plays already, within the limit), counting the play
    // in progress until the clip's length has passed or the voice goes.
    engine::Routine PlayRoutine();

protected:
    void onCreate() override;
    void onDestroy() override;

private:
    static std::shared_ptr<engine::AudioClip> loadClip(engine::Engine& engine,
                                                       std::string_view clipName);
    template <class Registry, class Key>
    void enter(Registry& registry, const Key& key, std::string_view what);

    // The clip this voice is registered under, kept so it leaves the registries whatever became
    // of its source.
    std::shared_ptr<engine::AudioClip> m_registeredClip;
};

// No fields: a voice placed in scene data takes the clip of the audio source beside it. A control
// may call play and stop.
void declareFields(engine::ComponentFields<VSound>& fields);

}  // namespace zarvolt::app
