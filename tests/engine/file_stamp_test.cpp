/*
 * Compares stampOf with what std::filesystem reports for the same file, and expects no stamp for a
 * folder or a missing path.
 */
#include "engine/file_stamp.h"

#include <gtest/gtest.h>

#include <chrono>

#include "tests/support/temp_dir.h"

namespace zarvolt::engine {
namespace {

// Counts from the file clock's own epoch, whichever the platform uses, so a stamp counted from
// another epoch does not match.
std::int64_t filesystemTimeNs(const std::filesystem::path& file) {
    return std::chrono::duration_cast<std::chrono::nanoseconds>(
               std::filesystem::last_write_time(file).time_since_epoch())
        .count();
}

// The caches hold stamps earlier builds took through std::filesystem: a stamp taken now must
// match them to the nanosecond, or every entry would be made again once.
TEST(FileStampTest, IsTheSizeAndTimeStdFilesystemGives) {
    test::TempDir dir;
    const std::filesystem::path file = dir / "picture.png";
    test::writeFile(file, "twelve bytes");
    const auto times = {
        std::chrono::nanoseconds(0), std::chrono::nanoseconds(123'456'789),
        -std::chrono::nanoseconds(std::chrono::hours(24 * 365 * 30) + std::chrono::nanoseconds(1))};
    for (const std::chrono::nanoseconds offset : times) {
        // The sum is cast because a platform's file clock may tick more coarsely than a
        // nanosecond. The expected time is then read back from the file, not worked out from the
        // offset, so rounding by the file system does not matter.
        std::filesystem::last_write_time(
            file, std::chrono::time_point_cast<std::filesystem::file_time_type::duration>(
                      std::filesystem::file_time_type::clock::now() + offset));
        const std::optional<FileStamp> stamp = stampOf(file);
        ASSERT_TRUE(stamp) << offset.count();
        EXPECT_EQ(stamp->size, 12u);
        EXPECT_EQ(stamp->modifiedNs, filesystemTimeNs(file)) << offset.count();
    }
}

TEST(FileStampTest, NoneForWhatIsNotAFile) {
    test::TempDir dir;
    std::filesystem::create_directories(dir / "folder.png");
    EXPECT_FALSE(stampOf(dir / "folder.png"));
    EXPECT_FALSE(stampOf(dir / "missing.png"));
    // The parent folder is missing too, which must also end in no stamp.
    EXPECT_FALSE(stampOf(dir / "missing" / "below.png"));
}

}  // namespace
}  // namespace zarvolt::engine
