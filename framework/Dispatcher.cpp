#include "framework/Dispatcher.h"

#include "framework/MainThreadQueue.h"

#include <atomic>

namespace Oskel {

namespace {

MainThreadQueue& queue() {
    static MainThreadQueue mainQueue;
    return mainQueue;
}

// Only the dispatcher component touches it, on the main thread; atomic so that a stray call
// from elsewhere is still well defined.
std::atomic<const void*> _instance{nullptr};

} // namespace

bool Dispatcher::isMainThread() {
    return queue().isMainThread();
}

void Dispatcher::InvokeAsync(std::function<void()> action) {
    queue().invokeAsync(std::move(action));
}

bool Dispatcher::Attach(const void* dispatcher) {
    if (!dispatcher)
        return false;
    const void* live = nullptr;
    if (!_instance.compare_exchange_strong(live, dispatcher))
        return live == dispatcher;
    queue().attachToCurrentThread();
    return true;
}

void Dispatcher::Detach(const void* dispatcher) {
    const void* expected = dispatcher;
    _instance.compare_exchange_strong(expected, nullptr);
}

bool Dispatcher::instanceExists() {
    return _instance.load() != nullptr;
}

void Dispatcher::ProcessQueue() {
    queue().drain();
}

std::size_t Dispatcher::PendingCount() {
    return queue().pendingCount();
}

} // namespace Oskel
