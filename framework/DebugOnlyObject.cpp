/*
 * Destroys the whole owning object at start, not just this component, outside development builds.
 */
#include "framework/DebugOnlyObject.h"

#include "platform/Application.h"
#include "platform/GameObject.h"

namespace Oskel {

void DebugOnlyObject::start() {
    if (!Engine::Application::isDevelopmentBuild())
        Engine::GameObject::destroy(&gameObject());
}

} // namespace Oskel
