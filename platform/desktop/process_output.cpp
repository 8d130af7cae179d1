/*
 * Spawns a child with its standard output on a pipe, reads that to its end, then reaps the child
 * and checks how it exited.
 */
#include "platform/desktop/process_output.h"

#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <array>

extern char** environ;

namespace zarvolt::platform {

std::optional<std::string> outputOf(const std::vector<std::string>& arguments) {
    if (arguments.empty()) {
        return std::nullopt;
    }
    std::array<int, 2> pipeEnds{};
    if (pipe(pipeEnds.data()) != 0) {
        return std::nullopt;
    }
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    // The child's actions run in this order: the write end becomes standard output before both
    // original descriptors are closed.
    posix_spawn_file_actions_adddup2(&actions, pipeEnds[1], STDOUT_FILENO);
    posix_spawn_file_actions_addclose(&actions, pipeEnds[0]);
    posix_spawn_file_actions_addclose(&actions, pipeEnds[1]);
    std::vector<char*> argv;
    for (const std::string& argument : arguments) {
        argv.push_back(const_cast<char*>(argument.c_str()));
    }
    // The argument list must end in null; the other pointers borrow from `arguments`.
    argv.push_back(nullptr);
    pid_t child = 0;
    const int failed = posix_spawnp(&child, argv[0], &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    // While this copy of the write end is open, the read below would never see the end of the
    // output.
    close(pipeEnds[1]);
    std::string output;
    if (failed == 0) {
        std::array<char, 4096> buffer{};
        ssize_t got = 0;
        while ((got = read(pipeEnds[0], buffer.data(), buffer.size())) > 0) {
            output.append(buffer.data(), static_cast<std::size_t>(got));
        }
    }
    close(pipeEnds[0]);
    if (failed != 0) {
        return std::nullopt;
    }
    // Waiting comes after reading, since a child that fills the pipe blocks until someone empties
    // it.
    int status = 0;
    if (waitpid(child, &status, 0) != child || !WIFEXITED(status) || WEXITSTATUS(status) != 0) {
        return std::nullopt;
    }
    return output;
}

}  // namespace zarvolt::platform
