#pragma once

#include <map>
#include <string>
#include <vector>

#include "platform/audio_output.h"

namespace zarvolt::platform {

// Records every call in order and keeps what a real output would be playing, except that voices
// never end by themselves: there is no clock here, the engine's game time decides.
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

    // "addClip(shot, 22050 Hz, 1 ch, 2205 frames) -> 1", "releaseClip(1)",
    // "startVoice(1, 0.50) -> 1", "stopVoice(1)", "setVoiceVolume(1, 0.00)", "stopAll()".
    const std::vector<std::string>& calls() const { return m_calls; }
    void clearCalls() { m_calls.clear(); }

    // Clips not yet released, by id.
    const std::map<AudioClipId, Clip>& clips() const { return m_clips; }
    // Every voice ever started, by id.
    const std::map<AudioVoiceId, Voice>& voices() const { return m_voices; }
    // Voices started and not stopped, whose clip is still there.
    int runningVoiceCount() const;

private:
    void record(std::string call) { m_calls.push_back(std::move(call)); }

    std::vector<std::string> m_calls;
    std::map<AudioClipId, Clip> m_clips;
    std::map<AudioVoiceId, Voice> m_voices;
    AudioClipId m_nextClip = 1;
    AudioVoiceId m_nextVoice = 1;
};

}  // namespace zarvolt::platform
