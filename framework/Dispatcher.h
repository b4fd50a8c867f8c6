#pragma once

// The process-wide way back to the main thread. Callbacks that arrive on other threads (ad
// networks, analytics services) hand their work to InvokeAsync; it runs in the live
// dispatcher's next per-frame update, after the actions queued before it.
//
// The dispatcher component of the start-up scene drives it: Attach when it wakes (false means
// another dispatcher is live and this one destroys its object), ProcessQueue in every update,
// Detach when it is destroyed.

#include <cstddef>
#include <functional>

namespace Oskel {

class Dispatcher {
public:
    // True on the thread the live dispatcher woke on. Until one has woken, on no thread.
    static bool isMainThread();

    // Any thread. On the main thread the action runs before this returns; elsewhere it is
    // queued for the next frame.
    static void InvokeAsync(std::function<void()> action);

    static bool Attach(const void* dispatcher);
    static void Detach(const void* dispatcher);
    static bool instanceExists();

    // The per-frame drain, main thread only.
    static void ProcessQueue();
    static std::size_t PendingCount();
};

} // namespace Oskel
