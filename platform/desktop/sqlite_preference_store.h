#pragma once

#include <cstdint>
#include <filesystem>
#include <memory>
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
// file's only writer, so the copy stays exact. A file that cannot be used (not a database,
// corrupt, unreadable, of another layout) is moved aside under a timestamped name, never deleted,
// and a fresh file takes its place, with one error line. If no file can be used at all, values
// live in memory for the run. A write the file refuses is
// logged and kept in memory for the run.
class SqlitePreferenceStore : public PreferenceStore {
public:
    static constexpr const char* fileName = "preferences.db";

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
    const std::filesystem::path& file() const { return m_file; }

private:
    using Value = PreferenceValues::Value;
    class Database;

    SqlitePreferenceStore(std::filesystem::path file, Log& log, std::unique_ptr<Database> db,
                          PreferenceValues values);

    void write(std::string_view key, Value value);
    void reportWrite(bool ok, std::string_view operation, std::string_view key);

    std::filesystem::path m_file;
    Log& m_log;
    std::unique_ptr<Database> m_db;
    PreferenceValues m_values;
    bool m_lastWriteFailed = false;
};

}  // namespace zarvolt::platform
