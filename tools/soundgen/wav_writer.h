#pragma once

#include <filesystem>
#include <span>

namespace zarvolt::tools {

// Writes samples in [-1, 1] as a 16-bit mono PCM WAV file. False when the file cannot be written.
bool writeWav16Mono(const std::filesystem::path& path, int sampleRate,
                    std::span<const float> samples);

}  // namespace zarvolt::tools
