/*
 * Answers a check from a record kept between runs, or runs the check and remembers its finding.
 * The record is read into m_findings at the first question, an entry counts only while its stamp
 * equals the file's, and the destructor writes the map back if a finding was added. The text is a
 * heading, one line per file and an end line with a CRC-32 of all before it, so readRecord and
 * writeRecord must change together.
 */
#include "engine/file_checks.h"

#include <libdeflate.h>

#include <charconv>
#include <fstream>
#include <random>
#include <sstream>
#include <string_view>
#include <system_error>

#include "engine/read_file.h"

namespace zarvolt::engine {
namespace {

constexpr std::string_view kHeading = "zarvolt file checks 1\n";
constexpr std::string_view kEnd = "end ";

std::uint32_t checksumOf(std::string_view text) {
    return libdeflate_crc32(0, text.data(), text.size());
}

// Takes one number and the space after it off the front of `line`: "640 480 /a" gives 640 and
// leaves "480 /a". A number that ends the line, or is followed by anything but a space, fails and
// leaves `line` as it was.
template <typename Number>
bool readNumber(std::string_view& line, Number& number) {
    const auto [end, failed] = std::from_chars(line.data(), line.data() + line.size(), number);
    if (failed != std::errc() || end == line.data() + line.size() || *end != ' ') {
        return false;
    }
    line.remove_prefix(static_cast<std::size_t>(end - line.data()) + 1);
    return true;
}

// "<size> <modified ns> <finding's two numbers> <absolute path>"
bool readLine(std::string_view line, std::string& path, FileStamp& stamp,
              FileChecks::Finding& finding) {
    if (!readNumber(line, stamp.size) || !readNumber(line, stamp.modifiedNs) ||
        !readNumber(line, finding[0]) || !readNumber(line, finding[1]) || line.empty()) {
        return false;
    }
    // The path is last and takes the whole rest of the line, so spaces in it need no escaping.
    path = line;
    return true;
}

// The shortest text that reads back as the same number.
std::string textOf(double number) {
    // The shortest form of a double needs at most 24 characters, as -2.2250738585072014e-308 does,
    // so 32 hold it.
    std::array<char, 32> text{};
    const auto [end, failed] = std::to_chars(text.data(), text.data() + text.size(), number);
    return failed == std::errc() ? std::string(text.data(), end) : "0";
}

}  // namespace

FileChecks::FileChecks(std::filesystem::path record, platform::Log& log)
    : m_record(std::move(record)), m_log(log) {}

FileChecks::~FileChecks() {
    // m_changed is set only after findings() has filled m_findings, which writeRecord relies on
    // when it dereferences it.
    if (m_changed) {
        writeRecord();
    }
}

Result<FileChecks::Finding> FileChecks::checked(const std::filesystem::path& file,
                                                const Check& check, Plausible plausible) const {
    return checked(file, stampOf(file), check, plausible);
}

Result<FileChecks::Finding> FileChecks::checked(const std::filesystem::path& file,
                                                const std::optional<FileStamp>& stamp,
                                                const Check& check, Plausible plausible) const {
    std::string path = absolutePathText(file);
    Findings& known = findings();
    const auto found = known.find(path);
    if (stamp && found != known.end() && found->second.stamp == *stamp) {
        if (plausible == nullptr || plausible(found->second.finding)) {
            return found->second.finding;
        }
        m_log.info("File checks: " + m_record.string() + " gives " + path +
                   " a finding no check makes; the file is read again");
    }
    Result<Finding> finding = check();
    // The stamp is older than the check's reading, so a file changed in between no longer matches
    // it at the next question. A path with a newline would break its line in two and make
    // readRecord refuse the whole record.
    if (finding && stamp && settled(*stamp) && path.find('\n') == std::string::npos) {
        known[std::move(path)] = {*stamp, *finding};
        m_changed = true;
    }
    return finding;
}

FileChecks::Findings& FileChecks::findings() const {
    if (!m_findings) {
        m_findings = readRecord();
        if (!m_findings) {
            m_log.info("File checks: " + m_record.string() +
                       " is damaged; the files it named are read again");
            // The empty map stands in for the damaged record, so neither the reading nor the log
            // line is repeated in this run.
            m_findings.emplace();
        }
    }
    return *m_findings;
}

// None for a damaged record; an absent one is merely empty.
std::optional<FileChecks::Findings> FileChecks::readRecord() const {
    std::error_code failed;
    // An error while looking counts as absent too.
    if (!std::filesystem::exists(m_record, failed)) {
        return Findings{};
    }
    const Result<std::string> text = readFileText(m_record);
    // The search runs from the back because a path may hold the same letters, as "/week end/a"
    // does; after the true end mark come only digits and a newline.
    const std::size_t endAt = text ? text->rfind(kEnd) : std::string::npos;
    if (!text || !text->starts_with(kHeading) || endAt == std::string::npos ||
        text->back() != '\n') {
        return std::nullopt;
    }
    const std::string_view body = std::string_view(*text).substr(0, endAt);
    // Cuts off the mark and the final newline: "end 77\n" leaves "77". The newline is known to be
    // there, so the length cannot wrap below zero.
    const std::string_view end =
        std::string_view(*text).substr(endAt + kEnd.size(), text->size() - endAt - kEnd.size() - 1);
    if (end != std::to_string(checksumOf(body))) {
        return std::nullopt;
    }
    Findings known;
    std::string_view lines = body.substr(kHeading.size());
    while (!lines.empty()) {
        const std::size_t newline = lines.find('\n');
        std::string path;
        Found found;
        // One bad line refuses the record as a whole; no part of it is kept.
        if (newline == std::string_view::npos ||
            !readLine(lines.substr(0, newline), path, found.stamp, found.finding)) {
            return std::nullopt;
        }
        known[std::move(path)] = std::move(found);
        lines.remove_prefix(newline + 1);
    }
    return known;
}

void FileChecks::writeRecord() const {
    std::ostringstream text;
    text << kHeading;
    for (const auto& [path, found] : *m_findings) {
        // A file gone or changed since its check would answer nothing again: the record keeps
        // to the files there are, whichever folders of assets the runs came from.
        if (stampOf(path) != found.stamp) {
            // A vanished file gives no stamp, which is unequal to every stored one, so it is
            // dropped here as well.
            continue;
        }
        text << found.stamp.size << ' ' << found.stamp.modifiedNs << ' ' << textOf(found.finding[0])
             << ' ' << textOf(found.finding[1]) << ' ' << path << '\n';
    }
    const std::string body = text.str();
    std::error_code failed;
    // The error is not looked at here: without the folder the stream below cannot open and `ok`
    // stays false, while a rename sets `failed` afresh.
    std::filesystem::create_directories(m_record.parent_path(), failed);
    // Written aside and renamed into place, so another run reading the record meanwhile sees the
    // old one or the new one whole.
    const std::filesystem::path aside =
        m_record.string() + ".part-" + std::to_string(std::random_device{}());
    // The inner scope closes the stream before the rename, since some systems refuse to rename an
    // open file.
    bool ok = false;
    {
        // Binary mode keeps each '\n' a single byte, so the bytes on disk are those the checksum
        // covers.
        std::ofstream out(aside, std::ios::binary | std::ios::trunc);
        out << body << kEnd << checksumOf(body) << '\n';
        // Flushing first lets a write error, such as a full disk, show in the stream's state.
        out.flush();
        ok = static_cast<bool>(out);
    }
    if (ok) {
        std::filesystem::rename(aside, m_record, failed);
    }
    if (!ok || failed) {
        std::filesystem::remove(aside, failed);
        m_log.info("File checks: cannot write " + m_record.string() +
                   "; the next start reads the files it would name again");
    }
}

Result<FileChecks::Finding> checkedOnce(const FileChecks* checks, const std::filesystem::path& file,
                                        const std::optional<FileStamp>& stamp,
                                        const FileChecks::Check& check,
                                        FileChecks::Plausible plausible) {
    if (checks == nullptr) {
        return check();
    }
    // An empty stamp passed on would bypass the record and run the check every time, so the
    // overload that stamps the file itself is called instead.
    return stamp ? checks->checked(file, stamp, check, plausible)
                 : checks->checked(file, check, plausible);
}

}  // namespace zarvolt::engine
