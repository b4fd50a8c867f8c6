#pragma once

// The greeting of the win window: one of the scene's greeting texts, drawn at random at every
// win, in the player's language (and again in the new one when the player changes it while the
// greeting is shown).

#include "platform/Component.h"
#include "platform/Text.h"

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace Cardora::Controller {

class CongratulationManager : public Engine::Component {
public:
    // Set by the table scene; the label may be absent.
    Engine::Text* CongratulationText = nullptr;
    std::vector<std::string> CongratsArray;
    // The localization keys of the greetings, in CongratsArray's order; a greeting without one
    // stays as written.
    std::vector<std::string> CongratsKeys;

    // Shows an entry of CongratsArray chosen uniformly at random. Nothing without a label or
    // without greetings.
    void CongratulationTextFill();
    // Shows the greeting at `index` of CongratsArray; nothing without a label or past the end.
    void ShowCongratulation(std::size_t index);

protected:
    void update() override;

private:
    std::optional<std::size_t> _shown;
    std::uint64_t _shownLanguage = 0;
};

} // namespace Cardora::Controller
