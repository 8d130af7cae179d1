/*
 * Exercises the preference store against real files in a temporary folder. Tests set values
 * through a store, close it and open the same path again, so that what is read back comes from
 * disk; log lines go to a fake log whose exact count is part of many checks. Helper functions
 * reach the file from outside, through plain SQL or by changing its bytes, to build damaged,
 * foreign or odd files. The last tests put a failing file layer under SQLite to act out a full
 * disk. A store has to be closed before its file's bytes are changed, since recent writes may
 * still be in the write-ahead log.
 */
#include "platform/desktop/sqlite_preference_store.h"

#include <gtest/gtest.h>
#include <sqlite3.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <limits>
#include <vector>

#include "platform/fake/fake_log.h"
#include "tests/platform/desktop/failing_sqlite_vfs.h"
#include "tests/support/temp_dir.h"

namespace zarvolt::platform {
namespace {

using namespace std::string_literals;

// Runs SQL on a file as another program would, outside the store.
void execute(const std::filesystem::path& file, const std::string& sql) {
    sqlite3* db = nullptr;
    // sqlite3_open() creates the file if it is missing, which lets tests build a database from
    // nothing. A failed ASSERT leaves only this helper; the calling test goes on.
    ASSERT_EQ(sqlite3_open(file.c_str(), &db), SQLITE_OK);
    char* error = nullptr;
    EXPECT_EQ(sqlite3_exec(db, sql.c_str(), nullptr, nullptr, &error), SQLITE_OK)
        << (error ? error : "") << " in " << sql;
    sqlite3_free(error);
    sqlite3_close(db);
}

// The rows of a query, each row's columns joined by '|' (NULL as "null").
std::vector<std::string> query(const std::filesystem::path& file, const std::string& sql) {
    sqlite3* db = nullptr;
    std::vector<std::string> rows;
    // Read-only, so asking about a missing file fails instead of creating one. SQLite can hand
    // back a handle even when the open fails, which is why that path closes it too.
    if (sqlite3_open_v2(file.c_str(), &db, SQLITE_OPEN_READONLY, nullptr) != SQLITE_OK) {
        sqlite3_close(db);
        ADD_FAILURE() << "cannot open " << file;
        return rows;
    }
    // SQLite calls the lambda once per row; returning 0 lets it go on, anything else would stop
    // the query.
    sqlite3_exec(
        db, sql.c_str(),
        [](void* out, int count, char** values, char**) {
            std::string row;
            for (int i = 0; i < count; ++i) {
                row += (i ? "|" : "") + std::string(values[i] ? values[i] : "null");
            }
            static_cast<std::vector<std::string>*>(out)->push_back(row);
            return 0;
        },
        &rows, nullptr);
    sqlite3_close(db);
    return rows;
}

// Gives each test its own folder, store path and log. open() can be called again on the same path,
// also while another store is open on it, and all those stores report to the one log, so tests
// clear it before counting the lines of a later open.
class SqlitePreferenceStoreTest : public ::testing::Test {
protected:
    std::unique_ptr<SqlitePreferenceStore> open() { return SqlitePreferenceStore::open(file, log); }

    // The moved-aside copies of the store file (not their WAL companions).
    std::vector<std::filesystem::path> asideFiles() const {
        std::vector<std::filesystem::path> found;
        // Throws if the store's folder does not exist, so call this only after an open or a write
        // has made it. A copy's name is the store's file name, then ".broken-" and a suffix.
        for (const auto& entry : std::filesystem::directory_iterator(file.parent_path())) {
            const std::string name = entry.path().filename().string();
            if (name.starts_with(std::string(SqlitePreferenceStore::fileName) + ".broken-") &&
                !name.ends_with("-wal") && !name.ends_with("-shm")) {
                found.push_back(entry.path());
            }
        }
        return found;
    }

    test::TempDir dir;
    // Built from dir, so it must stay declared after it. The zarvolt folder does not exist yet
    // when a test starts; the store makes it.
    std::filesystem::path file = dir / "zarvolt" / SqlitePreferenceStore::fileName;
    FakeLog log;
};

TEST_F(SqlitePreferenceStoreTest, ValuesOfEveryTypeSurviveAReopenExactly) {
    const float nan = std::numeric_limits<float>::quiet_NaN();
    {
        auto store = open();
        ASSERT_TRUE(store->isPersistent());
        store->setInt("min", std::numeric_limits<std::int32_t>::min());
        store->setInt("max", std::numeric_limits<std::int32_t>::max());
        store->setFloat("volume", 0.3f);
        store->setFloat("negativeZero", -0.0f);
        store->setFloat("infinity", std::numeric_limits<float>::infinity());
        store->setFloat("nan", nan);
        store->setString("empty", "");
        store->setString("text", "Открыть \"новый\" элемент\n'; DROP TABLE preferences; --"s);
        // The s suffix keeps the length at 3; as a plain literal the text would end at the zero
        // byte.
        store->setString("zero byte", "a\0b"s);
    }
    auto store = open();

    EXPECT_EQ(store->getInt("min", 0), std::numeric_limits<std::int32_t>::min());
    EXPECT_EQ(store->getInt("max", 0), std::numeric_limits<std::int32_t>::max());
    EXPECT_EQ(store->getFloat("volume", 0), 0.3f);
    // -0.0f equals 0.0f and NaN equals nothing, so these two are tested by property. The defaults
    // lack that property, so a lost key fails the test.
    EXPECT_TRUE(std::signbit(store->getFloat("negativeZero", 1)));
    EXPECT_EQ(store->getFloat("infinity", 0), std::numeric_limits<float>::infinity());
    EXPECT_TRUE(std::isnan(store->getFloat("nan", 0)));
    EXPECT_EQ(store->getString("empty", "default"), "");
    EXPECT_EQ(store->getString("text", ""),
              "Открыть \"новый\" элемент\n'; DROP TABLE preferences; --");
    EXPECT_EQ(store->getString("zero byte", ""), "a\0b"s);
    EXPECT_TRUE(log.lines().empty());
}

// The app stores some values again at every start; what the file holds already is not written.
TEST_F(SqlitePreferenceStoreTest, WritingWhatTheFileHoldsWritesNothing) {
    {
        auto store = open();
        store->setInt("coin", 3);
        store->setString("name", "x");
    }
    auto store = open();
    std::filesystem::path wal = file;
    wal += "-wal";
    // A missing log counts as empty, since SQLite can remove the file when the last connection
    // closes.
    const auto walSize = [&wal] {
        std::error_code missing;
        const std::uintmax_t size = std::filesystem::file_size(wal, missing);
        return missing ? 0 : size;
    };
    const std::uintmax_t before = walSize();
    store->setInt("coin", 3);
    store->setString("name", "x");
    store->deleteKey("never-set");
    EXPECT_EQ(walSize(), before);
    // A value that does differ makes the log grow, which proves that its size shows writes at all.
    store->setInt("coin", 4);
    EXPECT_GT(walSize(), before);
    store.reset();
    EXPECT_EQ(open()->getInt("coin", 0), 4);
}

TEST_F(SqlitePreferenceStoreTest, AbsentKeysAndReadsAsAnotherTypeGiveTheDefault) {
    {
        auto store = open();
        store->setInt("int", 7);
        store->setFloat("float", 1.5f);
        store->setString("string", "7");
        store->setFloat("retyped", 2.0f);
        store->setInt("retyped", 3);
    }
    auto store = open();

    EXPECT_EQ(store->getInt("absent", 42), 42);
    EXPECT_EQ(store->getFloat("int", -1), -1);
    EXPECT_EQ(store->getString("int", "d"), "d");
    EXPECT_EQ(store->getInt("float", -1), -1);
    EXPECT_EQ(store->getInt("string", -1), -1);
    EXPECT_EQ(store->getFloat("retyped", -1), -1);
    EXPECT_EQ(store->getInt("retyped", -1), 3);
}

TEST_F(SqlitePreferenceStoreTest, DeletesPersistAndDeleteAllEmptiesTheStore) {
    {
        auto store = open();
        store->setInt("coin", 10);
        store->setInt("item3", 1);
        store->setString("name", "x");
        store->deleteKey("item3");
        store->deleteKey("never there");
        EXPECT_TRUE(store->hasKey("coin"));
        EXPECT_FALSE(store->hasKey("item3"));
    }
    {
        auto store = open();
        EXPECT_TRUE(store->hasKey("coin"));
        EXPECT_FALSE(store->hasKey("item3"));
        // The value set after deleteAll() must survive the reopen while the older ones stay gone,
        // so the order of the two has to reach the file.
        store->deleteAll();
        EXPECT_FALSE(store->hasKey("coin"));
        store->setInt("after", 1);
    }
    auto store = open();
    EXPECT_FALSE(store->hasKey("coin"));
    EXPECT_FALSE(store->hasKey("name"));
    EXPECT_EQ(store->getInt("after", 0), 1);
}

// A store of many keys, then a page in its middle overwritten: the file still starts like a
// database.
void corruptAPage(const std::filesystem::path& file) {
    {
        FakeLog quiet;
        auto store = SqlitePreferenceStore::open(file, quiet);
        // 400 values of 100 bytes are at least 40000 bytes, well past the three 4096-byte blocks
        // asked for below.
        for (int i = 0; i < 400; ++i) {
            store->setString("key" + std::to_string(i), std::string(100, 'v'));
        }
    }
    std::string bytes = test::readFile(file);
    ASSERT_GT(bytes.size(), 3 * 4096u);
    // Bytes 4096 to 12287 are replaced; the first block, with the file header, stays, and so does
    // the length.
    bytes.replace(4096, 2 * 4096, std::string(2 * 4096, '\xA5'));
    test::writeFile(file, bytes);
}

// The first answer of a check pragma on a file.
std::string checkVerdict(const std::filesystem::path& file, const char* pragma) {
    // The argument 1 ends the check at the first problem. No row at all gives an empty string,
    // which is not "ok".
    const std::vector<std::string> rows = query(file, "PRAGMA " + std::string(pragma) + "(1)");
    return rows.empty() ? "" : rows[0];
}

// Three rows of ours, then the middle key's bytes changed in place to sort after the last one:
// every page is still well formed, so a quick check passes, but a lookup by key misses rows.
void breakKeyOrder(const std::filesystem::path& file) {
    {
        FakeLog quiet;
        auto store = SqlitePreferenceStore::open(file, quiet);
        for (const char* key : {"item1", "item2", "item3"}) {
            store->setInt(key, 1);
        }
    }
    std::string bytes = test::readFile(file);
    const std::size_t at = bytes.find("item2");
    // The key must occur exactly once: a second copy, in an index for example, would keep its old
    // value.
    ASSERT_NE(at, std::string::npos);
    ASSERT_EQ(bytes.find("item2", at + 1), std::string::npos);
    // Same length, so no offset in the page moves. The stored order becomes item1, item9, item3.
    bytes.replace(at, 5, "item9");
    test::writeFile(file, bytes);
    ASSERT_EQ(checkVerdict(file, "quick_check"), "ok");
    ASSERT_NE(checkVerdict(file, "integrity_check"), "ok");
}

// A valid SQLite file of some other program that happens to have a preferences table.
void writeForeignDatabase(const std::filesystem::path& file) {
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(file.c_str(), &db), SQLITE_OK);
    ASSERT_EQ(sqlite3_exec(db, "CREATE TABLE preferences (name TEXT, data BLOB)", nullptr, nullptr,
                           nullptr),
              SQLITE_OK);
    sqlite3_close(db);
}

TEST_F(SqlitePreferenceStoreTest, AnUnusableFileIsMovedAsideAndAFreshStoreTakesItsPlace) {
    struct Case {
        const char* what;
        std::function<void(const std::filesystem::path&)> breakIt;
    };
    const Case cases[] = {
        {"not a database",
         [](const auto& path) { test::writeFile(path, "coin=5\nthis is a text file\n"); }},
        {"empty header",
         [](const auto& path) { test::writeFile(path, std::string(8192, '\0') + "x"); }},
        {"corrupt page", corruptAPage},
        {"rows out of key order", breakKeyOrder},
        {"a folder, unreadable as a file",
         [](const auto& path) { std::filesystem::create_directories(path / "x"); }},
        {"another layout", writeForeignDatabase},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Removes the previous case's store and its moved-aside copy, so that exactly one copy is
        // expected below.
        std::filesystem::remove_all(dir.path());
        std::filesystem::create_directories(file.parent_path());
        c.breakIt(file);
        const bool isFile = std::filesystem::is_regular_file(file);
        const std::string before = isFile ? test::readFile(file) : "";
        log.clear();

        auto store = open();

        const std::vector<std::filesystem::path> aside = asideFiles();
        ASSERT_EQ(aside.size(), 1u);
        if (isFile) {
            EXPECT_TRUE(test::readFile(aside[0]) == before)
                << "the moved file differs from the broken one";
        } else {
            EXPECT_TRUE(std::filesystem::exists(aside[0] / "x"));
        }

        ASSERT_EQ(log.lines().size(), 1u);
        const std::string& line = log.lines()[0].text;
        EXPECT_EQ(log.lines()[0].level, FakeLog::Level::Error);
        // The log entry has to name both the store path and the copy's, within one line of text.
        EXPECT_NE(line.find(file.string()), std::string::npos) << line;
        EXPECT_EQ(line.find('\n'), std::string::npos) << line;
        EXPECT_NE(line.find(aside[0].string() + " and started a fresh store"), std::string::npos)
            << line;
        EXPECT_TRUE(store->isPersistent());
        store->setInt("coin", 1);
        store.reset();
        EXPECT_EQ(open()->getInt("coin", 0), 1);
    }
}

TEST_F(SqlitePreferenceStoreTest, TwoBreaksInOneSecondKeepBothCopies) {
    for (const char* content : {"first broken file", "second broken file"}) {
        std::filesystem::create_directories(file.parent_path());
        test::writeFile(file, content);
        // The first pass leaves a fresh store at this path, and the next writeFile() puts broken
        // content in its place. With both opens in the same second, a name made from the time
        // alone would clash and one copy would be lost.
        open().reset();
    }
    std::vector<std::string> contents;
    for (const auto& path : asideFiles()) {
        contents.push_back(test::readFile(path));
    }
    std::sort(contents.begin(), contents.end());
    EXPECT_EQ(contents, (std::vector<std::string>{"first broken file", "second broken file"}));
}

TEST_F(SqlitePreferenceStoreTest, AFolderThatCannotBeMadeKeepsValuesInMemoryForTheRun) {
    // A plain file stands where the folder has to go, so no store file can be made. It must still
    // be intact at the end.
    test::writeFile(dir / "zarvolt", "a file where the data folder should be");

    auto store = open();
    store->setInt("coin", 3);

    EXPECT_FALSE(store->isPersistent());
    EXPECT_EQ(store->getInt("coin", 0), 3);
    ASSERT_EQ(log.lines().size(), 1u);
    EXPECT_NE(log.lines()[0].text.find((dir / "zarvolt").string()), std::string::npos)
        << log.lines()[0].text;
    EXPECT_EQ(test::readFile(dir / "zarvolt"), "a file where the data folder should be");
}

// A "coin" that could not be read as an integer once read as 0 and was stored over as 0, while the
// log said it was kept.
// Such a key is not among the values read, yet deleting it must still remove its row, or the
// entry is reported again at every start.
TEST_F(SqlitePreferenceStoreTest, DeletingAnEntryNoTypeCanReadRemovesItsRow) {
    // The temporary store is gone at the end of the statement, so the file is closed when
    // execute() adds the odd row.
    open()->setInt("item3", 1);
    execute(file, "INSERT INTO preferences VALUES ('coin', 7, 5)");
    open()->deleteKey("coin");

    EXPECT_TRUE(query(file, "SELECT value FROM preferences WHERE key = 'coin'").empty());
    log.clear();
    EXPECT_EQ(open()->getInt("item3", 0), 1);
    EXPECT_TRUE(log.lines().empty()) << log.lines()[0].text;
}

TEST_F(SqlitePreferenceStoreTest, AnEntryThatCannotBeReadAsAskedIsCopiedAsideBeforeItIsReplaced) {
    struct Case {
        const char* what;
        const char* typeAndValue;  // as SQL
        const char* logged;
    };
    // The first number is the entry's type: 0 for an integer, 1 for a float, 2 for a string, and 7
    // for one the store does not know. 4398046511104 is 2 to the power 42, so it fits SQLite's
    // integers but not a 32-bit one.
    const Case cases[] = {
        {"a string", "2, '12'",
         "holds a string, not an integer; it reads as 0 and its value is copied"},
        {"a float", "1, 1.5", "holds a float, not an integer; it reads as 0"},
        {"an integer beyond 32 bits", "0, 4398046511104",
         "\"coin\": the integer 4398046511104 does not fit in 32 bits"},
        {"an unknown type", "7, 5", "\"coin\": an entry of unknown type 7"},
        {"text in an integer entry", "0, 'x'", "\"coin\": an integer entry holding text"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        std::filesystem::remove_all(dir.path());
        open()->setInt("item3", 1);
        execute(file,
                "INSERT INTO preferences VALUES ('coin', " + std::string(c.typeAndValue) + ")");
        const std::vector<std::string> stored =
            query(file, "SELECT type, value FROM preferences WHERE key = 'coin'");
        // Two runs, each reading the key twice, so four reads in all. Each run logs one line, and
        // the entry stays unreadable as an integer until it is replaced.
        for (int run = 0; run < 2; ++run) {
            log.clear();
            auto store = open();
            EXPECT_EQ(store->getInt("coin", 0), 0);
            store->getInt("coin", 0);
            ASSERT_EQ(log.lines().size(), 1u) << "one line a run";
            const std::string& line = log.lines()[0].text;
            EXPECT_NE(line.find(c.logged), std::string::npos) << line;
            EXPECT_NE(line.find(file.string()), std::string::npos) << line;
            EXPECT_NE(line.find(SqlitePreferenceStore::asideTable), std::string::npos) << line;
        }
        open()->setInt("coin", 1);

        // stored has the one row put in above, so equality shows both that type and value were
        // kept unchanged and that the four reads and the overwrite left a single copy.
        EXPECT_EQ(query(file, "SELECT type, value FROM "s + SqlitePreferenceStore::asideTable +
                                  " WHERE key = 'coin' AND noted <> '' AND reason <> ''"),
                  stored)
            << "kept once, however often it was read";
        log.clear();
        auto store = open();
        EXPECT_EQ(store->getInt("coin", 0), 1);
        EXPECT_EQ(store->getInt("item3", 0), 1);
        EXPECT_TRUE(log.lines().empty()) << log.lines()[0].text;
    }
}

TEST_F(SqlitePreferenceStoreTest, AnotherProgramsDatabaseIsMovedAsideUntouched) {
    struct Case {
        const char* what;
        const char* sql;
        const char* logged;
    };
    // Each file is valid SQLite, so the marks and the tables have to tell whose it is. Application
    // id 42 is 0x2a, which gives 0x0000002a in the log; the last case holds a table with the right
    // columns and is turned away for its version 2.
    const Case cases[] = {
        {"marked by another program", "PRAGMA application_id = 42; CREATE TABLE notes (text);",
         "it belongs to another program: application id 0x0000002a"},
        {"unmarked, with tables of its own",
         "CREATE TABLE preferences (key TEXT PRIMARY KEY, type INTEGER, value);"
         "CREATE TABLE users (name);",
         "another program's database"},
        {"our table without a primary key",
         "CREATE TABLE preferences (key TEXT, type INTEGER, value);",
         "preferences table is of another layout"},
        {"ours, of a newer format",
         "PRAGMA application_id = 1515345484; PRAGMA user_version = 2;"
         "CREATE TABLE preferences (key TEXT PRIMARY KEY, type INTEGER, value);",
         "newer format (2)"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        std::filesystem::remove_all(dir.path());
        std::filesystem::create_directories(file.parent_path());
        execute(file, c.sql);
        const std::string before = test::readFile(file);
        log.clear();

        // Opens and writes in one go: the write must land in the new store, and the moved file
        // must stay byte for byte what it was.
        open()->setInt("coin", 3);

        const std::vector<std::filesystem::path> aside = asideFiles();
        ASSERT_EQ(aside.size(), 1u);
        EXPECT_TRUE(test::readFile(aside[0]) == before) << "the other program's file was altered";
        ASSERT_FALSE(log.lines().empty());
        EXPECT_NE(log.lines()[0].text.find(c.logged), std::string::npos) << log.lines()[0].text;
        EXPECT_EQ(open()->getInt("coin", 0), 3);
    }
}

TEST_F(SqlitePreferenceStoreTest, OurFilesCarryTheMarkAndAnUnmarkedOneOfOursIsKept) {
    open()->setInt("coin", 5);
    EXPECT_EQ(query(file, "PRAGMA application_id"),
              std::vector<std::string>{std::to_string(SqlitePreferenceStore::applicationId)});
    EXPECT_EQ(query(file, "PRAGMA user_version"),
              std::vector<std::string>{std::to_string(SqlitePreferenceStore::formatVersion)});

    // A file written before the mark existed holds our table alone.
    execute(file, "PRAGMA application_id = 0; PRAGMA user_version = 0; DROP TABLE "s +
                      SqlitePreferenceStore::asideTable);
    // This file passes without a mark because preferences is its only table; the unmarked one with
    // a users table in the test above is moved aside. Opening it also sets the mark again.
    EXPECT_EQ(open()->getInt("coin", 0), 5);
    EXPECT_TRUE(asideFiles().empty());
    EXPECT_TRUE(log.lines().empty());
    EXPECT_EQ(query(file, "PRAGMA application_id"),
              std::vector<std::string>{std::to_string(SqlitePreferenceStore::applicationId)});
}

TEST_F(SqlitePreferenceStoreTest, AFullDiskKeepsChangesForTheRunAndStoresTheNewestOnceItWorks) {
    // Declared before the stores, so it outlives them. Refusing starts only after item3 and coin 1
    // are on disk.
    test::FailingSqliteVfs vfs;
    {
        auto store = open();
        store->setInt("item3", 1);
        store->setInt("coin", 1);
        vfs.failWrites(true);
        // 39 writes to one key; only the newest value has to be kept.
        for (int coin = 2; coin <= 40; ++coin) {
            store->setInt("coin", coin);
        }
        store->setString("name", "x");
        store->deleteKey("item3");
        EXPECT_GT(vfs.refusedWrites(), 0);
        EXPECT_EQ(store->getInt("coin", 0), 40);
        EXPECT_FALSE(store->hasKey("item3"));
        // Counted by key, not by call: coin, name and the deleted item3.
        EXPECT_EQ(store->unsavedChanges(), 3u);
        ASSERT_EQ(log.lines().size(), 1u) << "one line for the run of failures";
        EXPECT_EQ(log.lines()[0].level, FakeLog::Level::Error);
        EXPECT_NE(log.lines()[0].text.find("database or disk is full"), std::string::npos)
            << log.lines()[0].text;

        vfs.failWrites(false);
        // A second store sees only the file, where coin is still 1; the first store holds 40 in
        // memory until its next change.
        EXPECT_EQ(open()->getInt("coin", 0), 1) << "what was stored before is whole";
        // This change also retries the waiting ones: the 3 kept plus this one make the 4 in the
        // log line.
        store->setInt("other", 7);
        EXPECT_EQ(store->unsavedChanges(), 0u);
        ASSERT_EQ(log.lines().size(), 2u);
        EXPECT_NE(log.lines()[1].text.find("works again; stored the 4 changes"), std::string::npos)
            << log.lines()[1].text;

        vfs.failWrites(true);
        store->setInt("coin", 41);
        EXPECT_EQ(log.lines().size(), 3u) << "a new run of failures gets its own line";
        vfs.failWrites(false);
        // coin 41 is still waiting here, and name is already in the file. Deleting all has to
        // cover both, so that after the reopen coin is 42 and name is gone.
        store->deleteAll();
        store->setInt("coin", 42);
    }
    log.clear();
    auto store = open();
    EXPECT_EQ(store->getInt("coin", 0), 42);
    EXPECT_FALSE(store->hasKey("name"));
    EXPECT_EQ(query(file, "PRAGMA integrity_check"), std::vector<std::string>{"ok"});
    EXPECT_TRUE(log.lines().empty());
}

// Opening a sound file on a full disk fails for want of room, which says nothing of the file:
// moving it aside as damaged would start the next run from nothing.
TEST_F(SqlitePreferenceStoreTest, AStoreThatCannotBeOpenedOnAFullDiskIsReadAndLeftAsItIs) {
    open()->setInt("coin", 5);
    test::FailingSqliteVfs vfs;
    vfs.failWrites(true);
    // SQLite in write-ahead mode normally needs a shared-memory file next to the database, so this
    // refusal hits the open itself and not just later writes.
    vfs.failSharedMemory(true);
    {
        auto store = open();
        EXPECT_GT(vfs.refusedWrites(), 0) << "the open never met the full disk";
        EXPECT_EQ(store->getInt("coin", 0), 5);
        // 6 lives in memory for this run only; the file is checked below to hold 5 still.
        store->setInt("coin", 6);
        EXPECT_EQ(store->getInt("coin", 0), 6);
        ASSERT_EQ(log.lines().size(), 1u);
        EXPECT_NE(log.lines()[0].text.find("left it as it is, read what it holds"),
                  std::string::npos)
            << log.lines()[0].text;
    }
    vfs.failWrites(false);
    vfs.failSharedMemory(false);
    for (const auto& entry : std::filesystem::directory_iterator(file.parent_path())) {
        EXPECT_EQ(entry.path().filename().string().find("broken"), std::string::npos)
            << "moved aside: " << entry.path().filename();
    }
    log.clear();
    EXPECT_EQ(open()->getInt("coin", 0), 5);
    EXPECT_TRUE(log.lines().empty()) << log.lines()[0].text;
}

// On a nearly full disk the write-ahead log is what grows with every write: once it had taken the
// room left, writes failed for good even after the rest of the disk was freed.
TEST_F(SqlitePreferenceStoreTest, AWriteRefusedForWantOfRoomEmptiesTheLogAndTriesAgain) {
    test::FailingSqliteVfs vfs;
    // 64 KiB holds about fifteen log frames of a 4096-byte page each, so 200 separate writes go
    // past the limit long before the end.
    vfs.limitLog(64 * 1024);
    auto store = open();
    for (int coin = 1; coin <= 200; ++coin) {
        store->setInt("coin", coin);
    }
    EXPECT_GT(vfs.refusedWrites(), 0) << "the log never reached its limit";
    // Writes were refused, yet nothing is unsaved and nothing was logged, so the store made good
    // the refusals without a report.
    EXPECT_EQ(store->unsavedChanges(), 0u);
    EXPECT_TRUE(log.lines().empty()) << log.lines()[0].text;
    store.reset();
    EXPECT_EQ(open()->getInt("coin", 0), 200);
}

}  // namespace
}  // namespace zarvolt::platform
