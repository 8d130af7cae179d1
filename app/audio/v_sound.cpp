/*
 * Plays sounds by name or by clip, with one registered voice object for each clip. Play looks a
 * voice up by name and builds it through New when there is none; onCreate enters the voice in the
 * shared maps and onDestroy takes it out. play() then runs PlayRoutine, which starts the source
 * and counts the play until the clip's length has passed. Mute and volume are kept in the
 * preference store and pushed to the registered voices. The maps, the play count and the missing
 * names live in the engine's run state, shared between voices.
 */
#include "app/audio/v_sound.h"

#include "engine/core/engine.h"
#include "engine/data/field_declarations.h"
#include "engine/data/resource_kinds.h"
#include "engine/data/resources.h"
#include "platform/contract.h"
#include "platform/log.h"
#include "platform/preference_store.h"

namespace zarvolt::app {
namespace {

using engine::AudioClip;
using engine::AudioSource;
using engine::Engine;
using engine::Ref;

// Overlapping plays start only while fewer plays than this are in progress.
constexpr std::int32_t kPlaysInProgressLimit = 10;

// One play in progress, counted for as long as the routine that made it is alive: it ends with
// the wait, and also when the voice's routines are cancelled (the voice destroyed) at the wait.
class CountedPlay {
public:
    explicit CountedPlay(std::int32_t& voices) : m_voices(voices) { ++m_voices; }
    ~CountedPlay() { --m_voices; }
    CountedPlay(const CountedPlay&) = delete;
    CountedPlay& operator=(const CountedPlay&) = delete;

private:
    std::int32_t& m_voices;
};

std::string resourcePath(std::string_view clipName) {
    std::string path(VSound::RESOURCES_SOUND_PATH);
    path += '/';
    path += clipName;
    return path;
}

engine::Result<std::shared_ptr<AudioClip>> findClip(Engine& engine, std::string_view clipName) {
    return engine.runState<engine::Resources>().find<AudioClip>(resourcePath(clipName));
}

platform::PreferenceStore* preferences(Engine& engine) {
    return engine.services().preferences;
}

// Walks the voices registered by clip, passing over one whose Ref is empty or that has no source.
template <class Apply>
void forEachSource(Engine& engine, const Apply& apply) {
    for (const auto& [clip, voice] : VSound::statics(engine).clips) {
        if (VSound* registered = voice.get()) {
            if (AudioSource* source = registered->source.get()) {
                apply(*source);
            }
        }
    }
}

}  // namespace

VSound::Statics& VSound::statics(Engine& engine) {
    return engine.runState<Statics>();
}

void VSound::Play(Engine& engine, std::string_view clipName) {
    const auto& byName = statics(engine).clipsName;
    const auto found = byName.find(clipName);
    VSound* voice = found != byName.end() ? found->second.get() : nullptr;
    if (!voice) {
        voice = New(engine, clipName);
    }
    if (voice) {
        voice->play();
    }
}

void VSound::Tap(Engine& engine) {
    Play(engine, TAP_CLIP_NAME);
}

VSound* VSound::New(Engine& engine, std::string_view clipName) {
    const std::shared_ptr<AudioClip> clip = loadClip(engine, clipName);
    return clip ? New(engine, clip) : nullptr;
}

VSound* VSound::New(Engine& engine, const std::shared_ptr<AudioClip>& clip) {
    if (!clip) {
        platform::contractFailed(&engine.log(), "VSound::New needs a clip");
        return nullptr;
    }
    const auto& byClip = statics(engine).clips;
    if (const auto found = byClip.find(clip.get()); found != byClip.end()) {
        return found->second.get();
    }
    engine::Object& object = engine.scenes().activeScene().createObject(clip->name());
    AudioSource& audioSource = object.addComponent<AudioSource>();
    // The clip has to be set before the VSound is added, because onCreate looks for a source with
    // a clip and gives up without one.
    audioSource.setClip(clip);
    audioSource.playOnAwake = false;
    return &object.addComponent<VSound>();
}

std::vector<Ref<VSound>> VSound::NewRandom(Engine& engine, std::string_view clipName) {
    std::vector<Ref<VSound>> variants;
    const std::string name(clipName);
    // Numbers run from 1 until the first miss. With step1, step2 and step present this gives three
    // voices, the plain one last; with step1 and step3 it stops at 2 and does not reach step3.
    for (int number = 1;; ++number) {
        // findClip rather than loadClip, since the miss that ends the series is expected and
        // should be neither logged nor remembered.
        engine::Result<std::shared_ptr<AudioClip>> clip =
            findClip(engine, name + std::to_string(number));
        if (!clip) {
            break;
        }
        variants.emplace_back(New(engine, *clip));
    }
    if (engine::Result<std::shared_ptr<AudioClip>> plain = findClip(engine, name)) {
        variants.emplace_back(New(engine, *plain));
    }
    return variants;
}

void VSound::PlayRandom(Engine& engine, std::span<const Ref<VSound>> vsounds) {
    if (vsounds.empty()) {
        return;
    }
    const int picked = engine.random().intRange(0, static_cast<int>(vsounds.size()));
    vsounds[static_cast<std::size_t>(picked)]->play();
}

bool VSound::mute(Engine& engine) {
    const platform::PreferenceStore* store = preferences(engine);
    return store && store->getInt(PREFS_NAME_MUTE, 0) == 1;
}

// Registered voices change at once, and later ones read the stored value in onCreate. Without a
// store the change reaches just the voices that exist now.
void VSound::mute(Engine& engine, bool value) {
    forEachSource(engine, [value](AudioSource& source) { source.setMute(value); });
    if (platform::PreferenceStore* store = preferences(engine)) {
        store->setInt(PREFS_NAME_MUTE, value ? 1 : 0);
    }
}

float VSound::volume(Engine& engine) {
    const platform::PreferenceStore* store = preferences(engine);
    return store ? store->getFloat(PREFS_NAME_VOLUME, 1.0f) : 1.0f;
}

void VSound::volume(Engine& engine, float value) {
    forEachSource(engine, [value](AudioSource& source) { source.setVolume(value); });
    if (platform::PreferenceStore* store = preferences(engine)) {
        store->setFloat(PREFS_NAME_VOLUME, value);
    }
}

engine::RoutineHandle VSound::play() {
    if (!source) {
        return {};
    }
    return startRoutine(PlayRoutine());
}

void VSound::stop() {
    if (AudioSource* audioSource = source.get()) {
        audioSource->stop();
    }
}

engine::Routine VSound::PlayRoutine() {
    AudioSource& audioSource = *source;
    std::int32_t& voices = statics(engine()).voices;
    // A silent source starts afresh and is not limited; a busy one gets an overlapping play while
    // fewer than 10 plays are counted over the voices together. At 10 an overlap is dropped, but a
    // silent source still starts and makes it 11.
    if (audioSource.isPlaying()) {
        if (voices >= kPlaysInProgressLimit) {
            co_return;
        }
        audioSource.playOneShot();
    } else {
        audioSource.play();
    }
    // Created after the early return, so a dropped play is not counted. stop() does not end this
    // wait, so a stopped play counts until the clip's length is over.
    const CountedPlay counted(voices);
    co_await engine::seconds(audioSource.clip()->length());
}

void VSound::onCreate() {
    source = getComponent<AudioSource>();
    if (!source || !source->clip()) {
        log().error("VSound on \"" + object().name() +
                    "\" has no audio source with a clip beside it, so it plays nothing");
        source = {};
        return;
    }
    // Holding the clip keeps the raw pointer used as map key valid, and lets onDestroy find both
    // entries even if the source has changed or gone.
    m_registeredClip = source->clip();
    Statics& shared = statics(engine());
    enter(shared.clips, m_registeredClip.get(), "clip");
    source->setVolume(volume(engine()));
    source->setMute(mute(engine()));
    enter(shared.clipsName, m_registeredClip->name(), "clip name");
}

void VSound::onDestroy() {
    if (!m_registeredClip) {
        return;
    }
    Statics& shared = statics(engine());
    const Ref<VSound> self(this);
    const auto forget = [&self](auto& registry, const auto& key) {
        const auto found = registry.find(key);
        // A second voice for the same clip was not entered, so it must not erase the entry of the
        // first.
        if (found != registry.end() && found->second == self) {
            registry.erase(found);
        }
    };
    forget(shared.clips, m_registeredClip.get());
    forget(shared.clipsName, m_registeredClip->name());
}

std::shared_ptr<AudioClip> VSound::loadClip(Engine& engine, std::string_view clipName) {
    Statics& shared = statics(engine);
    // A name that failed before is turned away here, without a new search or another error line.
    if (shared.missingNames.contains(clipName)) {
        return nullptr;
    }
    engine::Result<std::shared_ptr<AudioClip>> clip = findClip(engine, clipName);
    if (!clip) {
        shared.missingNames.emplace(clipName);
        engine.log().error("VSound: " + clip.error() + ", so \"" + std::string(clipName) +
                           "\" plays nothing");
        return nullptr;
    }
    return *clip;
}

// Used for both maps, since a clip and its name can clash separately: two different clips may
// share one name.
template <class Registry, class Key>
void VSound::enter(Registry& registry, const Key& key, std::string_view what) {
    if (!registry.emplace(key, Ref<VSound>(this)).second) {
        // The first voice keeps the entry; this one still plays when called directly.
        platform::contractFailed(&log(), "a second VSound for the " + std::string(what) + " of \"" +
                                             object().name() + "\"");
    }
}

void declareFields(engine::ComponentFields<VSound>& fields) {
    fields.operation("play", &VSound::play).operation("stop", &VSound::stop);
}

}  // namespace zarvolt::app
