/*
 * Shows a boolean setting by overriding the switch image's sprite; without an image it does
 * nothing.
 */
#include "presentation/SwitchSpriteComponent.h"

namespace Cardora::Controller {

void SwitchSpriteComponent::UpdateSwitchImg(bool isTrue) {
    if (_switchImage)
        _switchImage->setOverrideSprite(isTrue ? _spriteTrue : _spriteFalse);
}

} // namespace Cardora::Controller
