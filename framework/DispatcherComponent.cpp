#include "framework/DispatcherComponent.h"

#include "framework/Dispatcher.h"
#include "platform/GameObject.h"
#include "platform/Log.h"
#include "platform/Runtime.h"

#include <exception>
#include <string>

namespace Oskel {

void DispatcherComponent::awake() {
    if (!Dispatcher::Attach(this)) {
        _duplicate = true;
        // Outside a frame a destroy is carried out at once, under the feet of the wake that
        // is still walking this object; inside one it waits for the end of the frame.
        Engine::Runtime* runtime = Engine::Runtime::current();
        if (runtime && runtime->isInFrame())
            Engine::GameObject::destroy(this);
        return;
    }
    _attached = true;
}

void DispatcherComponent::start() {
    if (_duplicate)
        Engine::GameObject::destroy(this);
}

void DispatcherComponent::update() {
    if (!_attached)
        return;
    // A failing action must not take the frame down with it; the actions after it stay
    // queued and run in the next frame.
    try {
        Dispatcher::ProcessQueue();
    } catch (const std::exception& failure) {
        Engine::Log::error(std::string("Dispatcher: a queued action failed: ") + failure.what());
    } catch (...) {
        Engine::Log::error("Dispatcher: a queued action failed");
    }
}

void DispatcherComponent::onDestroy() {
    if (_attached)
        Dispatcher::Detach(this);
    _attached = false;
}

} // namespace Oskel
