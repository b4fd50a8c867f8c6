/*
 * Mutes and restores the global listener volume on two bus messages. The remembered volume and the
 * paused flag are static, so all instances act as one. The first pause saves the volume, and the
 * first resume restores it and ends the pause for every instance.
 */
#include "framework/PauseMusicAudioListener.h"

#include "framework/MessageIds.h"
#include "framework/MessageManager.h"
#include "platform/Sound.h"

namespace Oskel {

void PauseMusicAudioListener::onEnable() {
    // Bound to this component, so the bus drops them should it go without its onDisable.
    MessageManager& bus = MessageManager::main();
    bus.AddObserver(MessageIds::AdvertisementManager::PauseMusic,
                    MessageObserver::Bind(this, &PauseMusicAudioListener::OnPauseMusic));
    bus.AddObserver(MessageIds::AdvertisementManager::UnpauseMusic,
                    MessageObserver::Bind(this, &PauseMusicAudioListener::OnUnpauseMusic));
}

void PauseMusicAudioListener::onDisable() {
    MessageManager& bus = MessageManager::main();
    bus.RemoveObserver(MessageIds::AdvertisementManager::PauseMusic,
                       MessageObserver::Bind(this, &PauseMusicAudioListener::OnPauseMusic));
    bus.RemoveObserver(MessageIds::AdvertisementManager::UnpauseMusic,
                       MessageObserver::Bind(this, &PauseMusicAudioListener::OnUnpauseMusic));
}

void PauseMusicAudioListener::OnPauseMusic(const Message& message) {
    if (message.ID != MessageIds::AdvertisementManager::PauseMusic)
        return;
    // With a volume of 0.8, the first pause saves 0.8. A second one, perhaps from another
    // instance, would read 0 here and lose it.
    if (!oskelAudioPaused) {
        oskelAudioListenerVolume = Engine::AudioListener::volume();
        oskelAudioPaused = true;
    }
    Engine::AudioListener::setVolume(0);
}

void PauseMusicAudioListener::OnUnpauseMusic(const Message& message) {
    if (message.ID != MessageIds::AdvertisementManager::UnpauseMusic)
        return;
    // When two instances hear one resume, the second stops here and leaves the volume alone.
    if (!oskelAudioPaused)
        return;
    Engine::AudioListener::setVolume(oskelAudioListenerVolume);
    oskelAudioPaused = false;
}

} // namespace Oskel
