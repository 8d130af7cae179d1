#pragma once

#include <array>
#include <filesystem>
#include <functional>
#include <map>
#include <optional>
#include <string>

#include "engine/file_stamp.h"
#include "engine/result.h"
#include "platform/log.h"

namespace zarvolt::engine {

// What loading found by reading a file whole to check it (a picture's size, a sound's length),
// remembered in the user's cache folder with the file's size and modification time: a later start
// with the file unchanged takes the finding instead of reading the file again, which for a scene
// naming a hundred pictures and sounds is a hundred files read for nothing at every start.
// The record is one small file, read at the first question and written again, aside and renamed,
// when the run that changed it ends, without the files gone or changed since; a damaged one costs
// one log line and is made anew.
// For the loading thread only.
class FileChecks {
public:
    FileChecks(std::filesystem::path record, platform::Log& log);
    ~FileChecks();
    FileChecks(const FileChecks&) = delete;
    FileChecks& operator=(const FileChecks&) = delete;

    // A picture's width and height, a sound's length and 0.
    using Finding = std::array<double, 2>;
    using Check = std::function<Result<Finding>()>;
    // Whether `check` could have found this: a record another build wrote, or one written over
    // with its checksum made right, may hold a finding loading would never accept from a check.
    using Plausible = bool (*)(const Finding&);

    // What `check`, which reads `file` whole, finds; or what it found for an earlier start, when
    // the file is still as `stamp` has it now and the finding `plausible` (when given). A failed
    // check is not remembered, nor one of a file changed too lately for its stamp to show the
    // next change.
    Result<Finding> checked(const std::filesystem::path& file,
                            const std::optional<FileStamp>& stamp, const Check& check,
                            Plausible plausible = nullptr) const;
    // The same for the file as it is when asked.
    Result<Finding> checked(const std::filesystem::path& file, const Check& check,
                            Plausible plausible = nullptr) const;

    const std::filesystem::path& record() const { return m_record; }

private:
    struct Found {
        FileStamp stamp;
        Finding finding{};
    };
    using Findings = std::map<std::string, Found, std::less<>>;

    Findings& findings() const;
    std::optional<Findings> readRecord() const;
    void writeRecord() const;

    std::filesystem::path m_record;
    platform::Log& m_log;
    mutable std::optional<Findings> m_findings;
    mutable bool m_changed = false;
};

// Through `checks` when there are any, else by `check` every time. `stamp` is the file as the
// caller has just looked at it; without one, `checks` look at it themselves.
Result<FileChecks::Finding> checkedOnce(const FileChecks* checks, const std::filesystem::path& file,
                                        const std::optional<FileStamp>& stamp,
                                        const FileChecks::Check& check,
                                        FileChecks::Plausible plausible);

}  // namespace zarvolt::engine
