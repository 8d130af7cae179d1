#include "platform/desktop/sdl_audio_output.h"

#include <SDL.h>

#include <span>
#include <string>

#include "platform/audio_mixer.h"
#include "platform/desktop/stderr_silencer.h"
#include "platform/log.h"
#include "platform/silent_audio_output.h"

namespace zarvolt::platform {
namespace {

constexpr int requestedRate = 48000;
constexpr int outputChannels = 2;
// About 21 ms at 48 kHz: short enough for a shot to follow the press, long enough not to starve.
constexpr int bufferFrames = 1024;

// The user data is the output's mixer slot: the mixer is made only once the device's rate is
// known, and the device stays paused until then.
void mixCallback(void* mixerSlot, Uint8* stream, int length) {
    (*static_cast<std::unique_ptr<AudioMixer>*>(mixerSlot))
        ->mix(std::span<float>(reinterpret_cast<float*>(stream), length / sizeof(float)));
}

}  // namespace

SdlAudioOutput::SdlAudioOutput(Log& log, bool headless) {
    if (headless) {
        log.info("Audio: headless run, sound is silent");
    } else if (openDevice(log)) {
        m_target = m_mixer.get();
        return;
    }
    m_silent = std::make_unique<SilentAudioOutput>();
    m_target = m_silent.get();
}

SdlAudioOutput::~SdlAudioOutput() {
    // Closing waits for a running callback, so the mixer is no longer in use after it.
    if (m_device != 0) {
        SDL_CloseAudioDevice(m_device);
    }
    if (m_subsystemStarted) {
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
    }
}

bool SdlAudioOutput::openDevice(Log& log) {
    const auto silentBecause = [&log](const std::string& why) {
        log.info("Audio: no audio device (" + why + "), sound is silent");
        return false;
    };
    // Without a sound device ALSA fills the terminal with its search for one; silentBecause says
    // it in one line.
    bool started = false;
    {
        StderrSilencer quiet;
        started = SDL_InitSubSystem(SDL_INIT_AUDIO) == 0;
    }
    if (!started) {
        return silentBecause(SDL_GetError());
    }
    m_subsystemStarted = true;

    SDL_AudioSpec wanted{};
    wanted.freq = requestedRate;
    wanted.format = AUDIO_F32SYS;
    wanted.channels = outputChannels;
    wanted.samples = bufferFrames;
    wanted.callback = mixCallback;
    wanted.userdata = &m_mixer;
    SDL_AudioSpec obtained{};
    // The device's rate is taken as it is; SDL converts the sample format and channels for us.
    SDL_AudioDeviceID device = 0;
    {
        StderrSilencer quiet;
        device =
            SDL_OpenAudioDevice(nullptr, 0, &wanted, &obtained, SDL_AUDIO_ALLOW_FREQUENCY_CHANGE);
    }
    if (device == 0) {
        return silentBecause(SDL_GetError());
    }
    m_mixer = std::make_unique<AudioMixer>(obtained.freq, outputChannels);
    m_device = device;
    log.info("Audio: playing through SDL's " + std::string(SDL_GetCurrentAudioDriver()) +
             " driver at " + std::to_string(obtained.freq) + " Hz");
    SDL_PauseAudioDevice(device, 0);
    return true;
}

AudioClipId SdlAudioOutput::addClip(std::string_view name, const PcmSound& sound) {
    return m_target->addClip(name, sound);
}

void SdlAudioOutput::releaseClip(AudioClipId clip) {
    m_target->releaseClip(clip);
}

AudioVoiceId SdlAudioOutput::startVoice(AudioClipId clip, float volume) {
    return m_target->startVoice(clip, volume);
}

void SdlAudioOutput::stopVoice(AudioVoiceId voice) {
    m_target->stopVoice(voice);
}

void SdlAudioOutput::setVoiceVolume(AudioVoiceId voice, float volume) {
    m_target->setVoiceVolume(voice, volume);
}

void SdlAudioOutput::stopAll() {
    m_target->stopAll();
}

}  // namespace zarvolt::platform
