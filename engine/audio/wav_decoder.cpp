/*
 * Turns the bytes of a RIFF WAVE file into float samples, or works out their length without
 * converting them. Both decodeWav and checkWav go through parseWav, so they accept and reject the
 * same bytes with the same message. parseWav walks the chunks, has parseFormat validate the fmt
 * chunk, and returns the format with a view of the data chunk. That view points into the caller's
 * bytes, which must stay alive until the conversion is done. The read helpers don't check bounds,
 * so each size test has to come before the reads it covers.
 */
#include "engine/audio/wav_decoder.h"

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/decode_file.h"

namespace zarvolt::engine {
namespace {

constexpr std::uint16_t formatPcm = 1;
constexpr std::uint16_t formatExtensible = 0xFFFE;
constexpr int lowestRate = 1000;
constexpr int highestRate = 384000;

// Little-endian: the bytes 0x44 0xAC give 0x44 | 0xAC00 = 44100. The caller makes sure that at + 1
// is inside the span.
std::uint16_t readU16(std::span<const std::uint8_t> bytes, std::size_t at) {
    return static_cast<std::uint16_t>(bytes[at] | bytes[at + 1] << 8);
}

std::uint32_t readU32(std::span<const std::uint8_t> bytes, std::size_t at) {
    return static_cast<std::uint32_t>(readU16(bytes, at)) |
           static_cast<std::uint32_t>(readU16(bytes, at + 2)) << 16;
}

std::string_view fourCc(std::span<const std::uint8_t> bytes, std::size_t at) {
    return {reinterpret_cast<const char*>(bytes.data() + at), 4};
}

struct Format {
    int channels = 0;
    int sampleRate = 0;
    int bitsPerSample = 0;
};

Result<Format> parseFormat(std::span<const std::uint8_t> chunk) {
    if (chunk.size() < 16) {
        return Failure{"WAV fmt chunk is too short (" + std::to_string(chunk.size()) + " bytes)"};
    }
    std::uint16_t tag = readU16(chunk, 0);
    // The extensible header carries the real format in the first two bytes of its sub-format GUID.
    if (tag == formatExtensible && chunk.size() >= 26) {
        // The size test ensures that bytes 24 and 25 exist. A shorter extensible chunk keeps its
        // own tag and is rejected as not PCM.
        tag = readU16(chunk, 24);
    }
    if (tag != formatPcm) {
        return Failure{"WAV format " + std::to_string(tag) + " is not PCM"};
    }
    // A stored rate of 2^31 or more becomes negative in the cast, so the range test below turns it
    // down.
    const Format format{readU16(chunk, 2), static_cast<int>(readU32(chunk, 4)), readU16(chunk, 14)};
    if (format.channels != 1 && format.channels != 2) {
        return Failure{"WAV has " + std::to_string(format.channels) +
                       " channels; only mono and stereo are supported"};
    }
    if (format.bitsPerSample != 8 && format.bitsPerSample != 16) {
        return Failure{"WAV has " + std::to_string(format.bitsPerSample) +
                       "-bit samples; only 8- and 16-bit are supported"};
    }
    if (format.sampleRate < lowestRate || format.sampleRate > highestRate) {
        return Failure{"WAV sample rate " + std::to_string(format.sampleRate) + " Hz is outside " +
                       std::to_string(lowestRate) + " to " + std::to_string(highestRate) + " Hz"};
    }
    // The samples are stepped by the computed frame size, so the declared one has to agree: 16-bit
    // stereo needs 2 * 16 / 8 = 4.
    if (readU16(chunk, 12) != format.channels * format.bitsPerSample / 8) {
        return Failure{"WAV block size " + std::to_string(readU16(chunk, 12)) +
                       " does not match its channels and sample size"};
    }
    return format;
}

// Callers divide by this. For a format that passed parseFormat it is 1, 2 or 4, never zero.
std::size_t frameBytesOf(const Format& format) {
    return static_cast<std::size_t>(format.bitsPerSample) / 8 * format.channels;
}

// Samples stay interleaved, and sampleCount counts them across channels: 10 bytes of 16-bit stereo
// give 10 / 4 * 2 = 4 samples, and the last 2 bytes are dropped.
platform::PcmSound convertSamples(const Format& format, std::span<const std::uint8_t> data) {
    const std::size_t bytesPerSample = static_cast<std::size_t>(format.bitsPerSample) / 8;
    // A partial frame at the end is left out.
    const std::size_t sampleCount = data.size() / frameBytesOf(format) * format.channels;
    platform::PcmSound sound{format.sampleRate, format.channels, {}};
    sound.samples.resize(sampleCount);
    for (std::size_t i = 0; i < sampleCount; ++i) {
        // 8-bit samples are centred on 128, so 0 becomes -1 and 128 becomes 0. 16-bit ones need
        // the cast to int16_t for their sign: 0x8000 becomes -32768 and then -1.
        sound.samples[i] =
            bytesPerSample == 1
                ? (static_cast<float>(data[i]) - 128.0f) / 128.0f
                : static_cast<float>(static_cast<std::int16_t>(readU16(data, i * 2))) / 32768.0f;
    }
    return sound;
}

struct Parsed {
    Format format;
    std::span<const std::uint8_t> data;
};

Result<Parsed> parseWav(std::span<const std::uint8_t> bytes) {
    if (bytes.size() < 12 || fourCc(bytes, 0) != "RIFF" || fourCc(bytes, 8) != "WAVE") {
        return Failure{"not a RIFF WAVE file"};
    }
    std::optional<Format> format;
    std::optional<std::span<const std::uint8_t>> data;
    std::size_t at = 12;
    // Ends as soon as both chunks are found, in either order, so whatever follows them is not
    // examined. Of duplicate chunks the first counts.
    while (at + 8 <= bytes.size() && !(format && data)) {
        const std::string_view id = fourCc(bytes, at);
        const std::uint32_t size = readU32(bytes, at + 4);
        const std::size_t present = bytes.size() - (at + 8);
        // Compared with the bytes left rather than by adding size to at, so a huge declared size
        // can't overflow the test.
        if (size > present) {
            return Failure{"WAV " + std::string(id.substr(0, id.find_last_not_of(' ') + 1)) +
                           " chunk is truncated (declares " + std::to_string(size) + " bytes, " +
                           std::to_string(present) + " present)"};
        }
        const std::span<const std::uint8_t> chunk = bytes.subspan(at + 8, size);
        if (id == "fmt " && !format) {
            Result<Format> parsed = parseFormat(chunk);
            if (!parsed) {
                return Failure{parsed.error()};
            }
            format = *parsed;
        } else if (id == "data" && !data) {
            data = chunk;
        }
        // Chunks are padded to an even length.
        at += 8 + static_cast<std::size_t>(size) + (size & 1u);
    }
    if (!format) {
        return Failure{"WAV has no fmt chunk"};
    }
    if (!data) {
        return Failure{"WAV has no data chunk"};
    }
    if (data->size() < frameBytesOf(*format)) {
        return Failure{"WAV has no samples"};
    }
    return Parsed{*format, *data};
}

}  // namespace

Result<platform::PcmSound> decodeWav(std::span<const std::uint8_t> bytes) {
    const Result<Parsed> parsed = parseWav(bytes);
    if (!parsed) {
        return Failure{parsed.error()};
    }
    return convertSamples(parsed->format, parsed->data);
}

// Divides whole frames by the rate: 88200 bytes of 16-bit mono at 44100 Hz are 44100 frames, or 1
// second.
Result<double> checkWav(std::span<const std::uint8_t> bytes) {
    const Result<Parsed> parsed = parseWav(bytes);
    if (!parsed) {
        return Failure{parsed.error()};
    }
    const std::size_t frames = parsed->data.size() / frameBytesOf(parsed->format);
    return static_cast<double>(static_cast<int>(frames)) / parsed->format.sampleRate;
}

Result<platform::PcmSound> readWavFile(const std::filesystem::path& path) {
    return decodeFile<platform::PcmSound>(path, "WAV", decodeWav);
}

}  // namespace zarvolt::engine
