/*
 * Checks DesktopLog on real files in a temporary folder: the text of each line, what is kept of
 * earlier runs, and logging when no file can be opened.
 */
#include "platform/desktop/desktop_log.h"

#include <gtest/gtest.h>

#include "tests/support/temp_dir.h"

namespace zarvolt::platform {
namespace {

TEST(DesktopLog, WritesEachLineToItsFileAndKeepsThePreviousRun) {
    test::TempDir dir;
    // The test never makes the "data" folder, so the log has to create it.
    const std::filesystem::path file = dir / "data" / DesktopLog::fileName;
    {
        DesktopLog log(file);
        ASSERT_TRUE(log.writesFile());
        log.info("first run");
    }
    {
        DesktopLog log(file);
        log.info("second run");
    }
    DesktopLog log(file);
    log.info("CAMERA: no cameras detected.");
    log.error("negative clicked");

    EXPECT_EQ(test::readFile(file),
              "info: CAMERA: no cameras detected.\nerror: negative clicked\n");
    EXPECT_EQ(test::readFile(dir / "data" / DesktopLog::previousFileName), "info: second run\n");
}

TEST(DesktopLog, AFileThatCannotBeWrittenLeavesStderr) {
    test::TempDir dir;
    // A plain file in the folder's place blocks the path even for root, whom permission bits would
    // not stop.
    test::writeFile(dir / "blocker", "a file where the folder should be");
    DesktopLog blocked(dir / "blocker" / DesktopLog::fileName);

    EXPECT_FALSE(blocked.writesFile());
    blocked.info("still goes to stderr");
}

}  // namespace
}  // namespace zarvolt::platform
