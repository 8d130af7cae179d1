#pragma once

#include <cstdint>
#include <string_view>

#include "platform/pcm_sound.h"

namespace zarvolt::platform {

using AudioClipId = std::uint32_t;
using AudioVoiceId = std::uint32_t;
// Never a real clip or voice: what a refused handover or start gives back.
inline constexpr std::uint32_t noAudioId = 0;

// The sound device as the engine's audio sources see it. The engine hands each decoded clip over
// once, then starts voices of it; a voice ends by itself at the end of its clip. Whether a sound is
// still playing is the engine's business (it keeps that on game time), so nothing flows back.
// Main thread only; a backend mixes on its own thread.
class AudioOutput {
public:
    virtual ~AudioOutput() = default;

    // `name` only labels the clip in diagnostics.
    virtual AudioClipId addClip(std::string_view name, const PcmSound& sound) = 0;
    // Stops the clip's voices and frees it; its id is never valid again.
    virtual void releaseClip(AudioClipId clip) = 0;

    // `volume` is a gain in [0, 1]; 0 keeps the voice running silently (muting).
    virtual AudioVoiceId startVoice(AudioClipId clip, float volume) = 0;
    // Stopping or changing a voice that has already ended does nothing.
    virtual void stopVoice(AudioVoiceId voice) = 0;
    virtual void setVoiceVolume(AudioVoiceId voice, float volume) = 0;
    virtual void stopAll() = 0;
};

}  // namespace zarvolt::platform
