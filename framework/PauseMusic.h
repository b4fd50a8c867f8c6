#pragma once

// Pauses the music player on its own object while a full-screen ad shows: it follows
// "AdvertisementManager.PauseMusic" and "AdvertisementManager.UnpauseMusic" on the message
// bus for as long as it is enabled. Put it next to the AudioSource that plays the music.

#include "framework/Message.h"
#include "platform/Component.h"

namespace Engine {
class AudioSource;
}

namespace Oskel {

class PauseMusic : public Engine::Component {
public:
    void OnPauseMusic(const Message& message);
    void OnUnpauseMusic(const Message& message);

protected:
    void awake() override;
    void onEnable() override;
    void onDisable() override;

private:
    // Found on the same object when it wakes; lives as long as this component.
    Engine::AudioSource* audioSource = nullptr;
};

} // namespace Oskel
