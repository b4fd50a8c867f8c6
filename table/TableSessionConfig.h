#pragma once

// How a table scene sets up its session: the same choices for every game. A scene registered
// under another name can be built with other values (see makeKlondikeSceneBuilder).

#include "core/AutoCompleteMode.h"

namespace Cardora::App {

struct TableSessionConfig {
    // Offer to continue the saved game at start.
    bool offerSavedGame = true;
    // Undo limited to an allowance per deal, refilled by rewarded videos.
    bool countedUndo = false;
    int undoAllowance = 3;
    Controller::AutoCompleteMode autoCompleteMode = Controller::AutoCompleteMode::FullGameSession;
};

} // namespace Cardora::App
