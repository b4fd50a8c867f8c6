#pragma once

// The picture of a two-state settings switch: the "on" sprite while its setting is true, the
// "off" sprite otherwise, shown as the switch image's override sprite (so the image's own
// sprite stays what the scene gave it).

#include "platform/Component.h"
#include "platform/Image.h"

namespace Cardora::Controller {

class SwitchSpriteComponent : public Engine::Component {
public:
    // Set by the table scene.
    Engine::SpriteRef _spriteTrue;
    Engine::SpriteRef _spriteFalse;
    Engine::Image* _switchImage = nullptr;

    void UpdateSwitchImg(bool isTrue);
};

} // namespace Cardora::Controller
