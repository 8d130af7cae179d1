#include "platform/desktop/sqlite_preference_store.h"

#include <sqlite3.h>

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdio>
#include <ctime>
#include <limits>
#include <optional>
#include <span>
#include <system_error>
#include <utility>
#include <vector>

namespace zarvolt::platform {

namespace {

// The stored type of a value; a key read as another type gives the caller's default.
enum class ValueType : int { Int = 0, Float = 1, String = 2 };

std::string shown(const std::filesystem::path& path) {
    return path.string();
}

std::string quotedKey(std::string_view key) {
    return "\"" + std::string(key) + "\"";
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

// A full disk, a failing device, no memory or a read-only folder: the file may be sound, and
// moving it aside would lose everything it holds at the next start.
bool isOfTheMachine(const Failure& failure) {
    const int primary = failure.code & 0xff;
    return primary == SQLITE_FULL || primary == SQLITE_IOERR || primary == SQLITE_NOMEM ||
           primary == SQLITE_READONLY;
}

// SQLite's URI form of a path, every byte outside the unreserved set escaped, so that no "?" or
// "#" in a folder name is taken for a parameter.
std::string fileUri(const std::filesystem::path& file) {
    static constexpr char kHex[] = "0123456789ABCDEF";
    std::string uri = "file:";
    for (const unsigned char c : file.string()) {
        if (std::isalnum(c) || c == '/' || c == '-' || c == '_' || c == '.' || c == '~') {
            uri += static_cast<char>(c);
        } else {
            uri += '%';
            uri += kHex[c >> 4];
            uri += kHex[c & 0xf];
        }
    }
    return uri;
}

std::string formatTime(const char* format) {
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    char text[32];
    std::strftime(text, sizeof text, format, &local);
    return text;
}

std::string timestamp() {
    return formatTime("%Y%m%d-%H%M%S");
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

const char* typeName(std::size_t index) {
    constexpr const char* names[] = {"an integer", "a float", "a string"};
    return index < std::size(names) ? names[index] : "a value";
}

template <typename T>
constexpr std::size_t typeIndex() {
    if constexpr (std::is_same_v<T, std::int32_t>) {
        return 0;
    } else if constexpr (std::is_same_v<T, float>) {
        return 1;
    } else {
        return 2;
    }
}

template <typename T>
std::string shownValue(const T& value) {
    if constexpr (std::is_same_v<T, std::string>) {
        return "\"" + value + "\"";
    } else if constexpr (std::is_same_v<T, float>) {
        char text[32];
        std::snprintf(text, sizeof text, "%g", static_cast<double>(value));
        return text;
    } else {
        return std::to_string(value);
    }
}

// Why no type can read a stored row.
struct Unfit {
    std::string reason;
};

struct Column {
    std::string_view name;
    bool primaryKey;
};

constexpr Column kPreferenceColumns[] = {{"key", true}, {"type", false}, {"value", false}};

}  // namespace

class SqlitePreferenceStore::Database {
public:
    using Values = PreferenceValues;
    struct Opened {
        std::unique_ptr<Database> db;
        Values values;
        Unreadable unreadable;
    };

    static std::variant<Opened, Failure> open(const std::filesystem::path& file);
    // The values of a file that cannot be opened for writing, read without writing anything
    // beside it (no log, no shared-memory file): the one program of the data folder holds its
    // lock, so nothing changes the file meanwhile.
    static std::variant<Opened, Failure> read(const std::filesystem::path& file);

    ~Database() {
        for (sqlite3_stmt* statement :
             {m_put, m_erase, m_eraseAll, m_keepAside, m_begin, m_commit, m_rollback}) {
            sqlite3_finalize(statement);
        }
        sqlite3_close(m_db);
    }

    bool put(std::string_view key, const Value& value) {
        bindText(m_put, 1, key);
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
            bindText(m_put, 3, std::get<std::string>(value));
        }
        return run(m_put);
    }

    bool erase(std::string_view key) {
        bindText(m_erase, 1, key);
        return run(m_erase);
    }

    bool eraseAll() { return run(m_eraseAll); }

    // Copies the key's row into the aside table, once for each distinct value.
    bool keepAside(std::string_view key, std::string_view reason) {
        const std::string noted = formatTime("%Y-%m-%d %H:%M:%S");
        bindText(m_keepAside, 1, key);
        bindText(m_keepAside, 2, noted);
        bindText(m_keepAside, 3, reason);
        return run(m_keepAside);
    }

    // Runs `work` in one transaction; false, with nothing changed, when any of it fails.
    template <typename Work>
    bool transaction(const Work& work) {
        if (!run(m_begin)) {
            return false;
        }
        if (work() && run(m_commit)) {
            return true;
        }
        m_lastError = sqlite3_errmsg(m_db);
        // SQLite may have rolled back already (a full disk does); rolling back again is harmless.
        if (!sqlite3_get_autocommit(m_db)) {
            run(m_rollback);
        }
        return false;
    }

    // Copies the write-ahead log into the file and empties it. On a full disk the log is what
    // grows with every write, so this may give back the room a write needs.
    bool makeRoom() {
        const std::string failure = m_lastError;
        const bool made = !execute("PRAGMA wal_checkpoint(TRUNCATE)");
        m_lastError = failure;
        return made;
    }

    // The reason of the last failure, kept past a rollback that would reset it.
    const std::string& lastError() const { return m_lastError; }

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
    std::optional<Failure> execute(const std::string& sql) {
        sqlite3_stmt* statement = nullptr;
        if (auto failed = prepare(sql.c_str(), statement)) {
            return failed;
        }
        int rc = SQLITE_ROW;
        while (rc == SQLITE_ROW) {
            rc = sqlite3_step(statement);
        }
        sqlite3_finalize(statement);
        return rc == SQLITE_DONE ? std::nullopt : std::optional(failure());
    }

    // The integer a pragma such as "application_id" reads as.
    std::variant<std::int64_t, Failure> pragmaNumber(const char* name);
    std::optional<Failure> checkIntegrity();
    std::optional<Failure> checkOwnership(bool& marked);
    std::optional<Failure> checkColumns(const char* table, std::span<const Column> expected,
                                        bool& exists);
    std::optional<Failure> markAsOurs(bool marked);
    std::optional<Failure> load(Values& values, Unreadable& unreadable);
    static std::variant<Value, Unfit> rowValue(sqlite3_stmt* statement);
    static std::string columnText(sqlite3_stmt* statement, int column);

    static void bindText(sqlite3_stmt* statement, int index, std::string_view text) {
        sqlite3_bind_text(statement, index, text.data(), static_cast<int>(text.size()),
                          SQLITE_STATIC);
    }

    bool run(sqlite3_stmt* statement) {
        const int rc = sqlite3_step(statement);
        if (rc != SQLITE_DONE) {
            m_lastError = sqlite3_errmsg(m_db);
        }
        sqlite3_reset(statement);
        sqlite3_clear_bindings(statement);
        return rc == SQLITE_DONE;
    }

    sqlite3* m_db = nullptr;
    sqlite3_stmt* m_put = nullptr;
    sqlite3_stmt* m_erase = nullptr;
    sqlite3_stmt* m_eraseAll = nullptr;
    sqlite3_stmt* m_keepAside = nullptr;
    sqlite3_stmt* m_begin = nullptr;
    sqlite3_stmt* m_commit = nullptr;
    sqlite3_stmt* m_rollback = nullptr;
    std::string m_lastError;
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
    bool marked = false;
    std::optional<Failure> failed = db->checkIntegrity();
    if (!failed) {
        failed = db->checkOwnership(marked);
    }
    for (const char* setting : {"PRAGMA journal_mode=WAL", "PRAGMA synchronous=NORMAL"}) {
        if (!failed) {
            failed = db->execute(setting);
        }
    }
    if (!failed) {
        failed = db->markAsOurs(marked);
    }
    const std::pair<std::string, sqlite3_stmt**> statements[] = {
        {"INSERT OR REPLACE INTO preferences (key, type, value) VALUES (?1, ?2, ?3)", &db->m_put},
        {"DELETE FROM preferences WHERE key = ?1", &db->m_erase},
        {"DELETE FROM preferences", &db->m_eraseAll},
        {"INSERT INTO " + std::string(asideTable) +
             " (key, type, value, noted, reason) SELECT key, type, value, ?2, ?3 FROM preferences "
             "p WHERE key = ?1 AND NOT EXISTS (SELECT 1 FROM " +
             asideTable + " u WHERE u.key = p.key AND u.type IS p.type AND u.value IS p.value)",
         &db->m_keepAside},
        {"BEGIN IMMEDIATE", &db->m_begin},
        {"COMMIT", &db->m_commit},
        {"ROLLBACK", &db->m_rollback},
    };
    for (const auto& [sql, statement] : statements) {
        if (!failed) {
            failed = db->prepare(sql.c_str(), *statement);
        }
    }
    if (!failed) {
        failed = db->load(opened.values, opened.unreadable);
    }
    if (failed) {
        return *failed;
    }
    opened.db = std::move(db);
    return opened;
}

std::variant<SqlitePreferenceStore::Database::Opened, Failure>
SqlitePreferenceStore::Database::read(const std::filesystem::path& file) {
    sqlite3* raw = nullptr;
    const int rc = sqlite3_open_v2((fileUri(file) + "?immutable=1").c_str(), &raw,
                                   SQLITE_OPEN_READONLY | SQLITE_OPEN_URI, nullptr);
    std::unique_ptr<Database> db(new Database(raw));
    if (rc != SQLITE_OK) {
        return raw ? db->failure() : Failure{rc, sqlite3_errstr(rc)};
    }
    Opened opened;
    bool marked = false;
    std::optional<Failure> failed = db->checkIntegrity();
    if (!failed) {
        failed = db->checkOwnership(marked);
    }
    if (!failed) {
        failed = db->load(opened.values, opened.unreadable);
    }
    if (failed) {
        return *failed;
    }
    return opened;
}

std::variant<std::int64_t, Failure> SqlitePreferenceStore::Database::pragmaNumber(
    const char* name) {
    sqlite3_stmt* statement = nullptr;
    if (auto failed = prepare(("PRAGMA " + std::string(name)).c_str(), statement)) {
        return *failed;
    }
    std::variant<std::int64_t, Failure> result = failure();
    if (sqlite3_step(statement) == SQLITE_ROW) {
        result = sqlite3_column_int64(statement, 0);
    }
    sqlite3_finalize(statement);
    return result;
}

// The full check, not quick_check: a damaged page can keep a sound structure while its keys are
// out of order, and only the full check compares them. Every lookup of the key then misses, so a
// delete leaves the row behind and a write adds a second "coin". On a store of the app's size it
// adds microseconds to the open.
std::optional<Failure> SqlitePreferenceStore::Database::checkIntegrity() {
    sqlite3_stmt* statement = nullptr;
    if (auto failed = prepare("PRAGMA integrity_check(1)", statement)) {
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

// Ours: marked with our id and a format we know, or unmarked and holding only our table (a file
// from before the mark) or nothing at all (a new file). `marked` when the mark needs no update.
std::optional<Failure> SqlitePreferenceStore::Database::checkOwnership(bool& marked) {
    const auto id = pragmaNumber("application_id");
    const auto version = pragmaNumber("user_version");
    for (const auto* number : {&id, &version}) {
        if (const auto* failed = std::get_if<Failure>(number)) {
            return *failed;
        }
    }
    const std::int64_t applicationIdRead = std::get<std::int64_t>(id);
    const std::int64_t versionRead = std::get<std::int64_t>(version);
    if (applicationIdRead != 0 && applicationIdRead != applicationId) {
        char text[96];
        std::snprintf(text, sizeof text, "it belongs to another program: application id 0x%08llx",
                      static_cast<unsigned long long>(applicationIdRead & 0xffffffff));
        return Failure{SQLITE_FORMAT, text};
    }
    if (versionRead > formatVersion) {
        return Failure{SQLITE_FORMAT, "it is of a newer format (" + std::to_string(versionRead) +
                                          ") than this program knows (" +
                                          std::to_string(formatVersion) + ")"};
    }
    bool hasPreferences = false;
    if (auto failed = checkColumns("preferences", kPreferenceColumns, hasPreferences)) {
        return failed;
    }
    if (applicationIdRead == applicationId) {
        marked = versionRead == formatVersion;
        return hasPreferences
                   ? std::nullopt
                   : std::optional(Failure{SQLITE_FORMAT, "it has no preferences table"});
    }
    sqlite3_stmt* statement = nullptr;
    if (auto failed = prepare("SELECT count(*) FROM sqlite_schema WHERE name <> 'preferences' AND "
                              "name NOT LIKE 'sqlite_%'",
                              statement)) {
        return failed;
    }
    const bool stepped = sqlite3_step(statement) == SQLITE_ROW;
    const std::int64_t others = stepped ? sqlite3_column_int64(statement, 0) : 0;
    sqlite3_finalize(statement);
    if (!stepped) {
        return failure();
    }
    if (others > 0) {
        return Failure{SQLITE_FORMAT, "it is another program's database, without our mark"};
    }
    return std::nullopt;
}

// A table of our name must have exactly our columns, in order, with the key as its primary key:
// without one, every write would add a row.
std::optional<Failure> SqlitePreferenceStore::Database::checkColumns(
    const char* table, std::span<const Column> expected, bool& exists) {
    sqlite3_stmt* statement = nullptr;
    if (auto failed =
            prepare("SELECT name, pk FROM pragma_table_info(?1) ORDER BY cid", statement)) {
        return failed;
    }
    bindText(statement, 1, table);
    std::vector<std::pair<std::string, bool>> columns;
    int rc = SQLITE_ROW;
    while ((rc = sqlite3_step(statement)) == SQLITE_ROW) {
        columns.emplace_back(columnText(statement, 0), sqlite3_column_int(statement, 1) != 0);
    }
    sqlite3_finalize(statement);
    if (rc != SQLITE_DONE) {
        return failure();
    }
    exists = !columns.empty();
    const bool matches =
        std::ranges::equal(columns, expected, [](const auto& found, const Column& c) {
            return found.first == c.name && found.second == c.primaryKey;
        });
    if (exists && !matches) {
        return Failure{SQLITE_FORMAT, "its " + std::string(table) +
                                          " table is of another layout (not key, type, value "
                                          "with the key as primary key)"};
    }
    return std::nullopt;
}

std::optional<Failure> SqlitePreferenceStore::Database::markAsOurs(bool marked) {
    const std::string aside = asideTable;
    std::string sql =
        "BEGIN IMMEDIATE;"
        "CREATE TABLE IF NOT EXISTS preferences "
        "(key TEXT PRIMARY KEY NOT NULL, type INTEGER NOT NULL, value) WITHOUT ROWID;"
        "CREATE TABLE IF NOT EXISTS " +
        aside + " (key TEXT NOT NULL, type INTEGER, value, noted TEXT NOT NULL, reason TEXT);";
    if (!marked) {
        sql += "PRAGMA application_id=" + std::to_string(applicationId) +
               ";PRAGMA user_version=" + std::to_string(formatVersion) + ";";
    }
    sql += "COMMIT;";
    char* message = nullptr;
    if (sqlite3_exec(m_db, sql.c_str(), nullptr, nullptr, &message) != SQLITE_OK) {
        Failure failed{sqlite3_extended_errcode(m_db), message ? message : "cannot mark the file"};
        sqlite3_free(message);
        sqlite3_exec(m_db, "ROLLBACK", nullptr, nullptr, nullptr);
        return failed;
    }
    return std::nullopt;
}

std::optional<Failure> SqlitePreferenceStore::Database::load(Values& values,
                                                             Unreadable& unreadable) {
    sqlite3_stmt* statement = nullptr;
    if (auto failed = prepare("SELECT key, type, value FROM preferences", statement)) {
        return failed;
    }
    int rc = SQLITE_ROW;
    while ((rc = sqlite3_step(statement)) == SQLITE_ROW) {
        auto value = rowValue(statement);
        if (auto* readable = std::get_if<Value>(&value)) {
            values.set(columnText(statement, 0), std::move(*readable));
        } else {
            unreadable.emplace(columnText(statement, 0), std::get<Unfit>(value).reason);
        }
    }
    sqlite3_finalize(statement);
    return rc == SQLITE_DONE ? std::nullopt : std::optional(failure());
}

// The value of a row, or why no type can read it (a file that someone edited by hand).
std::variant<PreferenceValues::Value, Unfit> SqlitePreferenceStore::Database::rowValue(
    sqlite3_stmt* statement) {
    const int storage = sqlite3_column_type(statement, 2);
    const std::int64_t type = sqlite3_column_int64(statement, 1);
    const char* holds = storage == SQLITE_TEXT      ? "text"
                        : storage == SQLITE_BLOB    ? "bytes"
                        : storage == SQLITE_NULL    ? "nothing"
                        : storage == SQLITE_INTEGER ? "an integer"
                                                    : "a real number";
    switch (type) {
        case static_cast<int>(ValueType::Int): {
            const sqlite3_int64 number = sqlite3_column_int64(statement, 2);
            if (storage == SQLITE_INTEGER && number >= std::numeric_limits<std::int32_t>::min() &&
                number <= std::numeric_limits<std::int32_t>::max()) {
                return static_cast<std::int32_t>(number);
            }
            if (storage == SQLITE_INTEGER) {
                return Unfit{"the integer " + std::to_string(number) + " does not fit in 32 bits"};
            }
            return Unfit{std::string("an integer entry holding ") + holds};
        }
        case static_cast<int>(ValueType::Float):
            if (storage == SQLITE_NULL) {
                return std::numeric_limits<float>::quiet_NaN();
            }
            if (storage == SQLITE_FLOAT || storage == SQLITE_INTEGER) {
                return static_cast<float>(sqlite3_column_double(statement, 2));
            }
            return Unfit{std::string("a float entry holding ") + holds};
        case static_cast<int>(ValueType::String):
            if (storage == SQLITE_TEXT) {
                return Value(columnText(statement, 2));
            }
            return Unfit{std::string("a string entry holding ") + holds};
        default:
            return Unfit{"an entry of unknown type " + std::to_string(type)};
    }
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
        auto& found = std::get<Database::Opened>(result);
        auto store = make(std::move(found.db), std::move(found.values));
        store->keepAsideUnreadable(std::move(found.unreadable));
        return store;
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
    if (isOfTheMachine(failure)) {
        auto read = Database::read(file);
        if (auto* found = std::get_if<Database::Opened>(&read)) {
            log.error(what +
                      "; left it as it is, read what it holds, and keep changes in memory "
                      "for this run");
            return make(nullptr, std::move(found->values));
        }
        log.error(what + "; left it as it is, and reading it failed too (" +
                  oneLine(std::get<Failure>(read).message) + ")" + inMemory);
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

void SqlitePreferenceStore::keepAsideUnreadable(Unreadable found) {
    if (found.empty()) {
        return;
    }
    for (const auto& entry : found) {
        m_unreadableRows.insert(entry.first);
    }
    std::string entries;
    for (const auto& [key, reason] : found) {
        entries += (entries.empty() ? "" : "; ") + quotedKey(key) + ": " + reason;
    }
    const bool kept = m_db->transaction([&] {
        return std::ranges::all_of(
            found, [&](const auto& entry) { return m_db->keepAside(entry.first, entry.second); });
    });
    std::string line = "Preferences: " + shown(m_file) + " has " + std::to_string(found.size()) +
                       " entries no type can read (" + entries + "); they read as their defaults";
    if (kept) {
        line += " and are copied to its table " + std::string(asideTable);
    } else {
        line += "; copying them to its table " + std::string(asideTable) + " failed (" +
                m_db->lastError() + "), so a write of one of them waits until it can copy it";
        m_unkept = std::move(found);
    }
    m_log.error(line);
}

// A key read as another type than it holds gives the default, as if absent; its value is kept
// aside first, since the caller will likely store over it.
template <typename T>
T SqlitePreferenceStore::read(std::string_view key, T defaultValue) const {
    const std::optional<Value> found = m_values.find(key);
    if (!found || found->index() == typeIndex<T>()) {
        return m_values.get(key, std::move(defaultValue));
    }
    if (!m_db || m_reportedMismatches.contains(key)) {
        return defaultValue;
    }
    m_reportedMismatches.emplace(key);
    const std::string reason =
        std::string(typeName(found->index())) + " read as " + typeName(typeIndex<T>());
    std::string line = "Preferences: " + quotedKey(key) + " in " + shown(m_file) + " holds " +
                       typeName(found->index()) + ", not " + typeName(typeIndex<T>()) +
                       "; it reads as " + shownValue(defaultValue) + " and ";
    if (m_db->transaction([&] { return m_db->keepAside(key, reason); })) {
        line += "its value is copied to the table " + std::string(asideTable);
    } else {
        line += "copying its value to the table " + std::string(asideTable) + " failed (" +
                m_db->lastError() + "); a write of it waits until it can copy it";
        m_unkept.emplace(std::string(key), reason);
    }
    m_log.error(line);
    return defaultValue;
}

std::int32_t SqlitePreferenceStore::getInt(std::string_view key, std::int32_t defaultValue) const {
    return read(key, defaultValue);
}

float SqlitePreferenceStore::getFloat(std::string_view key, float defaultValue) const {
    return read(key, defaultValue);
}

std::string SqlitePreferenceStore::getString(std::string_view key,
                                             std::string_view defaultValue) const {
    return read(key, std::string(defaultValue));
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

void SqlitePreferenceStore::deleteKey(std::string_view key) {
    write(key, std::nullopt);
}

void SqlitePreferenceStore::deleteAll() {
    m_values.clear();
    m_pending.clear();
    m_unreadableRows.clear();
    m_pendingClear = true;
    flush();
}

// The value is kept in memory even when the file refuses it, so the run goes on as the app
// expects; it goes to the file with the next write that succeeds.
void SqlitePreferenceStore::write(std::string_view key, std::optional<Value> value) {
    // A value the file holds already costs no transaction: the app stores some again at every
    // start, and each would write the log and have the file synced when the store closes.
    // A key whose row no type could read is not among the values, but its row must still go.
    const auto unreadable = m_unreadableRows.find(key);
    if (!m_failing && m_pending.empty() && !m_pendingClear &&
        unreadable == m_unreadableRows.end() && m_values.find(key) == value) {
        return;
    }
    if (unreadable != m_unreadableRows.end()) {
        m_unreadableRows.erase(unreadable);
    }
    if (value) {
        m_values.set(key, *value);
    } else {
        m_values.erase(key);
    }
    if (const auto found = m_pending.find(key); found != m_pending.end()) {
        found->second = std::move(value);
    } else {
        m_pending.emplace(std::string(key), std::move(value));
    }
    flush();
}

// One transaction for everything not yet in the file; one line for a run of failures, since a
// full disk would otherwise log every coin.
void SqlitePreferenceStore::flush() {
    if (!m_db) {
        m_pending.clear();
        m_pendingClear = false;
        return;
    }
    const auto storePending = [&] {
        if (m_pendingClear) {
            const bool keptAll = std::ranges::all_of(m_unkept, [&](const auto& entry) {
                return m_db->keepAside(entry.first, entry.second);
            });
            if (!keptAll || !m_db->eraseAll()) {
                return false;
            }
        }
        for (const auto& [key, value] : m_pending) {
            const auto unkept = m_unkept.find(key);
            if (unkept != m_unkept.end() && !m_db->keepAside(key, unkept->second)) {
                return false;
            }
            if (!(value ? m_db->put(key, *value) : m_db->erase(key))) {
                return false;
            }
        }
        return true;
    };
    const bool stored =
        m_db->transaction(storePending) || (m_db->makeRoom() && m_db->transaction(storePending));
    if (stored) {
        if (m_failing) {
            m_log.info("Preferences: writing to " + shown(m_file) + " works again; stored the " +
                       std::to_string(unsavedChanges()) + " changes kept in memory");
        }
        if (m_pendingClear) {
            m_unkept.clear();
        }
        for (const auto& [key, value] : m_pending) {
            m_unkept.erase(key);
        }
        m_pending.clear();
        m_pendingClear = false;
        m_failing = false;
        return;
    }
    if (!m_failing) {
        m_log.error("Preferences: could not write to " + shown(m_file) + " (" + m_db->lastError() +
                    "); changes are kept in memory and stored once writing works again");
    }
    m_failing = true;
}

}  // namespace zarvolt::platform
