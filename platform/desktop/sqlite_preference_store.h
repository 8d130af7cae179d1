#pragma once

#include <cstdint>
#include <filesystem>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>

#include "platform/log.h"
#include "platform/preference_store.h"
#include "platform/preference_values.h"

struct sqlite3;
struct sqlite3_stmt;

namespace zarvolt::platform {

// The preference store in an SQLite file. Every write is its own transaction, committed in WAL
// mode before the call returns, so a killed process never loses a value it was told was written.
// With synchronous=NORMAL a power cut may drop the last commits but never corrupts the file;
// a full sync on every coin would cost milliseconds a write.
//
// All values are read into memory at open and reads are served from there; the store is the
// file's only writer (the program holds its data folder alone), so the copy stays exact.
//
// The file carries our mark (its application id and format version). A file that cannot be used
// (not a database, corrupt, unreadable, another program's, of another layout, of a newer format)
// is moved aside exactly as it was under a timestamped name, never deleted or altered, and a
// fresh file takes its place, with one error line. If no file can be used at all, values live in
// memory for the run.
//
// Nothing stored is replaced unseen: an entry no type can read, and an entry read as another type
// than it holds (a "coin" that holds a string), reads as the caller's default, and is first copied
// with the time and the reason into the file's table `unreadable_preferences`, with one line
// saying so. A write the file refuses (a full disk) is kept in memory and stored, newest value
// first, with the next write that succeeds; one error line for each run of failures.
class SqlitePreferenceStore : public PreferenceStore {
public:
    static constexpr const char* fileName = "preferences.db";
    static constexpr const char* asideTable = "unreadable_preferences";
    // The file's mark: the application id ("ZRVL") and the layout's version.
    static constexpr std::int32_t applicationId = 0x5A52564C;
    static constexpr std::int32_t formatVersion = 1;

    // Never fails; see above for what it does with a file it cannot use.
    static std::unique_ptr<SqlitePreferenceStore> open(const std::filesystem::path& file, Log& log);
    ~SqlitePreferenceStore() override;

    SqlitePreferenceStore(const SqlitePreferenceStore&) = delete;
    SqlitePreferenceStore& operator=(const SqlitePreferenceStore&) = delete;

    std::int32_t getInt(std::string_view key, std::int32_t defaultValue) const override;
    float getFloat(std::string_view key, float defaultValue) const override;
    std::string getString(std::string_view key, std::string_view defaultValue) const override;
    void setInt(std::string_view key, std::int32_t value) override;
    void setFloat(std::string_view key, float value) override;
    void setString(std::string_view key, std::string_view value) override;
    bool hasKey(std::string_view key) const override;
    void deleteKey(std::string_view key) override;
    void deleteAll() override;

    // False when the values live in memory only, for this run.
    bool isPersistent() const { return m_db != nullptr; }
    // Changes the file refused so far, waiting for the next write that succeeds.
    std::size_t unsavedChanges() const { return m_pending.size() + (m_pendingClear ? 1 : 0); }
    const std::filesystem::path& file() const { return m_file; }

private:
    using Value = PreferenceValues::Value;
    class Database;
    // Keys whose stored row is to be kept aside before anything replaces it, with the reason.
    using Unreadable = std::map<std::string, std::string, std::less<>>;

    SqlitePreferenceStore(std::filesystem::path file, Log& log, std::unique_ptr<Database> db,
                          PreferenceValues values);

    template <typename T>
    T read(std::string_view key, T defaultValue) const;
    void keepAsideUnreadable(Unreadable found);
    void write(std::string_view key, std::optional<Value> value);
    void flush();

    std::filesystem::path m_file;
    Log& m_log;
    std::unique_ptr<Database> m_db;
    PreferenceValues m_values;
    // What must be kept aside and could not be yet; retried inside the write that would replace it.
    mutable Unreadable m_unkept;
    mutable std::set<std::string, std::less<>> m_reportedMismatches;
    // Keys whose rows no type can read: absent from the values, yet still rows of the file.
    std::set<std::string, std::less<>> m_unreadableRows;
    // Changes not yet in the file, newest value a key; none for a deleted key.
    std::map<std::string, std::optional<Value>, std::less<>> m_pending;
    bool m_pendingClear = false;
    bool m_failing = false;
};

}  // namespace zarvolt::platform
