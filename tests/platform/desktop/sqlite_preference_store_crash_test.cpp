#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <chrono>
#include <cstdio>
#include <random>
#include <string>
#include <thread>

#include "platform/desktop/sqlite_preference_store.h"
#include "platform/fake/fake_log.h"
#include "tests/support/temp_dir.h"

extern char** environ;

namespace zarvolt::platform {
namespace {

// Runs the coin writer on `file`, kills it with SIGKILL `delay` after its first write, and gives
// the last value it printed (each printed only after its write returned), or nothing if it printed
// none.
std::optional<std::int32_t> runAndKill(const std::filesystem::path& file,
                                       std::chrono::microseconds delay) {
    int out[2];
    if (pipe(out) != 0) {
        ADD_FAILURE() << "no pipe";
        return std::nullopt;
    }
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, out[1], STDOUT_FILENO);
    posix_spawn_file_actions_addclose(&actions, out[0]);
    std::string program = ZARVOLT_COIN_WRITER;
    std::string path = file.string();
    char* argv[] = {program.data(), path.data(), nullptr};
    pid_t child = 0;
    const int spawned = posix_spawn(&child, program.c_str(), &actions, nullptr, argv, environ);
    posix_spawn_file_actions_destroy(&actions);
    close(out[1]);
    if (spawned != 0) {
        close(out[0]);
        ADD_FAILURE() << "cannot start " << program;
        return std::nullopt;
    }

    // The delay runs from the first reported write, so a slow start (a sanitizer build) cannot
    // eat it up.
    std::string printed;
    char buffer[4096];
    const auto readSome = [&] {
        const ssize_t n = read(out[0], buffer, sizeof buffer);
        printed.append(buffer, static_cast<std::size_t>(std::max<ssize_t>(n, 0)));
        return n > 0;
    };
    while (printed.find('\n') == std::string::npos && readSome()) {
    }
    std::this_thread::sleep_for(delay);
    kill(child, SIGKILL);
    int status = 0;
    waitpid(child, &status, 0);
    while (readSome()) {
    }
    close(out[0]);
    const std::size_t end = printed.rfind('\n');
    if (end == std::string::npos) {
        return std::nullopt;
    }
    const std::size_t start = printed.rfind('\n', end - 1);
    return std::stoi(printed.substr(start == std::string::npos ? 0 : start + 1));
}

// A writer killed at a random moment, 100 times over one store file: every reopen must be clean
// and hold the last value the writer reported as written, or the one it was writing.
TEST(SqlitePreferenceStoreCrash, KilledWritersNeverLoseOrCorruptACommittedValue) {
    constexpr int rounds = 100;
    test::TempDir dir;
    const std::filesystem::path file = dir / SqlitePreferenceStore::fileName;
    const unsigned seed = std::random_device{}();
    std::mt19937 random(seed);
    std::uniform_int_distribution<int> delayMicroseconds(0, 10000);

    int losses = 0;
    int corruptions = 0;
    std::int32_t committed = 0;
    for (int round = 0; round < rounds; ++round) {
        const std::optional<std::int32_t> printed =
            runAndKill(file, std::chrono::microseconds(delayMicroseconds(random)));
        if (printed) {
            committed = *printed;
        }
        FakeLog log;
        const auto store = SqlitePreferenceStore::open(file, log);
        const std::int32_t stored = store->getInt("coin", 0);
        if (!log.lines().empty() || !store->isPersistent() || stored > committed + 1) {
            ++corruptions;
            ADD_FAILURE() << "round " << round << ": stored " << stored << " after " << committed
                          << ", log " << (log.lines().empty() ? "" : log.lines()[0].text);
        } else if (stored < committed) {
            ++losses;
            ADD_FAILURE() << "round " << round << ": stored " << stored << " but " << committed
                          << " was written";
        }
        committed = std::max(committed, stored);
    }

    std::printf(
        "preference store crash test (seed %u): %d rounds, %d values written, %d losses, %d "
        "corruptions\n",
        seed, rounds, committed, losses, corruptions);
    RecordProperty("rounds", rounds);
    RecordProperty("losses", losses);
    RecordProperty("corruptions", corruptions);
    EXPECT_GT(committed, rounds) << "the writer hardly wrote; the test proves little";
}

}  // namespace
}  // namespace zarvolt::platform
