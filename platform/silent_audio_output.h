#pragma once

#include "platform/audio_output.h"

namespace zarvolt::platform {

// Takes every clip and voice and plays nothing: the output of a run without a sound device.
class SilentAudioOutput : public AudioOutput {
public:
    AudioClipId addClip(std::string_view /*name*/, const PcmSound& /*sound*/) override {
        return m_nextClip++;
    }
    void releaseClip(AudioClipId /*clip*/) override {}
    AudioVoiceId startVoice(AudioClipId /*clip*/, float /*volume*/) override {
        return m_nextVoice++;
    }
    void stopVoice(AudioVoiceId /*voice*/) override {}
    void setVoiceVolume(AudioVoiceId /*voice*/, float /*volume*/) override {}
    void stopAll() override {}

private:
    AudioClipId m_nextClip = 1;
    AudioVoiceId m_nextVoice = 1;
};

}  // namespace zarvolt::platform
