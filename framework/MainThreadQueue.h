#pragma once

// A queue of actions bound for one thread, the main thread. Any thread may hand it an action:
// on the main thread the action runs at once, elsewhere it waits until the main thread drains
// the queue (once per frame). Until a thread has been attached no thread counts as the main
// thread, so every action waits for the first drain after attachment.

#include <atomic>
#include <cstddef>
#include <deque>
#include <functional>
#include <mutex>
#include <thread>

namespace Oskel {

class MainThreadQueue {
public:
    using Action = std::function<void()>;

    // Makes the calling thread the main thread.
    void attachToCurrentThread();
    bool isMainThread() const;

    // Thread-safe.
    void invokeAsync(Action action);

    // Main thread only: runs the queued actions in the order they were queued. Actions queued
    // by other threads while it runs wait for the next drain. If an action throws, the actions
    // not yet run stay queued, ahead of newer ones, for the next drain.
    void drain();

    std::size_t pendingCount() const;

private:
    std::atomic<std::thread::id> _mainThread{};
    mutable std::mutex _lockObject;
    std::deque<Action> _actions;
};

} // namespace Oskel
