#pragma once

#include <cstdint>
#include <filesystem>
#include <span>

#include "engine/result.h"
#include "platform/pcm_sound.h"

namespace zarvolt::engine {

// RIFF WAVE files with PCM samples: 8-bit unsigned or 16-bit signed, mono or stereo, at any rate.
// The samples come back as floats at the file's own rate; the audio output converts them to its
// rate and channel count when the clip is handed over. Malformed or truncated data is a failure
// naming what is wrong, never a crash.
Result<platform::PcmSound> decodeWav(std::span<const std::uint8_t> bytes);
Result<platform::PcmSound> readWavFile(const std::filesystem::path& path);

// The sound's length in seconds, once the file holds together as decodeWav needs it: cheap next
// to decoding, so a clip can be checked when it is loaded and decoded when it is first played.
Result<double> checkWav(std::span<const std::uint8_t> bytes);

}  // namespace zarvolt::engine
