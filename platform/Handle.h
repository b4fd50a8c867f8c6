#pragma once

// Non-owning references that know when their object is gone. An object that can die while
// others still refer to it (objects, components) derives from Trackable; Handle<T> reads as
// null from the moment the object is destroyed.

#include <memory>

namespace Engine {

class Trackable {
public:
    Trackable() : _alive(std::make_shared<bool>(true)) {}
    Trackable(const Trackable&) = delete;
    Trackable& operator=(const Trackable&) = delete;
    virtual ~Trackable() { *_alive = false; }

    const std::shared_ptr<bool>& aliveToken() const { return _alive; }

protected:
    // Destruction of an engine object is deferred; from the moment it is final (end of the
    // frame) handles must read as none even while the memory is still being torn down.
    void markDead() { *_alive = false; }

private:
    std::shared_ptr<bool> _alive;
};

template <class T>
class Handle {
public:
    Handle() = default;
    Handle(std::nullptr_t) {}
    Handle(T* object) {
        if (object) {
            _object = object;
            _alive = object->aliveToken();
        }
    }

    T* get() const { return (_alive && *_alive) ? _object : nullptr; }
    T* operator->() const { return get(); }
    T& operator*() const { return *get(); }
    explicit operator bool() const { return get() != nullptr; }
    bool operator==(const Handle& o) const { return get() == o.get(); }
    bool operator==(const T* o) const { return get() == o; }
    void reset() {
        _object = nullptr;
        _alive.reset();
    }

private:
    T* _object = nullptr;
    std::shared_ptr<bool> _alive;
};

} // namespace Engine
