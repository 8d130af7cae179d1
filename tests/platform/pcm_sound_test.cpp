/*
 * Converts short sounds between rates and channel counts and compares every sample with values
 * worked out by hand.
 */
#include "platform/pcm_sound.h"

#include <gtest/gtest.h>

namespace zarvolt::platform {
namespace {

TEST(PcmSound, ConvertsRateAndChannels) {
    struct Case {
        const char* what;
        PcmSound in;
        int rate;
        int channels;
        std::vector<float> expected;
    };
    // Averaging gives (0.2 + 0.4) / 2 = 0.3 and (-1.0 + 0.0) / 2 = -0.5. Going from 50 to 100 Hz
    // reads the source at 0, 0.5, 1 and 1.5; past the last frame its value is held, hence the
    // second 1.0.
    const Case cases[] = {
        {"same format is a copy", {100, 1, {0.1f, -0.2f}}, 100, 1, {0.1f, -0.2f}},
        {"stereo averages to mono", {100, 2, {0.2f, 0.4f, -1.0f, 0.0f}}, 100, 1, {0.3f, -0.5f}},
        {"mono fills both channels", {100, 1, {0.5f}}, 100, 2, {0.5f, 0.5f}},
        {"half the rate keeps every other frame",
         {200, 1, {0.0f, 0.1f, 0.2f, 0.3f}},
         100,
         1,
         {0.0f, 0.2f}},
        {"double the rate interpolates", {50, 1, {0.0f, 1.0f}}, 100, 1, {0.0f, 0.5f, 1.0f, 1.0f}},
        {"no samples stays empty", {100, 1, {}}, 48000, 2, {}},
    };
    for (const Case& c : cases) {
        const PcmSound out = convertPcm(c.in, c.rate, c.channels);
        EXPECT_EQ(out.sampleRate, c.rate) << c.what;
        EXPECT_EQ(out.channels, c.channels) << c.what;
        ASSERT_EQ(out.samples.size(), c.expected.size()) << c.what;
        for (std::size_t i = 0; i < c.expected.size(); ++i) {
            EXPECT_FLOAT_EQ(out.samples[i], c.expected[i]) << c.what << " sample " << i;
        }
    }
}

TEST(PcmSound, KnowsItsLength) {
    // The 22050 samples are 11025 stereo frames, which last 0.5 s at 22050 Hz.
    const PcmSound sound{22050, 2, std::vector<float>(22050, 0.0f)};
    EXPECT_EQ(sound.frameCount(), 11025);
    EXPECT_DOUBLE_EQ(sound.lengthSeconds(), 0.5);
}

}  // namespace
}  // namespace zarvolt::platform
