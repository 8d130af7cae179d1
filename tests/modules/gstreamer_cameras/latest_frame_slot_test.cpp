/*
 * Checks a one-picture hand-over between a capture thread and a main thread. Publishing runs a
 * callback that fills a buffer and reports success; taking exchanges the newest picture with the
 * caller's own. Pictures that carry their number in each pixel let the tests tell which one
 * arrived and whether it is intact. The tests cover taking once, failed publications, reuse of
 * buffers, and two threads racing.
 */
#include "modules/gstreamer_cameras/latest_frame_slot.h"

#include <gtest/gtest.h>

#include <atomic>
#include <cstdint>
#include <cstring>
#include <thread>
#include <vector>

namespace zarvolt::platform {
namespace {

// Every pixel holds the picture's number, and its width depends on it too, so a picture mixed
// from two publications shows.
PixelImage pictureNumbered(std::uint32_t number) {
    // Widths run from 64 to 70: number 3 gives 67 and number 7 gives 64 again, so neighbouring
    // numbers differ in size.
    PixelImage picture{64 + static_cast<int>(number % 7), 48, {}};
    picture.rgba.resize(picture.byteSize());
    for (std::size_t at = 0; at < picture.rgba.size(); at += 4) {
        std::memcpy(&picture.rgba[at], &number, 4);
    }
    return picture;
}

std::uint32_t numberOf(const PixelImage& picture) {
    std::uint32_t number = 0;
    std::memcpy(&number, picture.rgba.data(), 4);
    return number;
}

bool isWhole(const PixelImage& picture) {
    // The first pixel names the picture that should be here; a size or any later pixel from
    // another one breaks the match.
    const PixelImage expected = pictureNumbered(numberOf(picture));
    return picture.width == expected.width && picture.height == expected.height &&
           picture.rgba == expected.rgba;
}

TEST(LatestFrameSlot, GivesEachPictureOnceAndNothingWhenEmpty) {
    LatestFrameSlot slot;
    PixelImage current;
    EXPECT_FALSE(slot.takeInto(current));

    const auto publish = [&](std::uint32_t number, bool succeeds) {
        slot.publish([&](PixelImage& into) {
            into = pictureNumbered(number);
            return succeeds;
        });
    };
    publish(3, true);
    ASSERT_TRUE(slot.takeInto(current));
    EXPECT_EQ(numberOf(current), 3u);
    EXPECT_FALSE(slot.takeInto(current));
    EXPECT_EQ(numberOf(current), 3u);

    // The failed 5 takes the untaken 4 with it: the slot ends up empty instead of falling back to
    // 4.
    publish(4, true);
    publish(5, false);
    EXPECT_FALSE(slot.takeInto(current)) << "a picture that failed to arrive is not given";
    EXPECT_EQ(numberOf(current), 3u);
}

// After the first pictures the two buffers only change hands, so nothing is allocated.
TEST(LatestFrameSlot, TheCaptureThreadFillsTheBufferTheMainThreadGaveBack) {
    LatestFrameSlot slot;
    PixelImage current;
    std::vector<const std::uint8_t*> filled;
    for (int picture = 0; picture < 4; ++picture) {
        slot.publish([&](PixelImage& into) {
            into.width = into.height = 8;
            into.rgba.resize(into.byteSize());
            filled.push_back(into.rgba.data());
            return true;
        });
        ASSERT_TRUE(slot.takeInto(current));
    }
    EXPECT_EQ(filled[2], filled[0]);
    EXPECT_EQ(filled[3], filled[1]);
}

TEST(LatestFrameSlot, MainThreadSeesOnlyWholePicturesNewestLast) {
    constexpr std::uint32_t pictures = 3000;
    LatestFrameSlot slot;
    std::atomic<bool> done = false;
    std::thread capture([&] {
        for (std::uint32_t number = 1; number <= pictures; ++number) {
            slot.publish([number](PixelImage& into) {
                into = pictureNumbered(number);
                return true;
            });
        }
        done = true;
    });

    PixelImage current;
    std::uint32_t last = 0;
    int broken = 0;
    auto check = [&] {
        // Numbers may be skipped when capture is faster, so only a repeat or a step back counts as
        // broken.
        broken += !isWhole(current) || numberOf(current) <= last;
        last = numberOf(current);
    };
    while (!done) {
        if (slot.takeInto(current)) {
            check();
        }
    }
    capture.join();
    // The last picture may be published after the loop's final take, so one more take follows the
    // join.
    if (slot.takeInto(current)) {
        check();
    }
    EXPECT_EQ(broken, 0);
    EXPECT_EQ(last, pictures);
}

}  // namespace
}  // namespace zarvolt::platform
