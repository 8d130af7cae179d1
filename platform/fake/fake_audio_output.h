#pragma once

#include <map>
#include <string>

#include "platform/audio_output.h"
#include "platform/fake/call_log.h"

namespace zarvolt::platform {

// Records every call and keeps what a real output would be playing, except that voices never end
// by themselves: there is no clock here, the engine's game time decides. Clips and voices are
// numbered from 1 in the order they were made.
class FakeAudioOutput : public AudioOutput {
public:
    struct Clip {
        std::string name;
        PcmSound sound;
    };
    struct Voice {
        AudioClipId clip = noAudioId;
        float volume = 0.0f;
        bool stopped = false;
    };

    AudioClipId addClip(std::string_view name, const PcmSound& sound) override;
    void releaseClip(AudioClipId clip) override;
    AudioVoiceId startVoice(AudioClipId clip, float volume) override;
    void stopVoice(AudioVoiceId voice) override;
    void setVoiceVolume(AudioVoiceId voice, float volume) override;
    void stopAll() override;

    // `addClip("shot")`, `releaseClip(1)`, `startVoice(1, 0.5)`, `stopVoice(1)`,
    // `setVoiceVolume(1, 0)`, `stopAll()`.
    const CallLog& calls() const { return m_calls; }
    void clearCalls() { m_calls.clear(); }

    // Clips not yet released, by id.
    const std::map<AudioClipId, Clip>& clips() const { return m_clips; }
    // Every voice ever started, by id.
    const std::map<AudioVoiceId, Voice>& voices() const { return m_voices; }
    // Voices neither stopped nor cut off by the release of their clip.
    int runningVoiceCount() const;

private:
    CallLog m_calls;
    std::map<AudioClipId, Clip> m_clips;
    std::map<AudioVoiceId, Voice> m_voices;
    AudioClipId m_nextClip = 1;
    AudioVoiceId m_nextVoice = 1;
};

}  // namespace zarvolt::platform
