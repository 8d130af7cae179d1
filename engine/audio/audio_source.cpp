/*
 * Keeps a list of plays, each pairing an output voice with the game time at which it ends.
 * Starting adds an entry, and entries past their end are dropped lazily, whenever a play is
 * started, queried or given a new volume. The output is only told what to do and never asked
 * whether a voice has finished, so the bookkeeping works the same without one.
 */
#include "engine/audio/audio_source.h"

#include <algorithm>

#include "engine/audio/audio_listener.h"
#include "engine/core/engine.h"
#include "engine/core/time.h"
#include "platform/services.h"

namespace zarvolt::engine {
namespace {

// Game time is a sum of frame deltas; a play that should end exactly at a frame's time must not
// outlast it by a rounding error.
constexpr double timeTolerance = 1e-9;

}  // namespace

void AudioSource::setClip(std::shared_ptr<AudioClip> clip) {
    stop();
    m_clip = std::move(clip);
}

void AudioSource::setVolume(float volume) {
    m_volume = std::clamp(volume, 0.0f, 1.0f);
    applyVolume();
}

void AudioSource::setMute(bool mute) {
    m_mute = mute;
    applyVolume();
}

void AudioSource::play() {
    dropEndedPlays();
    platform::AudioOutput* out = output();
    // Only the looked-for main play is stopped and removed; one-shots stay in the list. Without an
    // output the entry is still removed.
    std::erase_if(m_plays, [out](const Play& play) {
        if (!play.oneShot && out != nullptr) {
            out->stopVoice(play.voice);
        }
        return !play.oneShot;
    });
    start(false);
}

void AudioSource::playOneShot() {
    dropEndedPlays();
    start(true);
}

void AudioSource::stop() {
    if (platform::AudioOutput* out = output()) {
        for (const Play& play : m_plays) {
            out->stopVoice(play.voice);
        }
    }
    // Cleared even when there is no output, so isPlaying() turns false at once.
    m_plays.clear();
}

bool AudioSource::isPlaying() const {
    dropEndedPlays();
    return !m_plays.empty();
}

void AudioSource::onEnable() {
    if (playOnAwake) {
        play();
    }
}

void AudioSource::onDisable() {
    stop();
}

void AudioSource::start(bool oneShot) {
    if (!m_clip || !isActiveAndEnabled()) {
        return;
    }
    platform::AudioVoiceId voice = platform::noAudioId;
    if (platform::AudioOutput* out = output()) {
        voice = out->startVoice(m_clip->idOn(*out), audibleVolume());
    }
    // Recorded with noAudioId when there is no output. A 0.5 s clip started at game time 2.0 ends
    // at 2.5, muted or not.
    m_plays.push_back({voice, time().gameTime() + m_clip->length(), oneShot});
}

void AudioSource::dropEndedPlays() const {
    if (m_plays.empty()) {
        return;
    }
    const double now = time().gameTime();
    // A play ending at 2.5 is dropped in a frame whose summed time came to 2.4999999999.
    std::erase_if(m_plays, [now](const Play& play) { return now >= play.endsAt - timeTolerance; });
}

void AudioSource::applyVolume() {
    platform::AudioOutput* out = output();
    if (out == nullptr) {
        return;
    }
    // Ended plays go first, so no volume is sent to voices whose time is over.
    dropEndedPlays();
    for (const Play& play : m_plays) {
        out->setVoiceVolume(play.voice, audibleVolume());
    }
}

float AudioSource::audibleVolume() const {
    return m_mute || engine().runState<AudioListener>().silenced() ? 0.0f : m_volume;
}

platform::AudioOutput* AudioSource::output() const {
    return services().audio;
}

}  // namespace zarvolt::engine
