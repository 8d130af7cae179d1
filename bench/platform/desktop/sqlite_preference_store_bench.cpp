#include "platform/desktop/sqlite_preference_store.h"

#include <benchmark/benchmark.h>
#include <sqlite3.h>

#include "platform/fake/fake_log.h"
#include "tests/support/temp_dir.h"

namespace zarvolt::platform {
namespace {

// A store on this machine's disk holding the app's usual keys.
struct StoreOnDisk {
    StoreOnDisk() {
        for (int i = 0; i < 12; ++i) {
            store->setInt("item" + std::to_string(i), 1);
        }
        store->setInt("SoundEnabled", 1);
        store->setInt("VibrationEnabled", 1);
        store->setFloat("soundvolume", 1.0f);
        store->setInt("coin", 0);
    }
    test::TempDir dir;
    FakeLog log;
    std::unique_ptr<SqlitePreferenceStore> store =
        SqlitePreferenceStore::open(dir / SqlitePreferenceStore::fileName, log);
};

// One committed write, as every shot does for "coin".
void BM_PreferenceWrite(benchmark::State& state) {
    StoreOnDisk disk;
    std::int32_t coin = 0;
    for (auto _ : state) {
        disk.store->setInt("coin", ++coin);
    }
}
BENCHMARK(BM_PreferenceWrite)->Repetitions(5)->ReportAggregatesOnly(true);

void BM_PreferenceRead(benchmark::State& state) {
    StoreOnDisk disk;
    for (auto _ : state) {
        benchmark::DoNotOptimize(disk.store->getInt("VibrationEnabled", 1));
    }
}
BENCHMARK(BM_PreferenceRead)->Repetitions(5)->ReportAggregatesOnly(true);

// Opening the store on a file of the app's usual keys: the integrity check, the mark and layout
// checks and reading every value.
void BM_PreferenceOpen(benchmark::State& state) {
    StoreOnDisk disk;
    const std::filesystem::path file = disk.store->file();
    disk.store.reset();
    for (auto _ : state) {
        benchmark::DoNotOptimize(SqlitePreferenceStore::open(file, disk.log));
    }
}
BENCHMARK(BM_PreferenceOpen)->Repetitions(5)->ReportAggregatesOnly(true);

// The full integrity check the store runs on open beside the quick one it replaced, on the same
// file: what the full check costs.
void BM_PreferenceFileCheck(benchmark::State& state, const char* pragma) {
    StoreOnDisk disk;
    const std::filesystem::path file = disk.store->file();
    disk.store.reset();
    sqlite3* db = nullptr;
    sqlite3_open_v2(file.c_str(), &db, SQLITE_OPEN_READONLY, nullptr);
    for (auto _ : state) {
        sqlite3_stmt* statement = nullptr;
        sqlite3_prepare_v2(db, pragma, -1, &statement, nullptr);
        benchmark::DoNotOptimize(sqlite3_step(statement));
        sqlite3_finalize(statement);
    }
    sqlite3_close(db);
}
BENCHMARK_CAPTURE(BM_PreferenceFileCheck, quick, "PRAGMA quick_check(1)")
    ->Repetitions(5)
    ->ReportAggregatesOnly(true);
BENCHMARK_CAPTURE(BM_PreferenceFileCheck, integrity, "PRAGMA integrity_check(1)")
    ->Repetitions(5)
    ->ReportAggregatesOnly(true);

}  // namespace
}  // namespace zarvolt::platform
