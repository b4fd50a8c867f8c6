#pragma once

// The greeting of the win window: one of the scene's greeting texts, drawn at random at every
// win.

#include "platform/Component.h"
#include "platform/Text.h"

#include <string>
#include <vector>

namespace Cardora::Controller {

class CongratulationManager : public Engine::Component {
public:
    // Set by the table scene; the label may be absent.
    Engine::Text* CongratulationText = nullptr;
    std::vector<std::string> CongratsArray;

    // Shows an entry of CongratsArray chosen uniformly at random. Nothing without a label or
    // without greetings.
    void CongratulationTextFill();
};

} // namespace Cardora::Controller
