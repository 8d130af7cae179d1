#pragma once

#include <filesystem>
#include <string>
#include <variant>

namespace zarvolt::platform {

// The program's hold on its data folder, so two copies never write over each other's coins. The
// operating system's lock on a file in the folder goes with the process however it ends, so a
// killed holder never blocks the next start. The file holds the holder's process id, for the
// message a second start gives.
class DataFolderLock {
public:
    static constexpr const char* fileName = "zarvolt.lock";

    // The hold, or one line saying why there is none (another process holds the folder, or the
    // lock file cannot be made).
    static std::variant<DataFolderLock, std::string> acquire(const std::filesystem::path& folder);

    DataFolderLock(DataFolderLock&& other) noexcept;
    DataFolderLock& operator=(DataFolderLock&&) = delete;
    DataFolderLock(const DataFolderLock&) = delete;
    DataFolderLock& operator=(const DataFolderLock&) = delete;
    ~DataFolderLock();

private:
    explicit DataFolderLock(int descriptor) : m_descriptor(descriptor) {}

    int m_descriptor = -1;
};

}  // namespace zarvolt::platform
