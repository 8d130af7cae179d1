/*
 * Checks how a camera setting is turned into a kind of source plus its name or path, and how a
 * file name is recognised as a picture.
 */
#include "platform/desktop/camera_source.h"

#include <gtest/gtest.h>

namespace zarvolt::platform {
namespace {

TEST(CameraSource, ParsesEverySpecKind) {
    using Kind = CameraSource::Kind;
    const struct {
        const char* text;
        CameraSource expected;
    } cases[] = {
        {"", {Kind::Webcam, ""}},          {"HD Webcam C270", {Kind::Webcam, "HD Webcam C270"}},
        {"none", {Kind::None, ""}},        {"builtin", {Kind::Builtin, ""}},
        {"test", {Kind::TestPattern, ""}}, {"file:/tmp/a b.png", {Kind::File, "/tmp/a b.png"}},
        {"file:", {Kind::File, ""}},
    };
    // Fixed words select their kind, a "file:" prefix is cut off and the rest kept as it is,
    // spaces included, and other text such as "HD Webcam C270" names a webcam.
    for (const auto& c : cases) {
        EXPECT_EQ(parseCameraSource(c.text), c.expected) << c.text;
    }
}

// Letter case is ignored, and "png" without a dot is a name, not an ending.
TEST(CameraSource, TellsPicturesFromVideosByTheirEnding) {
    EXPECT_TRUE(isPictureFile("/x/room.PNG"));
    EXPECT_TRUE(isPictureFile("shot.jpeg"));
    EXPECT_FALSE(isPictureFile("clip.avi"));
    EXPECT_FALSE(isPictureFile("png"));
}

}  // namespace
}  // namespace zarvolt::platform
