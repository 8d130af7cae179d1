#include "platform/desktop/stderr_silencer.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdio>

namespace zarvolt::platform {
namespace {

TEST(StderrSilencer, HidesWhatIsWrittenWhileItLivesAndGivesStderrBack) {
    testing::internal::CaptureStderr();
    {
        StderrSilencer quiet;
        std::fputs("ALSA lib pcm.c: Unknown PCM default\n", stderr);
        // Libraries write to the descriptor as well as through the C stream.
        ASSERT_EQ(write(STDERR_FILENO, "cannot find card '0'\n", 21), 21);
    }
    std::fputs("info: Audio: no audio device, sound is silent\n", stderr);
    EXPECT_EQ(testing::internal::GetCapturedStderr(),
              "info: Audio: no audio device, sound is silent\n");
}

}  // namespace
}  // namespace zarvolt::platform
