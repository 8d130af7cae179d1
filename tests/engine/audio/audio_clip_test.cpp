#include "engine/audio/audio_clip.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>

#include "platform/fake/fake_audio_output.h"

namespace zarvolt::engine {
namespace {

std::filesystem::path soundFile(const char* name) {
    return std::filesystem::path(std::getenv("ZARVOLT_ASSETS")) / "resources" / "sound" / name;
}

TEST(AudioClip, LoadsAWavFileNamedAfterIt) {
    const Result<std::shared_ptr<AudioClip>> clip = loadAudioClip(soundFile("reload.wav"));
    ASSERT_TRUE(clip.ok()) << clip.error();
    EXPECT_EQ((*clip)->name(), "reload");
    EXPECT_NEAR((*clip)->length(), 0.7, 1e-9);

    const Result<std::shared_ptr<AudioClip>> missing = loadAudioClip(soundFile("no_such.wav"));
    EXPECT_EQ(missing.error(), "cannot open WAV file " + soundFile("no_such.wav").string());
}

TEST(AudioClip, IsHandedOverOnceAndReleasedWithTheLastReference) {
    platform::FakeAudioOutput output;
    {
        AudioClip clip("tick", platform::PcmSound{8000, 1, std::vector<float>(80, 0.5f)});
        EXPECT_TRUE(output.calls().empty());
        const platform::AudioClipId id = clip.idOn(output);
        EXPECT_EQ(clip.idOn(output), id);
    }
    EXPECT_EQ(output.calls().list(),
              (std::vector<std::string>{"addClip(\"tick\")", "releaseClip(1)"}));
}

}  // namespace
}  // namespace zarvolt::engine
