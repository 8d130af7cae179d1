/*
 * Tests StillPictureFeed with a lambda as the reader, so no picture file is needed: an image comes
 * out through takePicture, an error text through failure.
 */
#include "platform/desktop/still_picture_feed.h"

#include <gtest/gtest.h>

namespace zarvolt::platform {
namespace {

TEST(StillPictureFeed, HandsOverThePictureReadOnceAtTheFirstTake) {
    int reads = 0;
    StillPictureFeed feed("room.png", [&](const std::filesystem::path& file, std::string&) {
        ++reads;
        EXPECT_EQ(file, "room.png");
        return std::optional<PixelImage>(PixelImage{2, 1, {1, 2, 3, 255, 4, 5, 6, 255}});
    });
    // Starts with another size and other bytes, so the checks show that both are replaced.
    PixelImage current{1, 1, {9, 9, 9, 9}};
    ASSERT_TRUE(feed.takePicture(0, current));
    EXPECT_EQ(current.width, 2);
    EXPECT_EQ(current.rgba, (std::vector<std::uint8_t>{1, 2, 3, 255, 4, 5, 6, 255}));
    // False here means nothing new, not an error: the picture taken before stays in place and
    // failure() stays empty.
    EXPECT_FALSE(feed.takePicture(1, current));
    EXPECT_EQ(current.width, 2);
    EXPECT_EQ(reads, 1);
    EXPECT_EQ(feed.failure(), std::nullopt);
}

TEST(StillPictureFeed, APictureThatCannotBeReadIsTheFeedsFailure) {
    StillPictureFeed feed("room.png", [](const std::filesystem::path&, std::string& error) {
        error = "room.png: not a PNG file";
        // The empty optional marks the read as failed; the text put in error is what failure()
        // then gives.
        return std::optional<PixelImage>();
    });
    PixelImage current;
    EXPECT_FALSE(feed.takePicture(0, current));
    EXPECT_EQ(feed.failure(), std::optional<std::string>("room.png: not a PNG file"));
    EXPECT_TRUE(current.empty());
}

}  // namespace
}  // namespace zarvolt::platform
