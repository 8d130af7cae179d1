#include "platform/desktop/sqlite_preference_store.h"

#include <benchmark/benchmark.h>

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

}  // namespace
}  // namespace zarvolt::platform
