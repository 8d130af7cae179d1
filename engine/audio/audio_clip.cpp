#include "engine/audio/audio_clip.h"

#include <cassert>
#include <cmath>
#include <cstdio>
#include <utility>

#include "engine/audio/wav_decoder.h"
#include "engine/read_file.h"

namespace zarvolt::engine {

AudioClip::AudioClip(std::string name, platform::PcmSound sound)
    : m_name(std::move(name)), m_sound(std::move(sound)), m_length(m_sound.lengthSeconds()) {}

AudioClip::AudioClip(std::string name, double length, Decode decode)
    : m_name(std::move(name)), m_decode(std::move(decode)), m_length(length) {}

AudioClip::~AudioClip() {
    if (m_output != nullptr) {
        m_output->releaseClip(m_id);
    }
}

platform::AudioClipId AudioClip::idOn(platform::AudioOutput& output) {
    if (m_output == nullptr) {
        m_output = &output;
        if (m_decode) {
            Result<platform::PcmSound> decoded = std::exchange(m_decode, nullptr)();
            if (decoded) {
                m_sound = std::move(*decoded);
            } else {
                // Loading checked the file already, so it changed since; the clip has no log of
                // its own to say it in.
                std::fprintf(stderr, "error: sound %s could not be decoded when first played: %s\n",
                             m_name.c_str(), decoded.error().c_str());
            }
        }
        m_id = output.addClip(m_name, m_sound);
        m_sound = {};
    }
    if (m_output != &output) {
        assert(false && "a clip plays through one audio output only");
        return platform::noAudioId;
    }
    return m_id;
}

Result<std::shared_ptr<AudioClip>> loadAudioClip(const std::filesystem::path& path,
                                                 const FileChecks* checks,
                                                 const std::optional<FileStamp>& stamp) {
    // The file is read and checked now and decoded when the clip is first played: a scene names
    // every weapon's shots, and a run fires few of them.
    const Result<FileChecks::Finding> length = checkedOnce(
        checks, path, stamp,
        [&path]() -> Result<FileChecks::Finding> {
            const Result<double> checked = checkFile<double>(path, "WAV", checkWav);
            if (!checked) {
                return Failure{checked.error()};
            }
            return FileChecks::Finding{*checked, 0.0};
        },
        [](const FileChecks::Finding& found) {
            return std::isfinite(found[0]) && found[0] >= 0 && found[1] == 0;
        });
    if (!length) {
        return Failure{length.error()};
    }
    return std::make_shared<AudioClip>(path.stem().string(), (*length)[0],
                                       [path]() { return readWavFile(path); });
}

}  // namespace zarvolt::engine
