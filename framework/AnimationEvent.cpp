/*
 * Plays the logo sound when the animator on the same object raises the matching event.
 */
#include "framework/AnimationEvent.h"

#include "platform/Animator.h"
#include "platform/GameObject.h"
#include "platform/Sound.h"

#include <string>

namespace Oskel {

void AnimationEvent::awake() {
    auto* animator = getComponent<Engine::Animator>();
    if (!animator)
        return;
    _animator = animator;
    // The listener captures `this`, so onDestroy() must remove it; the handle covers an animator
    // that is destroyed first.
    _listener = animator->animationEvent().addListener([this](const std::string& name) {
        if (name == PlayLogoSoundEvent)
            PlayLogoSound();
    });
}

void AnimationEvent::onDestroy() {
    if (Engine::Animator* animator = _animator.get())
        animator->animationEvent().removeListener(_listener);
}

// Without a sound assigned the event passes silently.
void AnimationEvent::PlayLogoSound() {
    if (logoSound)
        logoSound->play();
}

} // namespace Oskel
