#include "framework/MainThreadQueue.h"

#include "platform/Log.h"

#include <utility>

namespace Oskel {

void MainThreadQueue::attachToCurrentThread() {
    _mainThread.store(std::this_thread::get_id());
}

bool MainThreadQueue::isMainThread() const {
    return _mainThread.load() == std::this_thread::get_id();
}

void MainThreadQueue::invokeAsync(Action action) {
    if (!action)
        return;
    if (isMainThread()) {
        action();
        return;
    }
    std::lock_guard lock(_lockObject);
    _actions.push_back(std::move(action));
}

void MainThreadQueue::drain() {
    if (!isMainThread()) {
        Engine::Log::error("Dispatcher: the queue can only be run on the main thread");
        return;
    }
    // The actions run outside the lock, so a worker that queues meanwhile never waits on
    // main-thread work (and an action may wait for such a worker without a deadlock).
    std::deque<Action> batch;
    {
        std::lock_guard lock(_lockObject);
        batch.swap(_actions);
    }
    struct RequeueRest {
        MainThreadQueue& queue;
        std::deque<Action>& rest;
        ~RequeueRest() {
            if (rest.empty())
                return;
            std::lock_guard lock(queue._lockObject);
            queue._actions.insert(queue._actions.begin(), std::make_move_iterator(rest.begin()),
                                  std::make_move_iterator(rest.end()));
        }
    } requeue{*this, batch};
    while (!batch.empty()) {
        Action action = std::move(batch.front());
        batch.pop_front();
        action();
    }
}

std::size_t MainThreadQueue::pendingCount() const {
    std::lock_guard lock(_lockObject);
    return _actions.size();
}

} // namespace Oskel
