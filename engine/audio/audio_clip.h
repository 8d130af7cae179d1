#pragma once

#include <filesystem>
#include <memory>
#include <string>

#include "engine/result.h"
#include "platform/audio_output.h"
#include "platform/pcm_sound.h"

namespace zarvolt::engine {

// A decoded sound with its name, shared by every source that plays it. It is handed over to an
// audio output the first time a source plays it there, and released from that output when the
// clip goes; the output must outlive the clip (the backend's services outlive the engine run).
class AudioClip {
public:
    AudioClip(std::string name, platform::PcmSound sound);
    ~AudioClip();
    AudioClip(const AudioClip&) = delete;
    AudioClip& operator=(const AudioClip&) = delete;

    const std::string& name() const { return m_name; }
    // Seconds.
    double length() const { return m_length; }
    const platform::PcmSound& sound() const { return m_sound; }

    // The clip's id on `output`, handing the samples over on first use.
    platform::AudioClipId idOn(platform::AudioOutput& output);

private:
    std::string m_name;
    platform::PcmSound m_sound;
    double m_length;
    platform::AudioOutput* m_output = nullptr;
    platform::AudioClipId m_id = platform::noAudioId;
};

// The WAV file at `path` as a clip named after the file without its extension ("sound/shot1.wav"
// is "shot1"). A failure names the file and what is wrong with it.
Result<std::shared_ptr<AudioClip>> loadAudioClip(const std::filesystem::path& path);

}  // namespace zarvolt::engine
