/*
 * Turns two bus messages into a pause and a resume of one audio source. The source is looked up
 * once on waking, and the two handlers are registered while the component is enabled and removed
 * when it is disabled. Both handlers share that pointer and do nothing when no source was found.
 */
#include "framework/PauseMusic.h"

#include "framework/MessageIds.h"
#include "framework/MessageManager.h"
#include "platform/GameObject.h"
#include "platform/Sound.h"

namespace Oskel {

void PauseMusic::awake() {
    audioSource = getComponent<Engine::AudioSource>();
}

void PauseMusic::onEnable() {
    // Bound to this component, so the bus drops them should it go without its onDisable.
    MessageManager& bus = MessageManager::main();
    bus.AddObserver(MessageIds::AdvertisementManager::PauseMusic,
                    MessageObserver::Bind(this, &PauseMusic::OnPauseMusic));
    bus.AddObserver(MessageIds::AdvertisementManager::UnpauseMusic,
                    MessageObserver::Bind(this, &PauseMusic::OnUnpauseMusic));
}

void PauseMusic::onDisable() {
    MessageManager& bus = MessageManager::main();
    // Each binding is built anew here and has to name the same object and method as in onEnable to
    // match.
    bus.RemoveObserver(MessageIds::AdvertisementManager::PauseMusic,
                       MessageObserver::Bind(this, &PauseMusic::OnPauseMusic));
    bus.RemoveObserver(MessageIds::AdvertisementManager::UnpauseMusic,
                       MessageObserver::Bind(this, &PauseMusic::OnUnpauseMusic));
}

void PauseMusic::OnPauseMusic(const Message& message) {
    if (message.ID != MessageIds::AdvertisementManager::PauseMusic)
        return;
    if (audioSource)
        audioSource->pause();
}

void PauseMusic::OnUnpauseMusic(const Message& message) {
    if (message.ID != MessageIds::AdvertisementManager::UnpauseMusic)
        return;
    if (audioSource)
        audioSource->unPause();
}

} // namespace Oskel
