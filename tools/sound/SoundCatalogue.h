#pragma once

// Every sound the game plays: its resource path (the engine reads `<assets>/<path>.wav`) and
// the recipe that synthesises it.

#include "tools/sound/Signal.h"

#include <functional>
#include <string>
#include <vector>

namespace Cardora::Tools {

struct SoundAsset {
    std::string path;
    std::function<Signal()> render;
};

std::vector<SoundAsset> soundCatalogue();

// The notes of the rising foundation series "Audio/move_to_ace_0" … "_7", as MIDI numbers.
std::vector<int> moveToAceNotes();

// The recipes, one per sound.
Signal buttonClick();
Signal errorBuzz();
Signal cardMove();
Signal cardFlip();
Signal cardRiffle();
Signal moveToAce(int step);
Signal winFanfare();
Signal hintChime();
Signal windowWhoosh(bool opening);
Signal logoJingle();
Signal musicLoop();

} // namespace Cardora::Tools
