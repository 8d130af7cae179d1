/*
 * Checks that a data folder has one holder at a time and that a refusal explains itself. Acquiring
 * gives either a lock, held for as long as the object lives, or a line of text naming the folder
 * and the holder's process. One test holds the lock twice within a process, another kills a
 * holding child process, and the last asks for a folder that does not exist.
 */
#include "platform/desktop/data_folder_lock.h"

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <string>

#include "tests/support/temp_dir.h"

namespace zarvolt::platform {
namespace {

bool holds(const std::variant<DataFolderLock, std::string>& lock) {
    return std::holds_alternative<DataFolderLock>(lock);
}

TEST(DataFolderLock, ASecondHoldIsRefusedWithOneLineUntilTheFirstGoes) {
    test::TempDir folder;
    // A holder before us with a longer id: ours is written over it, and names the holder alone.
    test::writeFile(folder / DataFolderLock::fileName, "123456789012\n");
    // The optional lets the test end this hold early, with reset().
    std::optional first(DataFolderLock::acquire(folder.path()));
    ASSERT_TRUE(holds(*first));

    const auto second = DataFolderLock::acquire(folder.path());
    ASSERT_FALSE(holds(second));
    const std::string& line = std::get<std::string>(second);
    EXPECT_NE(line.find(folder.path().string() + " is in use by another run (process " +
                        std::to_string(getpid()) + ")"),
              std::string::npos)
        << line;
    EXPECT_EQ(line.find('\n'), std::string::npos);

    first.reset();
    EXPECT_TRUE(holds(DataFolderLock::acquire(folder.path())));
}

// The lock is the operating system's: a holder killed without a chance to clean up leaves a lock
// file behind but no hold.
TEST(DataFolderLock, AHolderKilledWithSigkillNeverBlocksTheNextStart) {
    test::TempDir folder;
    // The child reports through this pipe once it has tried the lock, so the parent does not ask
    // too soon.
    int ready[2];
    ASSERT_EQ(pipe(ready), 0);
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        const auto lock = DataFolderLock::acquire(folder.path());
        const char held = holds(lock) ? 'y' : 'n';
        static_cast<void>(write(ready[1], &held, 1));
        // Sleeping here keeps the lock object alive until the kill, so its destructor does not
        // run.
        pause();
        _exit(0);
    }
    char held = 0;
    ASSERT_EQ(read(ready[0], &held, 1), 1);
    ASSERT_EQ(held, 'y');
    const auto whileHeld = DataFolderLock::acquire(folder.path());
    ASSERT_FALSE(holds(whileHeld));
    EXPECT_NE(std::get<std::string>(whileHeld).find("(process " + std::to_string(child) + ")"),
              std::string::npos);

    kill(child, SIGKILL);
    // Waiting for the child's end makes sure the system has closed its files before the lock is
    // asked for again.
    waitpid(child, nullptr, 0);
    close(ready[0]);
    close(ready[1]);
    EXPECT_TRUE(std::filesystem::exists(folder / DataFolderLock::fileName));
    EXPECT_TRUE(holds(DataFolderLock::acquire(folder.path())));
}

TEST(DataFolderLock, AFolderWhereNoLockFileCanBeMadeIsNamed) {
    test::TempDir folder;
    // Nothing creates this subfolder, so the lock file has nowhere to go.
    const auto lock = DataFolderLock::acquire(folder / "missing");
    ASSERT_FALSE(holds(lock));
    EXPECT_NE(std::get<std::string>(lock).find("cannot lock the data folder " +
                                               (folder / "missing").string()),
              std::string::npos);
}

}  // namespace
}  // namespace zarvolt::platform
