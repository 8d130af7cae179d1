#include <cstddef>
#include <cstdint>
#include <string_view>

#include "fuzz/fuzz_folder.h"
#include "platform/desktop/sqlite_preference_store.h"
#include "platform/fake/fake_log.h"

// Any bytes as the store's file: it opens (or moves the file aside and starts fresh), reads and
// writes every type, and a reopen holds what was written. Never a crash.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace zarvolt;
    const std::filesystem::path folder = fuzz::processFolder() / "store";
    std::filesystem::remove_all(folder);
    const std::filesystem::path file = folder / platform::SqlitePreferenceStore::fileName;
    fuzz::writeFile(file, std::string_view(reinterpret_cast<const char*>(data), size));
    {
        platform::FakeLog log;
        auto store = platform::SqlitePreferenceStore::open(file, log);
        for (const char* key : {"coin", "item3", "soundvolume", "name"}) {
            static_cast<void>(store->getInt(key, 0));
            static_cast<void>(store->getFloat(key, 0));
            static_cast<void>(store->getString(key, ""));
        }
        store->setInt("coin", 7);
        store->setFloat("soundvolume", 0.5f);
        store->setString("name", "x");
        store->deleteKey("item3");
        if (!store->isPersistent()) {
            return 0;
        }
    }
    platform::FakeLog log;
    auto store = platform::SqlitePreferenceStore::open(file, log);
    if (store->getInt("coin", 0) != 7 || store->getString("name", "") != "x" ||
        store->hasKey("item3")) {
        __builtin_trap();
    }
    return 0;
}
