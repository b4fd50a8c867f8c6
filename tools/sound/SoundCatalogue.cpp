/*
 * Builds a fresh list on each call, pairing resource paths with callable recipes; nothing is
 * synthesised until an entry's render is called.
 */
#include "tools/sound/SoundCatalogue.h"

namespace Cardora::Tools {

std::vector<SoundAsset> soundCatalogue() {
    std::vector<SoundAsset> list = {
        {"Audio/button_click", buttonClick},
        {"Audio/error", errorBuzz},
        {"Audio/move", cardMove},
        {"Audio/move_to_waste", cardFlip},
        {"Audio/move_to_pack", cardRiffle},
    };
    const int steps = static_cast<int>(moveToAceNotes().size());
    // One entry per note, so eight notes give steps 0 to 7. Each lambda copies step because it
    // runs after the loop has ended.
    for (int step = 0; step < steps; ++step) {
        list.push_back(
            {"Audio/move_to_ace_" + std::to_string(step), [step] { return moveToAce(step); }});
    }
    list.push_back({"Audio/win", winFanfare});
    list.push_back({"Audio/hint", hintChime});
    list.push_back({"Audio/window_open", [] { return windowWhoosh(true); }});
    list.push_back({"Audio/window_close", [] { return windowWhoosh(false); }});
    list.push_back({"Audio/logo_jingle", logoJingle});
    list.push_back({"Audio/music_loop", musicLoop});
    return list;
}

} // namespace Cardora::Tools
