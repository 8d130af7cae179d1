/*
 * Puts a thin layer between SQLite and its real file system so that a test can make writes or
 * shared-memory growth fail at a chosen moment. Construction registers the layer as the default
 * VFS, and files opened through it get a method table that forwards to the real file. Writes and
 * shared-memory mapping first consult switches on the owning object, which may be changed while
 * files are open. Connections opened through it must be closed before the object is destroyed,
 * because their files point back to it.
 */
#pragma once

#include <sqlite3.h>

#include <atomic>
#include <cstddef>
#include <limits>

namespace zarvolt::test {

// SQLite's own file system with writes that fail on demand as on a full disk, made the default for
// every connection opened while it lives: the store under test uses it without knowing.
class FailingSqliteVfs {
public:
    // Starting from a copy of the real VFS keeps its other entries, such as deleting files and
    // resolving paths, so only opening is replaced. The copied pNext is cleared because it belongs
    // to SQLite's own list.
    FailingSqliteVfs() : m_real(sqlite3_vfs_find(nullptr)), m_vfs(*m_real) {
        m_vfs.zName = "zarvolt-failing";
        // SQLite allocates this many bytes for each open file. The block must hold our File and
        // the real file system's structure behind it; a smaller size would let the real open write
        // past the end.
        m_vfs.szOsFile = static_cast<int>(sizeof(File)) + m_real->szOsFile;
        m_vfs.pAppData = this;
        m_vfs.xOpen = &open;
        m_vfs.pNext = nullptr;
        sqlite3_vfs_register(&m_vfs, 1);
    }
    // The real VFS is registered again as the default, since removing the current default leaves
    // the choice of the next one to SQLite.
    ~FailingSqliteVfs() {
        sqlite3_vfs_unregister(&m_vfs);
        sqlite3_vfs_register(m_real, 1);
    }
    // SQLite keeps the address of m_vfs, and m_vfs points back to this object, so a copy would not
    // be the registered one.
    FailingSqliteVfs(const FailingSqliteVfs&) = delete;
    FailingSqliteVfs& operator=(const FailingSqliteVfs&) = delete;

    // Takes effect from the next write, also on files already open. Reads, syncs and truncation
    // still go through.
    void failWrites(bool fail) { m_failing = fail; }
    // Shared memory that cannot grow, as a write-ahead log's index on a full disk: SQLite writes
    // into its file to place every new region.
    void failSharedMemory(bool fail) { m_failingShm = fail; }
    // A disk with room for this much write-ahead log and no more: a write past it is refused.
    void limitLog(sqlite3_int64 bytes) { m_logLimit = bytes; }
    // Counts refused writes and refused shared-memory growth together, and is not reset when a
    // switch is turned off. A test can use it to confirm that the failure it set up was really
    // hit.
    int refusedWrites() const { return m_refused; }

private:
    // Our part of a file, followed in the same block by the real file system's part.
    struct File {
        // Must stay the first member: SQLite passes a sqlite3_file pointer, and the casts here
        // rely on it being the address of the whole File.
        sqlite3_file base;
        FailingSqliteVfs* owner;
        bool isLog;
        sqlite3_file* real() {
            return reinterpret_cast<sqlite3_file*>(reinterpret_cast<char*>(this) + sizeof(File));
        }
    };
    static File* of(sqlite3_file* file) { return reinterpret_cast<File*>(file); }
    static sqlite3_file* real(sqlite3_file* file) { return of(file)->real(); }

    // The end is offset plus amount, so a write may fill the log exactly to the limit. With a
    // limit of 4096, 96 bytes at offset 4000 pass and 97 are refused. The limit applies to log
    // files alone, while failWrites covers each file.
    bool refuses(const File& file, sqlite3_int64 end) {
        const bool refused = m_failing || (file.isLog && end > m_logLimit);
        if (refused) {
            ++m_refused;
        }
        return refused;
    }

    static int open(sqlite3_vfs* vfs, sqlite3_filename name, sqlite3_file* file, int flags,
                    int* outFlags) {
        auto* self = static_cast<FailingSqliteVfs*>(vfs->pAppData);
        File* ours = of(file);
        ours->owner = self;
        ours->isLog = (flags & SQLITE_OPEN_WAL) != 0;
        // SQLite calls xClose after a failed open if pMethods is set. It is therefore cleared
        // first and filled in only when the real open set its own, whatever the result code says.
        ours->base.pMethods = nullptr;
        // The real VFS gets its own pointer, not the one passed in, because pAppData of the copy
        // now holds this object.
        const int rc = self->m_real->xOpen(self->m_real, name, ours->real(), flags, outFlags);
        if (ours->real()->pMethods != nullptr) {
            ours->base.pMethods = &kMethods;
        }
        return rc;
    }

    static int close(sqlite3_file* f) { return real(f)->pMethods->xClose(real(f)); }
    static int read(sqlite3_file* f, void* buffer, int amount, sqlite3_int64 offset) {
        return real(f)->pMethods->xRead(real(f), buffer, amount, offset);
    }
    static int write(sqlite3_file* f, const void* buffer, int amount, sqlite3_int64 offset) {
        // A refused write touches nothing on disk; SQLite sees the same code as for a full disk.
        if (of(f)->owner->refuses(*of(f), offset + amount)) {
            return SQLITE_FULL;
        }
        return real(f)->pMethods->xWrite(real(f), buffer, amount, offset);
    }
    static int truncate(sqlite3_file* f, sqlite3_int64 size) {
        return real(f)->pMethods->xTruncate(real(f), size);
    }
    static int sync(sqlite3_file* f, int flags) { return real(f)->pMethods->xSync(real(f), flags); }
    static int fileSize(sqlite3_file* f, sqlite3_int64* size) {
        return real(f)->pMethods->xFileSize(real(f), size);
    }
    static int lock(sqlite3_file* f, int level) { return real(f)->pMethods->xLock(real(f), level); }
    static int unlock(sqlite3_file* f, int level) {
        return real(f)->pMethods->xUnlock(real(f), level);
    }
    static int checkReservedLock(sqlite3_file* f, int* out) {
        return real(f)->pMethods->xCheckReservedLock(real(f), out);
    }
    static int fileControl(sqlite3_file* f, int op, void* arg) {
        return real(f)->pMethods->xFileControl(real(f), op, arg);
    }
    static int sectorSize(sqlite3_file* f) { return real(f)->pMethods->xSectorSize(real(f)); }
    static int deviceCharacteristics(sqlite3_file* f) {
        return real(f)->pMethods->xDeviceCharacteristics(real(f));
    }
    static int shmMap(sqlite3_file* f, int region, int size, int extend, void volatile** out) {
        // Only requests that may enlarge the shared memory are refused. Mapping with extend at 0
        // still goes to the real file, so regions already there stay reachable.
        if (extend && of(f)->owner->m_failingShm) {
            ++of(f)->owner->m_refused;
            return SQLITE_IOERR_SHMSIZE;
        }
        return real(f)->pMethods->xShmMap(real(f), region, size, extend, out);
    }
    static int shmLock(sqlite3_file* f, int offset, int n, int flags) {
        return real(f)->pMethods->xShmLock(real(f), offset, n, flags);
    }
    static void shmBarrier(sqlite3_file* f) { real(f)->pMethods->xShmBarrier(real(f)); }
    static int shmUnmap(sqlite3_file* f, int deleteFlag) {
        return real(f)->pMethods->xShmUnmap(real(f), deleteFlag);
    }
    // No memory-mapped reads: every page goes through read() above.
    static int fetch(sqlite3_file*, sqlite3_int64, int, void** out) {
        *out = nullptr;
        return SQLITE_OK;
    }
    static int unfetch(sqlite3_file*, sqlite3_int64, void*) { return SQLITE_OK; }

    // The entries are positional and must follow the field order of sqlite3_io_methods. The
    // leading version 3 tells SQLite that the shared-memory and fetch entries are present.
    static constexpr sqlite3_io_methods kMethods = {
        3,
        &close,
        &read,
        &write,
        &truncate,
        &sync,
        &fileSize,
        &lock,
        &unlock,
        &checkReservedLock,
        &fileControl,
        &sectorSize,
        &deviceCharacteristics,
        &shmMap,
        &shmLock,
        &shmBarrier,
        &shmUnmap,
        &fetch,
        &unfetch,
    };

    // Must be declared before m_vfs, which is initialised by copying what this points to.
    sqlite3_vfs* m_real;
    sqlite3_vfs m_vfs;
    // The switches and the counter are atomic so that a test can change or read them while another
    // thread is writing through SQLite.
    std::atomic<bool> m_failing = false;
    std::atomic<bool> m_failingShm = false;
    std::atomic<int> m_refused = 0;
    std::atomic<sqlite3_int64> m_logLimit = std::numeric_limits<sqlite3_int64>::max();
};

}  // namespace zarvolt::test
