#include "platform/desktop/sqlite_preference_store.h"

#include <gtest/gtest.h>
#include <sqlite3.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <limits>
#include <vector>

#include "platform/fake/fake_log.h"
#include "tests/support/temp_dir.h"

namespace zarvolt::platform {
namespace {

using namespace std::string_literals;

class SqlitePreferenceStoreTest : public ::testing::Test {
protected:
    std::unique_ptr<SqlitePreferenceStore> open() { return SqlitePreferenceStore::open(file, log); }

    // The moved-aside copies of the store file (not their WAL companions).
    std::vector<std::filesystem::path> asideFiles() const {
        std::vector<std::filesystem::path> found;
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
        store->setString("zero byte", "a\0b"s);
    }
    auto store = open();

    EXPECT_EQ(store->getInt("min", 0), std::numeric_limits<std::int32_t>::min());
    EXPECT_EQ(store->getInt("max", 0), std::numeric_limits<std::int32_t>::max());
    EXPECT_EQ(store->getFloat("volume", 0), 0.3f);
    EXPECT_TRUE(std::signbit(store->getFloat("negativeZero", 1)));
    EXPECT_EQ(store->getFloat("infinity", 0), std::numeric_limits<float>::infinity());
    EXPECT_TRUE(std::isnan(store->getFloat("nan", 0)));
    EXPECT_EQ(store->getString("empty", "default"), "");
    EXPECT_EQ(store->getString("text", ""),
              "Открыть \"новый\" элемент\n'; DROP TABLE preferences; --");
    EXPECT_EQ(store->getString("zero byte", ""), "a\0b"s);
    EXPECT_TRUE(log.lines().empty());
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
        for (int i = 0; i < 400; ++i) {
            store->setString("key" + std::to_string(i), std::string(100, 'v'));
        }
    }
    std::string bytes = test::readFile(file);
    ASSERT_GT(bytes.size(), 3 * 4096u);
    bytes.replace(4096, 2 * 4096, std::string(2 * 4096, '\xA5'));
    test::writeFile(file, bytes);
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
        {"a folder, unreadable as a file",
         [](const auto& path) { std::filesystem::create_directories(path / "x"); }},
        {"another layout", writeForeignDatabase},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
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

}  // namespace
}  // namespace zarvolt::platform
