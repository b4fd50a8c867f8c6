#pragma once

// A list of listeners called in the order they were added. A listener is removed by the id
// that adding it returned; removing or adding during a call takes effect for the next call.

#include <algorithm>
#include <functional>
#include <vector>

namespace Engine {

using ListenerId = unsigned;

template <class... Args>
class Event {
public:
    using Listener = std::function<void(Args...)>;

    ListenerId addListener(Listener listener) {
        ListenerId id = ++_nextId;
        _listeners.push_back({id, std::move(listener)});
        return id;
    }
    void removeListener(ListenerId id) {
        std::erase_if(_listeners, [id](const Entry& e) { return e.id == id; });
    }
    void removeAllListeners() { _listeners.clear(); }
    std::size_t listenerCount() const { return _listeners.size(); }

    void invoke(Args... args) const {
        // A copy, so listeners may add or remove listeners (or destroy the owner's object,
        // which is deferred) while the event runs.
        std::vector<Entry> snapshot = _listeners;
        for (const Entry& entry : snapshot)
            entry.listener(args...);
    }

private:
    struct Entry {
        ListenerId id;
        Listener listener;
    };
    std::vector<Entry> _listeners;
    ListenerId _nextId = 0;
};

} // namespace Engine
