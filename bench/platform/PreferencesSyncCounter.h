#pragma once

// Counts the syncs SQLite asks of the file system, by thread: a VFS that wraps the default one
// and passes every call through, counting xSync on the way. Installed as the default VFS, it
// sees every connection opened after it, the preferences store's included.

#include <cstdint>

namespace Engine::Bench {

struct SyncCounts {
    std::int64_t mainThread = 0; // syncs made on the thread that called reset()
    std::int64_t otherThreads = 0;
};

namespace SyncCounter {

// Wraps the default VFS; safe to call more than once.
void install();
// Zeroes the counts and takes the calling thread as the main thread.
void reset();
SyncCounts counts();

} // namespace SyncCounter
} // namespace Engine::Bench
