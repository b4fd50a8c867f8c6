/*
 * Passes a component's requests on to the object that owns it and to the current runtime. Changes
 * of the enabled flag go to the object, which does the notifying, and coroutines are started and
 * stopped in the runtime's scheduler with this component as their owner. transform() needs an
 * owning object, while the other methods also cope without one.
 */
#include "platform/Component.h"

#include "platform/Log.h"
#include "platform/Runtime.h"

namespace Engine {

RectTransform& Component::transform() const {
    return _gameObject->transform();
}

void Component::setEnabled(bool enabled) {
    if (enabled == _enabled)
        return;
    _enabled = enabled;
    // Before the component is attached, the flag alone is kept.
    if (!_gameObject)
        return;
    if (enabled)
        _gameObject->notifyComponentEnabled(*this);
    else
        _gameObject->notifyComponentDisabled(*this);
}

bool Component::isActiveAndEnabled() const {
    return _enabled && _gameObject && _gameObject->activeInHierarchy();
}

CoroutineHandle Component::startCoroutine(Routine routine) {
    Runtime* runtime = Runtime::current();
    if (!runtime || !_gameObject || !_gameObject->activeInHierarchy()) {
        Log::warning("Coroutine couldn't be started because the game object '" +
                     (_gameObject ? _gameObject->name() : std::string("?")) + "' is inactive!");
        return {};
    }
    return runtime->coroutines().start(*this, std::move(routine));
}

void Component::stopCoroutine(CoroutineHandle& handle) {
    if (Runtime* runtime = Runtime::current(); runtime && handle.id() != 0)
        runtime->coroutines().stop(handle.id());
    // Cleared even without a runtime, so stopping the same handle again does nothing.
    handle = {};
}

void Component::stopAllCoroutines() {
    if (Runtime* runtime = Runtime::current())
        runtime->coroutines().stopAllOwnedBy(*this);
}

} // namespace Engine
