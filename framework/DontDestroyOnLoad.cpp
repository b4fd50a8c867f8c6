/*
 * Hands the whole owning object, not this component alone, to the engine's keep-alive call.
 */
#include "framework/DontDestroyOnLoad.h"

#include "platform/GameObject.h"

namespace Oskel {

void DontDestroyOnLoad::start() {
    Engine::GameObject::dontDestroyOnLoad(&gameObject());
}

} // namespace Oskel
