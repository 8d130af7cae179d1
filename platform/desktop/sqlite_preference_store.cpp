#include "platform/desktop/sqlite_preference_store.h"

#include <sqlite3.h>

#include <algorithm>
#include <cmath>
#include <ctime>
#include <limits>
#include <optional>
#include <system_error>
#include <utility>

namespace zarvolt::platform {

namespace {

// The stored type of a value; a key read as another type gives the caller's default.
enum class ValueType : int { Int = 0, Float = 1, String = 2 };

std::string shown(const std::filesystem::path& path) {
    return path.string();
}

struct Failure {
    int code = SQLITE_ERROR;
    std::string message;
};

// SQLite's integrity reports span lines; a log entry is one line.
std::string oneLine(std::string text) {
    std::replace(text.begin(), text.end(), '\n', ' ');
    return text;
}

bool isInUse(const Failure& failure) {
    const int primary = failure.code & 0xff;
    return primary == SQLITE_BUSY || primary == SQLITE_LOCKED;
}

std::string timestamp() {
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    char text[32];
    std::strftime(text, sizeof text, "%Y%m%d-%H%M%S", &local);
    return text;
}

std::filesystem::path withSuffix(const std::filesystem::path& path, std::string_view suffix) {
    return std::filesystem::path(path.string() + std::string(suffix));
}

bool isPresent(const std::filesystem::path& path) {
    std::error_code ignored;
    return std::filesystem::symlink_status(path, ignored).type() !=
               std::filesystem::file_type::not_found &&
           !ignored;
}

// Moves the file and its write-ahead log aside. The log must go too: left behind, SQLite would
// replay the old pages into the fresh file.
std::optional<std::filesystem::path> moveAside(const std::filesystem::path& file,
                                               std::string& error) {
    const std::filesystem::path base = withSuffix(file, ".broken-" + timestamp());
    std::filesystem::path aside = base;
    for (int n = 2; isPresent(aside) || isPresent(withSuffix(aside, "-wal")); ++n) {
        aside = withSuffix(base, "-" + std::to_string(n));
    }
    for (const char* companion : {"", "-wal", "-shm"}) {
        const std::filesystem::path from = withSuffix(file, companion);
        if (!isPresent(from)) {
            continue;
        }
        std::error_code ec;
        std::filesystem::rename(from, withSuffix(aside, companion), ec);
        if (ec) {
            error = "cannot move " + shown(from) + ": " + ec.message();
            return std::nullopt;
        }
    }
    return aside;
}

}  // namespace

class SqlitePreferenceStore::Database {
public:
    using Values = PreferenceValues;
    struct Opened {
        std::unique_ptr<Database> db;
        Values values;
        int skippedRows = 0;
    };

    static std::variant<Opened, Failure> open(const std::filesystem::path& file);

    ~Database() {
        for (sqlite3_stmt* statement : {m_put, m_erase, m_eraseAll}) {
            sqlite3_finalize(statement);
        }
        sqlite3_close(m_db);
    }

    bool put(std::string_view key, const Value& value) {
        bindKey(m_put, key);
        sqlite3_bind_int(m_put, 2, static_cast<int>(value.index()));
        if (const auto* number = std::get_if<std::int32_t>(&value)) {
            sqlite3_bind_int(m_put, 3, *number);
        } else if (const auto* real = std::get_if<float>(&value)) {
            // SQLite keeps NaN as NULL; a NULL float row reads back as NaN.
            if (std::isnan(*real)) {
                sqlite3_bind_null(m_put, 3);
            } else {
                sqlite3_bind_double(m_put, 3, *real);
            }
        } else {
            const std::string& text = std::get<std::string>(value);
            sqlite3_bind_text(m_put, 3, text.data(), static_cast<int>(text.size()), SQLITE_STATIC);
        }
        return run(m_put);
    }

    bool erase(std::string_view key) {
        bindKey(m_erase, key);
        return run(m_erase);
    }

    bool eraseAll() { return run(m_eraseAll); }

    std::string lastError() const { return sqlite3_errmsg(m_db); }

private:
    explicit Database(sqlite3* db) : m_db(db) {}

    Failure failure() const { return {sqlite3_extended_errcode(m_db), sqlite3_errmsg(m_db)}; }

    std::optional<Failure> prepare(const char* sql, sqlite3_stmt*& statement) {
        if (sqlite3_prepare_v2(m_db, sql, -1, &statement, nullptr) != SQLITE_OK) {
            return failure();
        }
        return std::nullopt;
    }

    // Runs a statement that needs no arguments, whatever rows it gives.
    std::optional<Failure> execute(const char* sql) {
        sqlite3_stmt* statement = nullptr;
        if (auto failed = prepare(sql, statement)) {
            return failed;
        }
        int rc = SQLITE_ROW;
        while (rc == SQLITE_ROW) {
            rc = sqlite3_step(statement);
        }
        sqlite3_finalize(statement);
        return rc == SQLITE_DONE ? std::nullopt : std::optional(failure());
    }

    std::optional<Failure> checkIntegrity();
    std::optional<Failure> load(Values& values, int& skippedRows);
    static std::optional<Value> rowValue(sqlite3_stmt* statement);
    static std::string columnText(sqlite3_stmt* statement, int column);

    static void bindKey(sqlite3_stmt* statement, std::string_view key) {
        sqlite3_bind_text(statement, 1, key.data(), static_cast<int>(key.size()), SQLITE_STATIC);
    }

    bool run(sqlite3_stmt* statement) {
        const int rc = sqlite3_step(statement);
        sqlite3_reset(statement);
        sqlite3_clear_bindings(statement);
        return rc == SQLITE_DONE;
    }

    sqlite3* m_db = nullptr;
    sqlite3_stmt* m_put = nullptr;
    sqlite3_stmt* m_erase = nullptr;
    sqlite3_stmt* m_eraseAll = nullptr;
};

std::variant<SqlitePreferenceStore::Database::Opened, Failure>
SqlitePreferenceStore::Database::open(const std::filesystem::path& file) {
    sqlite3* raw = nullptr;
    const int rc =
        sqlite3_open_v2(file.c_str(), &raw, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
    // SQLite hands out a connection even when the open fails; it must be closed all the same.
    std::unique_ptr<Database> db(new Database(raw));
    if (rc != SQLITE_OK) {
        return raw ? db->failure() : Failure{rc, sqlite3_errstr(rc)};
    }
    sqlite3_extended_result_codes(raw, 1);
    sqlite3_busy_timeout(raw, 2000);

    // Everything is checked before the first write, so a file that turns out to be someone
    // else's is moved aside exactly as it was.
    Opened opened;
    std::optional<Failure> failed = db->checkIntegrity();
    if (!failed) {
        failed = db->execute(
            "CREATE TABLE IF NOT EXISTS preferences "
            "(key TEXT PRIMARY KEY NOT NULL, type INTEGER NOT NULL, value) WITHOUT ROWID");
    }
    const std::pair<const char*, sqlite3_stmt**> statements[] = {
        {"INSERT OR REPLACE INTO preferences (key, type, value) VALUES (?1, ?2, ?3)", &db->m_put},
        {"DELETE FROM preferences WHERE key = ?1", &db->m_erase},
        {"DELETE FROM preferences", &db->m_eraseAll},
    };
    for (const auto& [sql, statement] : statements) {
        if (!failed) {
            failed = db->prepare(sql, *statement);
        }
    }
    if (!failed) {
        failed = db->load(opened.values, opened.skippedRows);
    }
    for (const char* setting : {"PRAGMA journal_mode=WAL", "PRAGMA synchronous=NORMAL"}) {
        if (!failed) {
            failed = db->execute(setting);
        }
    }
    if (failed) {
        return *failed;
    }
    opened.db = std::move(db);
    return opened;
}

std::optional<Failure> SqlitePreferenceStore::Database::checkIntegrity() {
    sqlite3_stmt* statement = nullptr;
    if (auto failed = prepare("PRAGMA quick_check(1)", statement)) {
        return failed;
    }
    std::optional<Failure> result;
    if (sqlite3_step(statement) != SQLITE_ROW) {
        result = failure();
    } else if (const auto* verdict = sqlite3_column_text(statement, 0);
               !verdict || std::string_view(reinterpret_cast<const char*>(verdict)) != "ok") {
        result = Failure{SQLITE_CORRUPT,
                         "integrity check failed: " +
                             std::string(verdict ? reinterpret_cast<const char*>(verdict) : "")};
    }
    sqlite3_finalize(statement);
    return result;
}

std::optional<Failure> SqlitePreferenceStore::Database::load(Values& values, int& skippedRows) {
    sqlite3_stmt* statement = nullptr;
    if (auto failed = prepare("SELECT key, type, value FROM preferences", statement)) {
        return failed;
    }
    int rc = SQLITE_ROW;
    while ((rc = sqlite3_step(statement)) == SQLITE_ROW) {
        if (std::optional<Value> value = rowValue(statement)) {
            values.set(columnText(statement, 0), std::move(*value));
        } else {
            ++skippedRows;
        }
    }
    sqlite3_finalize(statement);
    return rc == SQLITE_DONE ? std::nullopt : std::optional(failure());
}

// The value of a row, or nothing for a row whose value does not match its type (a file that
// someone edited by hand).
std::optional<PreferenceValues::Value> SqlitePreferenceStore::Database::rowValue(
    sqlite3_stmt* statement) {
    const int storage = sqlite3_column_type(statement, 2);
    switch (static_cast<ValueType>(sqlite3_column_int(statement, 1))) {
        case ValueType::Int: {
            const sqlite3_int64 number = sqlite3_column_int64(statement, 2);
            if (storage == SQLITE_INTEGER && number >= std::numeric_limits<std::int32_t>::min() &&
                number <= std::numeric_limits<std::int32_t>::max()) {
                return static_cast<std::int32_t>(number);
            }
            return std::nullopt;
        }
        case ValueType::Float:
            if (storage == SQLITE_NULL) {
                return std::numeric_limits<float>::quiet_NaN();
            }
            if (storage == SQLITE_FLOAT || storage == SQLITE_INTEGER) {
                return static_cast<float>(sqlite3_column_double(statement, 2));
            }
            return std::nullopt;
        case ValueType::String:
            if (storage == SQLITE_TEXT) {
                return columnText(statement, 2);
            }
            return std::nullopt;
    }
    return std::nullopt;
}

std::string SqlitePreferenceStore::Database::columnText(sqlite3_stmt* statement, int column) {
    const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(statement, column));
    return text ? std::string(text,
                              static_cast<std::size_t>(sqlite3_column_bytes(statement, column)))
                : std::string();
}

std::unique_ptr<SqlitePreferenceStore> SqlitePreferenceStore::open(
    const std::filesystem::path& file, Log& log) {
    const auto make = [&](std::unique_ptr<Database> db, Database::Values values) {
        return std::unique_ptr<SqlitePreferenceStore>(
            new SqlitePreferenceStore(file, log, std::move(db), std::move(values)));
    };
    const auto opened = [&](std::variant<Database::Opened, Failure>& result) {
        auto& store = std::get<Database::Opened>(result);
        if (store.skippedRows > 0) {
            log.error("Preferences: " + shown(file) + " has " + std::to_string(store.skippedRows) +
                      " unreadable entries; they are ignored and kept in the file");
        }
        return make(std::move(store.db), std::move(store.values));
    };
    const std::string inMemory = "; keeping preferences in memory for this run";

    std::error_code ec;
    if (!file.parent_path().empty()) {
        std::filesystem::create_directories(file.parent_path(), ec);
    }
    if (ec) {
        log.error("Preferences: cannot create the folder " + shown(file.parent_path()) + " (" +
                  ec.message() + ")" + inMemory);
        return make(nullptr, {});
    }
    auto first = Database::open(file);
    if (std::holds_alternative<Database::Opened>(first)) {
        return opened(first);
    }
    const Failure& failure = std::get<Failure>(first);
    const std::string what =
        "Preferences: cannot use " + shown(file) + " (" + oneLine(failure.message) + ")";
    if (isInUse(failure) || !isPresent(file)) {
        log.error(what + inMemory);
        return make(nullptr, {});
    }
    std::string moveError;
    const std::optional<std::filesystem::path> aside = moveAside(file, moveError);
    if (!aside) {
        log.error(what + "; " + moveError + inMemory);
        return make(nullptr, {});
    }
    auto fresh = Database::open(file);
    if (!std::holds_alternative<Database::Opened>(fresh)) {
        log.error(what + "; moved it to " + shown(*aside) + " but a fresh store failed too (" +
                  oneLine(std::get<Failure>(fresh).message) + ")" + inMemory);
        return make(nullptr, {});
    }
    log.error(what + "; moved it to " + shown(*aside) + " and started a fresh store");
    return opened(fresh);
}

SqlitePreferenceStore::SqlitePreferenceStore(std::filesystem::path file, Log& log,
                                             std::unique_ptr<Database> db, PreferenceValues values)
    : m_file(std::move(file)), m_log(log), m_db(std::move(db)), m_values(std::move(values)) {}

SqlitePreferenceStore::~SqlitePreferenceStore() = default;

std::int32_t SqlitePreferenceStore::getInt(std::string_view key, std::int32_t defaultValue) const {
    return m_values.get(key, defaultValue);
}

float SqlitePreferenceStore::getFloat(std::string_view key, float defaultValue) const {
    return m_values.get(key, defaultValue);
}

std::string SqlitePreferenceStore::getString(std::string_view key,
                                             std::string_view defaultValue) const {
    return m_values.getString(key, defaultValue);
}

bool SqlitePreferenceStore::hasKey(std::string_view key) const {
    return m_values.contains(key);
}

void SqlitePreferenceStore::setInt(std::string_view key, std::int32_t value) {
    write(key, value);
}

void SqlitePreferenceStore::setFloat(std::string_view key, float value) {
    write(key, value);
}

void SqlitePreferenceStore::setString(std::string_view key, std::string_view value) {
    write(key, std::string(value));
}

// The value is kept in memory even when the file refuses it, so the run goes on as the app expects.
void SqlitePreferenceStore::write(std::string_view key, Value value) {
    reportWrite(!m_db || m_db->put(key, value), "save", key);
    m_values.set(key, std::move(value));
}

void SqlitePreferenceStore::deleteKey(std::string_view key) {
    reportWrite(!m_db || m_db->erase(key), "delete", key);
    m_values.erase(key);
}

void SqlitePreferenceStore::deleteAll() {
    reportWrite(!m_db || m_db->eraseAll(), "delete all keys", {});
    m_values.clear();
}

// One line for a run of failures: a full disk would otherwise log every coin.
void SqlitePreferenceStore::reportWrite(bool ok, std::string_view operation, std::string_view key) {
    if (!ok && !m_lastWriteFailed) {
        const std::string target = key.empty() ? "" : " \"" + std::string(key) + "\"";
        m_log.error("Preferences: could not " + std::string(operation) + target + " in " +
                    shown(m_file) + " (" + m_db->lastError() +
                    "); the change is kept for this run only");
    }
    m_lastWriteFailed = !ok;
}

}  // namespace zarvolt::platform
