// The child of the preference store's crash test: counts "coin" up from its stored value, one
// committed write at a time, and prints each value only after its write has returned, until it
// is killed.
#include <unistd.h>

#include <cstdio>

#include "platform/desktop/desktop_log.h"
#include "platform/desktop/sqlite_preference_store.h"

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fputs("usage: zarvolt_coin_writer STORE_FILE\n", stderr);
        return 2;
    }
    zarvolt::platform::DesktopLog log;
    const auto store = zarvolt::platform::SqlitePreferenceStore::open(argv[1], log);
    for (std::int32_t coin = store->getInt("coin", 0) + 1;; ++coin) {
        store->setInt("coin", coin);
        char line[16];
        const int length = std::snprintf(line, sizeof line, "%d\n", coin);
        // One write(2) a line: a pipe takes it whole, so a kill never leaves half a number.
        if (write(STDOUT_FILENO, line, static_cast<std::size_t>(length)) != length) {
            return 1;
        }
    }
}
