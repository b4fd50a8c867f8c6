#pragma once

// Silences the whole game while a full-screen ad shows: on "AdvertisementManager.PauseMusic"
// it remembers the global listener volume and sets it to 0; on
// "AdvertisementManager.UnpauseMusic" it puts the remembered volume back. The pause is
// class-wide, so a second pause keeps the volume from before the first, and a resume without
// a pause (an ad that failed before it showed) leaves the volume alone.

#include "framework/Message.h"
#include "platform/Component.h"

namespace Oskel {

class PauseMusicAudioListener : public Engine::Component {
public:
    void OnPauseMusic(const Message& message);
    void OnUnpauseMusic(const Message& message);

    static bool IsPaused() { return oskelAudioPaused; }
    // The volume a resume restores (0 before the first pause).
    static float RememberedVolume() { return oskelAudioListenerVolume; }

protected:
    void onEnable() override;
    void onDisable() override;

private:
    static inline float oskelAudioListenerVolume = 0;
    static inline bool oskelAudioPaused = false;
};

} // namespace Oskel
