#pragma once

// One choice button of the appearance settings: a preview picture, a check mark shown while
// the choice is selected, and an animator whose "Action" trigger plays the selected look.

#include "platform/Animator.h"
#include "platform/Button.h"
#include "platform/Component.h"
#include "platform/Image.h"

#include <string>

namespace Cardora::Controller {

class VisualiseElement : public Engine::Component {
public:
    void ActivateCheckmark();
    void DeactivateCheckmark();

    // Set by the table scene.
    Engine::Image* VisualImage = nullptr;
    Engine::Image* CheckMark = nullptr;
    Engine::Animator* Anim = nullptr;
    Engine::Button* Btn = nullptr;

    // The name of the choice this button stands for; filled from its preview.
    std::string ElementName;
};

} // namespace Cardora::Controller
