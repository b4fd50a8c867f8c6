#pragma once

// Timed sequences as C++20 coroutines. A sequence is a function returning Routine that waits
// with co_await on one of the waits below; a component starts it with startCoroutine, which
// runs it at once up to its first wait. From then on the frame loop resumes it (never inline
// from another call), and it stops when its owner is deactivated or destroyed, when it is
// stopped by its handle, or when it returns.
//
//     Routine blink(Image* image) {
//         co_await WaitForSeconds{0.1f};       // game time
//         image->setEnabled(false);
//         co_await WaitUntil{[&] { return ready; }};
//     }

#include <coroutine>
#include <cstdint>
#include <functional>
#include <utility>

namespace Engine {

struct WaitForSeconds {
    float seconds;
};
struct WaitForSecondsRealtime {
    float seconds;
};
struct WaitForEndOfFrame {};
struct NextFrame {};
// g++ 12 destroys a lambda temporary twice when it is written inside the co_await expression
// and captures something with a destructor (a Handle, a shared_ptr). Name the condition first:
//     auto stillFlying = [card = Handle<Card>(c)] { return card && card->moving(); };
//     co_await WaitWhile{stillFlying};
// Lambdas that capture only references or plain values are safe inline.
struct WaitUntil {
    std::function<bool()> condition;
};
struct WaitWhile {
    std::function<bool()> condition;
};

class [[nodiscard]] Routine {
public:
    struct promise_type;
    using Handle = std::coroutine_handle<promise_type>;

    enum class WaitKind { None, NextFrame, EndOfFrame, GameTime, RealTime, Until, While, Child };

    struct promise_type {
        WaitKind waitKind = WaitKind::None;
        double waitTarget = 0;
        std::uint64_t waitFrame = 0;
        std::function<bool()> waitCondition;
        Handle child;

        Routine get_return_object() { return Routine(Handle::from_promise(*this)); }
        std::suspend_always initial_suspend() noexcept { return {}; }
        std::suspend_always final_suspend() noexcept { return {}; }
        void return_void() {}
        void unhandled_exception();

        struct Suspend {
            bool await_ready() const noexcept { return false; }
            void await_suspend(std::coroutine_handle<>) const noexcept {}
            void await_resume() const noexcept {}
        };
        Suspend await_transform(WaitForSeconds wait);
        Suspend await_transform(WaitForSecondsRealtime wait);
        Suspend await_transform(WaitForEndOfFrame wait);
        Suspend await_transform(NextFrame wait);
        Suspend await_transform(WaitUntil wait);
        Suspend await_transform(WaitWhile wait);
        // Awaiting another sequence runs it as a child; this one continues when it ends.
        Suspend await_transform(Routine child);
        ~promise_type();
    };

    Routine() = default;
    Routine(Routine&& other) noexcept : _handle(std::exchange(other._handle, {})) {}
    Routine& operator=(Routine&& other) noexcept;
    Routine(const Routine&) = delete;
    Routine& operator=(const Routine&) = delete;
    ~Routine();

    bool valid() const { return static_cast<bool>(_handle); }
    bool done() const { return !_handle || _handle.done(); }
    Handle release() { return std::exchange(_handle, {}); }

private:
    explicit Routine(Handle handle) : _handle(handle) {}
    Handle _handle;
};

// Names a running sequence so its owner can stop it; reads as not running once it ended.
class CoroutineHandle {
public:
    CoroutineHandle() = default;
    explicit CoroutineHandle(std::uint64_t id) : _id(id) {}
    std::uint64_t id() const { return _id; }
    bool isRunning() const;
    explicit operator bool() const { return isRunning(); }

private:
    std::uint64_t _id = 0;
};

} // namespace Engine
