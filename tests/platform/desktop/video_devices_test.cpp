/*
 * Tests hasVideoDevices on temporary folders of empty files, so the answer can rest only on the
 * names in them and no camera is needed.
 */
#include "platform/desktop/video_devices.h"

#include <gtest/gtest.h>

#include "tests/support/temp_dir.h"

namespace zarvolt::platform {
namespace {

TEST(VideoDevices, AVideoNodeIsAWebcamThereMayBe) {
    const struct {
        std::vector<std::string> nodes;
        bool expected;
    } cases[] = {
        {{}, false},
        {{"null", "media0", "dri"}, false},
        {{"null", "video0"}, true},
        {{"video12"}, true},
    };
    for (const auto& c : cases) {
        // A new folder for each case, or a video node left by one would turn a later false into
        // true.
        test::TempDir devices("zarvolt-devices");
        for (const std::string& node : c.nodes) {
            test::writeFile(devices / node, "");
        }
        EXPECT_EQ(hasVideoDevices(devices.path()), c.expected) << testing::PrintToString(c.nodes);
    }
    // A folder that cannot be read could hold one.
    EXPECT_TRUE(hasVideoDevices("/nonexistent/dev"));
}

}  // namespace
}  // namespace zarvolt::platform
