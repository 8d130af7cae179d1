/*
 * Checks the WAV decoder against files built in memory, byte by byte, and against the clips on
 * disk. The helpers nest: numbers go into chunk bodies, bodies into chunks, and chunks into one
 * RIFF file. Tables then pair each file with the samples or the exact error message it must give.
 * The last tests read through the file system instead.
 */
#include "engine/audio/wav_decoder.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

namespace zarvolt::engine {
namespace {

using Bytes = std::vector<std::uint8_t>;

// WAV numbers are little-endian, so the low byte goes first; 0x1234 is stored as 34 12.
void putU16(Bytes& bytes, unsigned value) {
    bytes.push_back(static_cast<std::uint8_t>(value));
    bytes.push_back(static_cast<std::uint8_t>(value >> 8));
}

void putU32(Bytes& bytes, std::uint32_t value) {
    putU16(bytes, value & 0xFFFF);
    putU16(bytes, value >> 16);
}

// The declared size is written as given, even if it differs from the body, which lets a test build
// a truncated chunk. No padding is added here.
Bytes chunk(const std::string& id, const Bytes& body, std::uint32_t declaredSize) {
    Bytes bytes(id.begin(), id.end());
    putU32(bytes, declaredSize);
    bytes.insert(bytes.end(), body.begin(), body.end());
    return bytes;
}

Bytes chunk(const std::string& id, const Bytes& body) {
    Bytes bytes = chunk(id, body, static_cast<std::uint32_t>(body.size()));
    // RIFF chunks start on even offsets, so an odd body gets one zero byte that the declared size
    // leaves out: a body of 3 bytes declares 3 and takes up 4.
    if (body.size() % 2 == 1) {
        bytes.push_back(0);
    }
    return bytes;
}

// Builds the 16-byte basic header. Byte rate and block size are derived from the other fields, so
// they agree by default: 2 channels of 16 bits at 44100 Hz give a block of 4 bytes and 176400
// bytes a second.
Bytes fmtBody(unsigned tag, unsigned channels, std::uint32_t rate, unsigned bits) {
    Bytes body;
    putU16(body, tag);
    putU16(body, channels);
    putU32(body, rate);
    putU32(body, rate * channels * bits / 8);
    putU16(body, channels * bits / 8);
    putU16(body, bits);
    return body;
}

Bytes wave(const std::vector<Bytes>& chunks) {
    Bytes body{'W', 'A', 'V', 'E'};
    for (const Bytes& c : chunks) {
        body.insert(body.end(), c.begin(), c.end());
    }
    return chunk("RIFF", body);
}

Bytes samples16(std::initializer_list<int> values) {
    Bytes bytes;
    for (int value : values) {
        // The step through int16_t keeps the two's complement bits of negative values, so -32768
        // is stored as 00 80.
        putU16(bytes, static_cast<std::uint16_t>(static_cast<std::int16_t>(value)));
    }
    return bytes;
}

TEST(WavDecoder, DecodesPcmLayouts) {
    // Tag 0xFFFE marks the extensible layout, where the real format is in the sub-format field.
    // The fields after the basic header are the extension's size (22), the valid bits, the speaker
    // mask and the sub-format; the resize fills up the full 16 + 2 + 22 = 40 bytes.
    Bytes extensible = fmtBody(0xFFFE, 1, 8000, 16);
    putU16(extensible, 22);
    putU16(extensible, 16);
    putU32(extensible, 4);
    putU16(extensible, 1);  // sub-format PCM; the rest of its GUID does not matter here
    extensible.resize(40, 0);

    struct Case {
        const char* what;
        Bytes file;
        int rate;
        int channels;
        std::vector<float> samples;
    };
    // 16-bit samples are divided by 32768, so 16384 gives 0.5. 8-bit ones are centred on 128
    // first, so 192 gives (192 - 128) / 128 = 0.5. In the last row three samples on two channels
    // make one whole frame, and the third sample is dropped.
    const Case cases[] = {
        {"16-bit stereo",
         wave({chunk("fmt ", fmtBody(1, 2, 44100, 16)), chunk("data", samples16({16384, -32768}))}),
         44100,
         2,
         {0.5f, -1.0f}},
        {"8-bit mono is unsigned",
         wave({chunk("fmt ", fmtBody(1, 1, 22050, 8)), chunk("data", {0, 128, 192})}),
         22050,
         1,
         {-1.0f, 0.0f, 0.5f}},
        {"extensible header with PCM inside",
         wave({chunk("fmt ", extensible), chunk("data", samples16({-16384}))}),
         8000,
         1,
         {-0.5f}},
        {"odd-sized chunks before the data are skipped with their padding",
         wave({chunk("LIST", {1, 2, 3}), chunk("fmt ", fmtBody(1, 1, 8000, 16)), chunk("junk", {9}),
               chunk("data", samples16({8192}))}),
         8000,
         1,
         {0.25f}},
        {"a partial frame at the end is left out",
         wave({chunk("fmt ", fmtBody(1, 2, 8000, 16)),
               chunk("data", samples16({8192, 8192, 8192}))}),
         8000,
         2,
         {0.25f, 0.25f}},
    };
    for (const Case& c : cases) {
        const Result<platform::PcmSound> sound = decodeWav(c.file);
        ASSERT_TRUE(sound.ok()) << c.what << ": " << sound.error();
        EXPECT_EQ(sound->sampleRate, c.rate) << c.what;
        EXPECT_EQ(sound->channels, c.channels) << c.what;
        // Exact comparison works because each expected value is a fraction over a power of two,
        // which a float holds without rounding.
        EXPECT_EQ(sound->samples, c.samples) << c.what;
    }
}

TEST(WavDecoder, RejectsBadDataWithAClearMessage) {
    const Bytes fmt = chunk("fmt ", fmtBody(1, 1, 8000, 16));
    Bytes badBlock = fmtBody(1, 1, 8000, 16);
    // Byte 12 is the low byte of the block size, which would be 1 * 16 / 8 = 2 for this header.
    badBlock[12] = 4;

    struct Case {
        Bytes file;
        std::string error;
    };
    // Each row is meant to break one rule, so its message shows which check caught it. In the last
    // row the single data byte is half a 16-bit sample, which leaves no whole frame.
    const Case cases[] = {
        {{}, "not a RIFF WAVE file"},
        {Bytes{'R', 'I', 'F', 'F', 0, 0, 0, 0, 'A', 'V', 'I', ' '}, "not a RIFF WAVE file"},
        {wave({chunk("data", samples16({1}))}), "WAV has no fmt chunk"},
        {wave({fmt}), "WAV has no data chunk"},
        {wave({fmt, chunk("data", samples16({1, 2}), 100)}),
         "WAV data chunk is truncated (declares 100 bytes, 4 present)"},
        {wave({chunk("fmt ", fmtBody(1, 1, 8000, 16), 40)}),
         "WAV fmt chunk is truncated (declares 40 bytes, 16 present)"},
        {wave({chunk("fmt ", {1, 0, 1, 0}), chunk("data", samples16({1}))}),
         "WAV fmt chunk is too short (4 bytes)"},
        {wave({chunk("fmt ", fmtBody(3, 1, 8000, 32)), chunk("data", samples16({1, 2}))}),
         "WAV format 3 is not PCM"},
        {wave({chunk("fmt ", fmtBody(1, 1, 8000, 24)), chunk("data", samples16({1}))}),
         "WAV has 24-bit samples; only 8- and 16-bit are supported"},
        {wave({chunk("fmt ", fmtBody(1, 6, 8000, 16)), chunk("data", samples16({1}))}),
         "WAV has 6 channels; only mono and stereo are supported"},
        {wave({chunk("fmt ", fmtBody(1, 1, 0, 16)), chunk("data", samples16({1}))}),
         "WAV sample rate 0 Hz is outside 1000 to 384000 Hz"},
        {wave({chunk("fmt ", badBlock), chunk("data", samples16({1}))}),
         "WAV block size 4 does not match its channels and sample size"},
        {wave({fmt, chunk("data", {7})}), "WAV has no samples"},
    };
    for (const Case& c : cases) {
        const Result<platform::PcmSound> sound = decodeWav(c.file);
        EXPECT_FALSE(sound.ok()) << c.error;
        EXPECT_EQ(sound.error(), c.error);
    }
}

TEST(WavDecoder, NamesTheFileItCannotRead) {
    const Result<platform::PcmSound> sound = readWavFile("/no/such/dir/shot.wav");
    EXPECT_EQ(sound.error(), "cannot open WAV file /no/such/dir/shot.wav");
}

// The generated clips the app ships: each decodes, is short and is neither silent nor clipped.
TEST(WavDecoder, ReadsEveryShippedClip) {
    const std::filesystem::path folder =
        std::filesystem::path(std::getenv("ZARVOLT_ASSETS")) / "resources" / "sound";
    int clips = 0;
    // Every entry in the folder is decoded, so a file of another kind placed there fails the test.
    for (const auto& entry : std::filesystem::directory_iterator(folder)) {
        const Result<platform::PcmSound> sound = readWavFile(entry.path());
        ASSERT_TRUE(sound.ok()) << sound.error();
        float peak = 0.0f;
        for (const float sample : sound->samples) {
            // The peak is taken over absolute values, so a clip that swings mostly below zero is
            // measured too.
            peak = std::max(peak, std::abs(sample));
        }
        EXPECT_GT(peak, 0.25f) << entry.path();
        EXPECT_LT(peak, 0.99f) << entry.path();
        EXPECT_LT(sound->lengthSeconds(), 2.0) << entry.path();
        ++clips;
    }
    // Without this check an empty folder would pass, since the loop would test nothing.
    EXPECT_GT(clips, 0);
}

}  // namespace
}  // namespace zarvolt::engine
