#pragma once

// Runs the timed sequences of the live components. The frame loop calls resumeFrame once per
// frame after the updates, and resumeEndOfFrame after drawing-side work; both resume only
// the sequences whose wait is over.

#include "platform/Coroutine.h"
#include "platform/Handle.h"

#include <cstdint>
#include <memory>
#include <vector>

namespace Engine {

class Component;

class CoroutineScheduler {
public:
    CoroutineScheduler() = default;
    ~CoroutineScheduler();
    CoroutineScheduler(const CoroutineScheduler&) = delete;
    CoroutineScheduler& operator=(const CoroutineScheduler&) = delete;

    CoroutineHandle start(Component& owner, Routine routine);
    void stop(std::uint64_t id);
    void stopAllOwnedBy(const Component& owner);
    bool isRunning(std::uint64_t id) const;
    std::size_t runningCount() const;

    void resumeFrame();
    void resumeEndOfFrame();

private:
    struct Entry {
        std::uint64_t id;
        Handle<Component> owner;
        const Component* ownerAddress;
        Routine::Handle coroutine;
        bool stopped = false;
        bool running = false;
    };

    void resumeWhere(bool endOfFrame);
    // Resumes the innermost waiting sequence of a chain when its wait is over; true when the
    // outermost one has finished.
    bool advance(Routine::Handle handle, bool endOfFrame);
    void compact();

    std::vector<std::unique_ptr<Entry>> _entries;
    std::uint64_t _nextId = 0;
    int _depth = 0;
};

} // namespace Engine
