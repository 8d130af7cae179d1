#include "platform/desktop/data_folder_lock.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <utility>

namespace zarvolt::platform {
namespace {

// The process id the holder wrote, or nothing when it wrote none (a holder that is not us).
std::string holderOf(int descriptor) {
    char text[24] = {};
    const ssize_t read = pread(descriptor, text, sizeof text - 1, 0);
    std::string pid(text, static_cast<std::size_t>(std::max<ssize_t>(read, 0)));
    // When every character is a digit the search gives npos, and min keeps the whole text;
    // "1234\n" becomes "1234".
    pid.resize(std::min(pid.size(), pid.find_first_not_of("0123456789")));
    return pid;
}

}  // namespace

std::variant<DataFolderLock, std::string> DataFolderLock::acquire(
    const std::filesystem::path& folder) {
    const std::filesystem::path file = folder / fileName;
    const int descriptor = open(file.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0644);
    if (descriptor < 0) {
        return "cannot lock the data folder " + folder.string() + ": " + file.string() + ": " +
               std::strerror(errno);
    }
    if (flock(descriptor, LOCK_EX | LOCK_NB) != 0) {
        const int error = errno;
        const std::string holder = holderOf(descriptor);
        close(descriptor);
        if (error != EWOULDBLOCK) {
            return "cannot lock the data folder " + folder.string() + ": " + std::strerror(error);
        }
        return "the data folder " + folder.string() + " is in use by another run" +
               (holder.empty() ? "" : " (process " + holder + ")") +
               "; close it first, or name another folder with --data-dir";
    }
    // Without the id the hold stands all the same; only a second start's message is poorer.
    // Written over the last holder's, not into an emptied file: the id ends at its newline, and
    // a file cut to nothing and written again has ext4 write it out as it closes, which the next
    // start's cut then waits for (milliseconds on a busy disk).
    const std::string pid = std::to_string(getpid()) + "\n";
    const bool noted =
        pwrite(descriptor, pid.data(), pid.size(), 0) == static_cast<ssize_t>(pid.size());
    static_cast<void>(noted);
    return DataFolderLock(descriptor);
}

// The moved-from object is left with -1, so its destructor does not close the descriptor and drop
// the lock.
DataFolderLock::DataFolderLock(DataFolderLock&& other) noexcept
    : m_descriptor(std::exchange(other.m_descriptor, -1)) {}

DataFolderLock::~DataFolderLock() {
    if (m_descriptor >= 0) {
        close(m_descriptor);
    }
}

}  // namespace zarvolt::platform
