#pragma once

#include <cstdint>
#include <memory>

#include "platform/audio_output.h"

namespace zarvolt::platform {

class AudioMixer;
class Log;

// Sound through SDL's own audio device, whose callback thread runs our mixer and nothing else.
// Without a device (SDL cannot open one) or in a headless run every call still succeeds and the
// output is silent; one info line at construction says which of the two it is.
class SdlAudioOutput : public AudioOutput {
public:
    SdlAudioOutput(Log& log, bool headless);
    ~SdlAudioOutput() override;
    SdlAudioOutput(const SdlAudioOutput&) = delete;
    SdlAudioOutput& operator=(const SdlAudioOutput&) = delete;

    // False when the output is silent.
    bool hasDevice() const { return m_device != 0; }

    AudioClipId addClip(std::string_view name, const PcmSound& sound) override;
    void releaseClip(AudioClipId clip) override;
    AudioVoiceId startVoice(AudioClipId clip, float volume) override;
    void stopVoice(AudioVoiceId voice) override;
    void setVoiceVolume(AudioVoiceId voice, float volume) override;
    void stopAll() override;

private:
    bool openDevice(Log& log);

    bool m_subsystemStarted = false;
    std::uint32_t m_device = 0;
    std::unique_ptr<AudioMixer> m_mixer;
    // The mixer when there is a device, a silent output otherwise.
    std::unique_ptr<AudioOutput> m_silent;
    AudioOutput* m_target = nullptr;
};

}  // namespace zarvolt::platform
