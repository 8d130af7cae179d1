#include "engine/audio/audio_clip.h"

#include <cassert>

#include "engine/audio/wav_decoder.h"

namespace zarvolt::engine {

AudioClip::AudioClip(std::string name, platform::PcmSound sound)
    : m_name(std::move(name)), m_sound(std::move(sound)), m_length(m_sound.lengthSeconds()) {}

AudioClip::~AudioClip() {
    if (m_output != nullptr) {
        m_output->releaseClip(m_id);
    }
}

platform::AudioClipId AudioClip::idOn(platform::AudioOutput& output) {
    if (m_output == nullptr) {
        m_output = &output;
        m_id = output.addClip(m_name, m_sound);
    }
    if (m_output != &output) {
        assert(false && "a clip plays through one audio output only");
        return platform::noAudioId;
    }
    return m_id;
}

Result<std::shared_ptr<AudioClip>> loadAudioClip(const std::filesystem::path& path) {
    Result<platform::PcmSound> sound = readWavFile(path);
    if (!sound) {
        return Failure{sound.error()};
    }
    return std::make_shared<AudioClip>(path.stem().string(), std::move(*sound));
}

}  // namespace zarvolt::engine
