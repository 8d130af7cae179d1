/*
 * Builds the whole WAV image in memory, header first and then the samples, and writes it out in
 * one call. The small helpers append fields low byte first, as RIFF requires, whatever the host's
 * byte order.
 */
#include "tools/soundgen/wav_writer.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <fstream>
#include <vector>

namespace zarvolt::tools {
namespace {

void putU16(std::vector<char>& out, std::uint16_t value) {
    out.push_back(static_cast<char>(value & 0xFF));
    out.push_back(static_cast<char>(value >> 8));
}

void putU32(std::vector<char>& out, std::uint32_t value) {
    putU16(out, static_cast<std::uint16_t>(value & 0xFFFF));
    putU16(out, static_cast<std::uint16_t>(value >> 16));
}

void putTag(std::vector<char>& out, const char* tag) {
    // Copies exactly four characters, so the space in "fmt " counts.
    out.insert(out.end(), tag, tag + 4);
}

}  // namespace

bool writeWav16Mono(const std::filesystem::path& path, int sampleRate,
                    std::span<const float> samples) {
    const auto dataBytes = static_cast<std::uint32_t>(samples.size() * 2);
    std::vector<char> out;
    out.reserve(44 + dataBytes);
    putTag(out, "RIFF");
    // The RIFF size leaves out its own tag and size field: 44 header bytes minus 8.
    putU32(out, 36 + dataBytes);
    putTag(out, "WAVE");
    putTag(out, "fmt ");
    putU32(out, 16);
    putU16(out, 1);
    putU16(out, 1);
    putU32(out, static_cast<std::uint32_t>(sampleRate));
    putU32(out, static_cast<std::uint32_t>(sampleRate) * 2);
    putU16(out, 2);
    putU16(out, 16);
    putTag(out, "data");
    putU32(out, dataBytes);
    for (const float sample : samples) {
        // Without the clamp, 1.5 would become 49151 and wrap to -16385, a loud click.
        const long value = std::lround(std::clamp(sample, -1.0f, 1.0f) * 32767.0f);
        putU16(out, static_cast<std::uint16_t>(static_cast<std::int16_t>(value)));
    }
    std::ofstream file(path, std::ios::binary);
    file.write(out.data(), static_cast<std::streamsize>(out.size()));
    // A failed open also ends here as false, because the stream stays in its failed state.
    return static_cast<bool>(file);
}

}  // namespace zarvolt::tools
