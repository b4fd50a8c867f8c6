/*
 * Keeps started sequences in a list and resumes those whose wait is over, in two passes: one for
 * ordinary waits and one for end-of-frame waits. Stopping only marks an entry; compact() destroys
 * the coroutine and drops the entry, and does so only while _depth is zero. That lets a running
 * sequence stop itself, stop others or start new ones without its own frame being freed under it.
 */
#include "platform/CoroutineScheduler.h"

#include "platform/Component.h"
#include "platform/Time.h"

#include <algorithm>

namespace Engine {

CoroutineScheduler::~CoroutineScheduler() {
    for (auto& entry : _entries)
        if (entry->coroutine)
            entry->coroutine.destroy();
}

CoroutineHandle CoroutineScheduler::start(Component& owner, Routine routine) {
    Routine::Handle handle = routine.release();
    if (!handle)
        return {};
    auto entry = std::make_unique<Entry>();
    entry->id = ++_nextId;
    entry->owner = Handle<Component>(&owner);
    entry->ownerAddress = &owner;
    entry->coroutine = handle;
    // Stays valid if the sequence starts others and _entries reallocates, since the vector holds
    // pointers to the entries.
    Entry* raw = entry.get();
    _entries.push_back(std::move(entry));

    // The first stretch runs now, as the caller expects of a started sequence.
    ++_depth;
    raw->running = true;
    handle.resume();
    raw->running = false;
    --_depth;
    if (handle.done())
        raw->stopped = true;
    // The id is copied first because compact() frees the entry when the sequence has already
    // ended.
    CoroutineHandle result(raw->id);
    compact();
    return result;
}

void CoroutineScheduler::stop(std::uint64_t id) {
    for (auto& entry : _entries)
        if (entry->id == id)
            entry->stopped = true;
    compact();
}

void CoroutineScheduler::stopAllOwnedBy(const Component& owner) {
    // Compares the plain address, so entries match even if their owner handle no longer resolves.
    for (auto& entry : _entries)
        if (entry->ownerAddress == &owner)
            entry->stopped = true;
    compact();
}

bool CoroutineScheduler::isRunning(std::uint64_t id) const {
    for (const auto& entry : _entries)
        if (entry->id == id)
            return !entry->stopped && entry->owner;
    return false;
}

std::size_t CoroutineScheduler::runningCount() const {
    return static_cast<std::size_t>(std::count_if(
        _entries.begin(), _entries.end(), [](const auto& e) { return !e->stopped && e->owner; }));
}

void CoroutineScheduler::resumeFrame() {
    resumeWhere(false);
}
void CoroutineScheduler::resumeEndOfFrame() {
    resumeWhere(true);
}

void CoroutineScheduler::resumeWhere(bool endOfFrame) {
    ++_depth;
    // Sequences started during this pass wait for the next one.
    std::size_t count = _entries.size();
    for (std::size_t i = 0; i < count; ++i) {
        // Indexed afresh on each turn because a resumed sequence may append to _entries; nothing
        // is erased while _depth is above zero, so count stays in range.
        Entry* entry = _entries[i].get();
        if (entry->stopped)
            continue;
        Component* owner = entry->owner.get();
        // An inactive owner ends the sequence for good; activating the object again does not
        // continue it.
        if (!owner || owner->gameObject().isDestroyPending() ||
            !owner->gameObject().activeInHierarchy()) {
            entry->stopped = true;
            continue;
        }
        entry->running = true;
        bool finished = advance(entry->coroutine, endOfFrame);
        entry->running = false;
        if (finished)
            entry->stopped = true;
    }
    --_depth;
    compact();
}

namespace {
constexpr double kWaitTolerance = 1e-6; // seconds
} // namespace

// Resumes the sequence if its wait is over in this pass, and returns true only when that resume
// ran it to its end.
bool CoroutineScheduler::advance(Routine::Handle handle, bool endOfFrame) {
    auto& promise = handle.promise();
    std::uint64_t frame = Time::frameCount();
    bool ready = false;
    switch (promise.waitKind) {
    case Routine::WaitKind::None:
        ready = !endOfFrame;
        break;
    case Routine::WaitKind::NextFrame:
        // A wait begun in frame 7 is not ready before frame 8, even if the pass for frame 7 comes
        // after it.
        ready = !endOfFrame && frame > promise.waitFrame;
        break;
    case Routine::WaitKind::EndOfFrame:
        ready = endOfFrame;
        break;
    case Routine::WaitKind::GameTime:
        // Frame steps such as 1/60 s do not add up exactly in binary; without the tolerance a
        // one-second wait at 60 frames per second would take 61 frames now and then.
        ready = !endOfFrame && frame > promise.waitFrame &&
                Time::time() + kWaitTolerance >= promise.waitTarget;
        break;
    case Routine::WaitKind::RealTime:
        ready = !endOfFrame && frame > promise.waitFrame &&
                Time::realtimeSinceStartup() + kWaitTolerance >= promise.waitTarget;
        break;
    case Routine::WaitKind::Until:
        // The frame test comes first, so the condition is not called in the frame the wait began.
        ready = !endOfFrame && frame > promise.waitFrame && promise.waitCondition();
        break;
    case Routine::WaitKind::While:
        ready = !endOfFrame && frame > promise.waitFrame && !promise.waitCondition();
        break;
    case Routine::WaitKind::Child:
        // Only the innermost wait is tested. When the child ends, the parent resumes in this same
        // pass without losing a frame.
        if (advance(promise.child, endOfFrame)) {
            promise.child.destroy();
            promise.child = {};
            ready = true;
        }
        break;
    }
    if (!ready)
        return false;
    // Cleared before resuming, because the sequence writes its next wait into these fields while
    // it runs.
    promise.waitKind = Routine::WaitKind::None;
    promise.waitCondition = nullptr;
    handle.resume();
    return handle.done();
}

void CoroutineScheduler::compact() {
    if (_depth > 0)
        return; // a sequence is executing; its frame must stay until it suspends
    std::erase_if(_entries, [](const std::unique_ptr<Entry>& entry) {
        // Entries whose owner is gone are removed too, even if nobody stopped them.
        if (!entry->stopped && entry->owner)
            return false;
        if (entry->coroutine)
            entry->coroutine.destroy();
        return true;
    });
}

} // namespace Engine
