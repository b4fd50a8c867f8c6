/*
 * Turns each co_await of a sequence into a record in its promise: the kind of wait, its target
 * time or condition, and the frame it began in. Nothing here decides that a wait is over;
 * CoroutineScheduler::advance reads the record and resumes the handle. A Routine owns its
 * coroutine frame until release() gives it away, and a waiting parent's promise owns its child.
 */
#include "platform/Coroutine.h"

#include "platform/Log.h"
#include "platform/Runtime.h"
#include "platform/Time.h"

#include <exception>

namespace Engine {

void Routine::promise_type::unhandled_exception() {
    // Game code does not throw across components; an escaping exception is a programming
    // error that must not be silently swallowed by the scheduler.
    Log::error("A timed sequence ended with an exception");
    std::terminate();
}

Routine::promise_type::Suspend Routine::promise_type::await_transform(WaitForSeconds wait) {
    waitKind = WaitKind::GameTime;
    // The deadline is fixed here: awaiting 0.5 s at game time 10.0 stores 10.5. A wait of zero
    // still lasts until a later frame, because the scheduler also compares waitFrame.
    waitTarget = Time::time() + wait.seconds;
    waitFrame = Time::frameCount();
    return {};
}

Routine::promise_type::Suspend Routine::promise_type::await_transform(WaitForSecondsRealtime wait) {
    waitKind = WaitKind::RealTime;
    waitTarget = Time::realtimeSinceStartup() + wait.seconds;
    waitFrame = Time::frameCount();
    return {};
}

Routine::promise_type::Suspend Routine::promise_type::await_transform(WaitForEndOfFrame) {
    waitKind = WaitKind::EndOfFrame;
    waitFrame = Time::frameCount();
    return {};
}

Routine::promise_type::Suspend Routine::promise_type::await_transform(NextFrame) {
    waitKind = WaitKind::NextFrame;
    waitFrame = Time::frameCount();
    return {};
}

Routine::promise_type::Suspend Routine::promise_type::await_transform(WaitUntil wait) {
    waitKind = WaitKind::Until;
    waitCondition = std::move(wait.condition);
    waitFrame = Time::frameCount();
    return {};
}

Routine::promise_type::Suspend Routine::promise_type::await_transform(WaitWhile wait) {
    waitKind = WaitKind::While;
    waitCondition = std::move(wait.condition);
    waitFrame = Time::frameCount();
    return {};
}

Routine::promise_type::Suspend Routine::promise_type::await_transform(Routine routine) {
    // Released so that the parameter's destructor does not destroy the frame the parent is about
    // to wait for.
    Handle started = routine.release();
    waitFrame = Time::frameCount();
    if (!started) {
        waitKind = WaitKind::NextFrame;
        return {};
    }
    started.resume(); // a child runs at once up to its own first wait, like a started sequence
    if (started.done()) {
        started.destroy();
        // The parent has to suspend even though the child has already finished, so it continues on
        // the next frame.
        waitKind = WaitKind::NextFrame;
        return {};
    }
    waitKind = WaitKind::Child;
    child = started;
    return {};
}

Routine::promise_type::~promise_type() {
    // Destroying a waiting parent thus takes the whole chain of nested children with it.
    if (child)
        child.destroy();
}

Routine& Routine::operator=(Routine&& other) noexcept {
    if (this != &other) {
        if (_handle)
            _handle.destroy();
        _handle = std::exchange(other._handle, {});
    }
    return *this;
}

Routine::~Routine() {
    if (_handle)
        _handle.destroy();
}

bool CoroutineHandle::isRunning() const {
    Runtime* runtime = Runtime::current();
    return _id != 0 && runtime && runtime->coroutines().isRunning(_id);
}

} // namespace Engine
