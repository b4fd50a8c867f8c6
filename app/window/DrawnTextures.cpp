#include "app/window/DrawnTextures.h"

#include <algorithm>
#if defined(__GLIBC__)
#include <malloc.h>
#endif

namespace Cardora::App {

void DrawnTextures::remove(Member* member) {
    std::erase(_members, member);
}

void DrawnTextures::endFrame(std::uint64_t nowMilliseconds) {
    _recent.push_back({_frame, nowMilliseconds});
    ++_frame;
    sweep(nowMilliseconds);
}

bool DrawnTextures::sweep(std::uint64_t nowMilliseconds) {
    constexpr std::uint64_t kSweepMilliseconds = 500;
    if (nowMilliseconds - _lastSweep < kSweepMilliseconds || _frame <= kKeepFrames)
        return false;
    _lastSweep = nowMilliseconds;
    // The last frame drawn at least kKeepMilliseconds ago; older ones are no longer needed.
    while (_recent.size() > 1 && nowMilliseconds - _recent[1].milliseconds >= kKeepMilliseconds)
        _recent.pop_front();
    if (_recent.empty() || nowMilliseconds - _recent.front().milliseconds < kKeepMilliseconds)
        return false;
    const std::uint64_t staleUpTo = std::min(_recent.front().frame, _frame - kKeepFrames);
    if (staleUpTo <= _swept)
        return false;
    _swept = staleUpTo;
    bool dropped = false;
    // Copied: a member may be dropped along with textures it shared.
    for (Member* member : std::vector<Member*>(_members))
        dropped = member->dropUnused(staleUpTo) || dropped;
    if (dropped)
        returnFreedMemory();
    return dropped;
}

void keepLargeBlocksApart() {
#if defined(__GLIBC__)
    // Decoded pictures and pages are hundreds of kilobytes to megabytes. Set explicitly, the
    // threshold stays put (by default it climbs after each large block is freed), so every
    // such block is mapped on its own and goes back to the system the moment it is freed,
    // whichever thread made it.
    mallopt(M_MMAP_THRESHOLD, 128 * 1024);
#endif
}

void returnFreedMemory() {
#if defined(__GLIBC__)
    // Pictures are large and freed in no particular order (some on reader threads, in heaps of
    // their own); without this the process keeps their pages.
    malloc_trim(0);
#endif
}

} // namespace Cardora::App
