#pragma once

// The logo animation's sound cue: PlayLogoSound plays the logoSound player. The animation
// calls it through an event of that name on the Animator of the same object, at the frame
// its author chose.

#include "platform/Component.h"
#include "platform/Event.h"
#include "platform/Handle.h"

#include <string_view>

namespace Engine {
class Animator;
class AudioSource;
} // namespace Engine

namespace Oskel {

class AnimationEvent : public Engine::Component {
public:
    static constexpr std::string_view PlayLogoSoundEvent = "PlayLogoSound";

    // The jingle player; set by the scene set-up.
    Engine::AudioSource* logoSound = nullptr;

    void PlayLogoSound();

protected:
    void awake() override;
    void onDestroy() override;

private:
    Engine::Handle<Engine::Animator> _animator;
    Engine::ListenerId _listener = 0;
};

} // namespace Oskel
