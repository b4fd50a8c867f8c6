/*
 * Puts a thin layer between SQLite and its default VFS that forwards each file call and counts the
 * syncs, split by whether the thread that last called reset or another one made them. Installing
 * makes the layer the default, so it must come before the connections to be measured are opened;
 * those opened earlier bypass it. The counts are process-wide, summed over all files opened
 * through the layer.
 */
#include "bench/platform/PreferencesSyncCounter.h"

#include <atomic>
#include <sqlite3.h>
#include <thread>

namespace Engine::Bench {
namespace {

// The wrapped file comes first; the default VFS's own file follows it in the same block.
struct CountingFile {
    // Must stay the first member: SQLite passes a pointer to it, which the functions here cast
    // back to the whole wrapper.
    sqlite3_file base;
    sqlite3_file* real;
};

sqlite3_vfs* g_real = nullptr;
sqlite3_vfs g_counting;
sqlite3_io_methods g_methods;
std::atomic<std::thread::id> g_mainThread;
std::atomic<std::int64_t> g_mainSyncs{0};
std::atomic<std::int64_t> g_otherSyncs{0};

sqlite3_file* real(sqlite3_file* file) {
    return reinterpret_cast<CountingFile*>(file)->real;
}

// Counts the call before forwarding it, so a sync that fails is counted too; SQLite still gets the
// real result.
int countingSync(sqlite3_file* file, int flags) {
    (std::this_thread::get_id() == g_mainThread.load() ? g_mainSyncs : g_otherSyncs)++;
    return real(file)->pMethods->xSync(real(file), flags);
}

int countingOpen(sqlite3_vfs*, sqlite3_filename name, sqlite3_file* file, int flags,
                 int* outFlags) {
    auto* wrapper = reinterpret_cast<CountingFile*>(file);
    // The real file lives just past the wrapper, in memory SQLite allocated from szOsFile, so
    // nothing here allocates or frees it.
    wrapper->real = reinterpret_cast<sqlite3_file*>(wrapper + 1);
    // Cleared first so that an open that fails before setting the methods leaves null, not
    // leftover bytes, for the test below.
    wrapper->real->pMethods = nullptr;
    const int rc = g_real->xOpen(g_real, name, wrapper->real, flags, outFlags);
    // SQLite calls xClose after a failed open if the methods are non-null. Mirroring the real
    // file's state gives it that close exactly when it needs one.
    wrapper->base.pMethods = wrapper->real->pMethods != nullptr ? &g_methods : nullptr;
    return rc;
}

// Version 3, as the default VFS's files are; every call goes to the wrapped file.
void fillMethods() {
    g_methods.iVersion = 3;
    g_methods.xClose = [](sqlite3_file* f) { return real(f)->pMethods->xClose(real(f)); };
    g_methods.xRead = [](sqlite3_file* f, void* data, int amount, sqlite3_int64 offset) {
        return real(f)->pMethods->xRead(real(f), data, amount, offset);
    };
    g_methods.xWrite = [](sqlite3_file* f, const void* data, int amount, sqlite3_int64 offset) {
        return real(f)->pMethods->xWrite(real(f), data, amount, offset);
    };
    g_methods.xTruncate = [](sqlite3_file* f, sqlite3_int64 size) {
        return real(f)->pMethods->xTruncate(real(f), size);
    };
    g_methods.xSync = countingSync;
    g_methods.xFileSize = [](sqlite3_file* f, sqlite3_int64* size) {
        return real(f)->pMethods->xFileSize(real(f), size);
    };
    g_methods.xLock = [](sqlite3_file* f, int level) {
        return real(f)->pMethods->xLock(real(f), level);
    };
    g_methods.xUnlock = [](sqlite3_file* f, int level) {
        return real(f)->pMethods->xUnlock(real(f), level);
    };
    g_methods.xCheckReservedLock = [](sqlite3_file* f, int* out) {
        return real(f)->pMethods->xCheckReservedLock(real(f), out);
    };
    g_methods.xFileControl = [](sqlite3_file* f, int op, void* arg) {
        return real(f)->pMethods->xFileControl(real(f), op, arg);
    };
    g_methods.xSectorSize = [](sqlite3_file* f) { return real(f)->pMethods->xSectorSize(real(f)); };
    g_methods.xDeviceCharacteristics = [](sqlite3_file* f) {
        return real(f)->pMethods->xDeviceCharacteristics(real(f));
    };
    // The shared-memory calls serve WAL mode, and the fetch pair below serves memory-mapped reads.
    g_methods.xShmMap = [](sqlite3_file* f, int region, int size, int extend, void volatile** out) {
        return real(f)->pMethods->xShmMap(real(f), region, size, extend, out);
    };
    g_methods.xShmLock = [](sqlite3_file* f, int offset, int n, int flags) {
        return real(f)->pMethods->xShmLock(real(f), offset, n, flags);
    };
    g_methods.xShmBarrier = [](sqlite3_file* f) { real(f)->pMethods->xShmBarrier(real(f)); };
    g_methods.xShmUnmap = [](sqlite3_file* f, int remove) {
        return real(f)->pMethods->xShmUnmap(real(f), remove);
    };
    g_methods.xFetch = [](sqlite3_file* f, sqlite3_int64 offset, int amount, void** out) {
        return real(f)->pMethods->xFetch(real(f), offset, amount, out);
    };
    g_methods.xUnfetch = [](sqlite3_file* f, sqlite3_int64 offset, void* page) {
        return real(f)->pMethods->xUnfetch(real(f), offset, page);
    };
}

} // namespace

namespace SyncCounter {

void install() {
    // A second pass would find the counting VFS as the default and wrap it in itself, so opening a
    // file would recurse without end. Returning here also leaves the current counts alone.
    if (g_real != nullptr)
        return;
    sqlite3_initialize();
    g_real = sqlite3_vfs_find(nullptr);
    // The copy keeps the real VFS's other functions, such as delete and full path, along with its
    // private data.
    g_counting = *g_real;
    g_counting.zName = "sync-counting";
    g_counting.pNext = nullptr;
    // Room for both files in one block: a 16-byte wrapper and a real file of 120 bytes would need
    // 136.
    g_counting.szOsFile = static_cast<int>(sizeof(CountingFile)) + g_real->szOsFile;
    g_counting.xOpen = countingOpen;
    fillMethods();
    // The 1 makes it the default, so opens that name no VFS come through here. Registration
    // follows the setup because SQLite may use the VFS from then on.
    sqlite3_vfs_register(&g_counting, 1);
    reset();
}

// Call it from the thread whose syncs should count as the main ones, as the caller takes that
// role.
void reset() {
    g_mainThread = std::this_thread::get_id();
    g_mainSyncs = 0;
    g_otherSyncs = 0;
}

SyncCounts counts() {
    return {g_mainSyncs.load(), g_otherSyncs.load()};
}

} // namespace SyncCounter
} // namespace Engine::Bench
