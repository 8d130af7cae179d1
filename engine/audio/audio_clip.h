#pragma once

#include <filesystem>
#include <functional>
#include <memory>
#include <string>

#include "engine/file_checks.h"
#include "engine/result.h"
#include "platform/audio_output.h"
#include "platform/pcm_sound.h"

namespace zarvolt::engine {

// A sound with its name, shared by every source that plays it. It is handed over to an audio
// output the first time a source plays it there, and released from that output when the clip
// goes; the output must outlive the clip (the backend's services outlive the engine run). The
// output keeps the samples it was handed, so the clip lets go of its own then.
class AudioClip {
public:
    AudioClip(std::string name, platform::PcmSound sound);
    // A sound of a known length decoded when it is first played, so one that a run never plays
    // costs neither the time nor the memory. A decode that fails then plays silence, with one
    // line on stderr.
    using Decode = std::function<Result<platform::PcmSound>()>;
    AudioClip(std::string name, double length, Decode decode);
    ~AudioClip();
    AudioClip(const AudioClip&) = delete;
    AudioClip& operator=(const AudioClip&) = delete;

    const std::string& name() const { return m_name; }
    // Seconds.
    double length() const { return m_length; }

    // The clip's id on `output`, handing the samples over on first use.
    platform::AudioClipId idOn(platform::AudioOutput& output);

private:
    std::string m_name;
    platform::PcmSound m_sound;
    Decode m_decode;
    double m_length;
    platform::AudioOutput* m_output = nullptr;
    platform::AudioClipId m_id = platform::noAudioId;
};

// The WAV file at `path` as a clip named after the file without its extension ("sound/shot1.wav"
// is "shot1"). A failure names the file and what is wrong with it. A file an earlier start checked,
// unchanged since, is not read until the clip is first played, through `checks` (for the file as
// `stamp` has it when given).
Result<std::shared_ptr<AudioClip>> loadAudioClip(
    const std::filesystem::path& path, const FileChecks* checks = nullptr,
    const std::optional<FileStamp>& stamp = std::nullopt);

}  // namespace zarvolt::engine
