#pragma once

// A long Klondike saved game built from the game's own record types and written by the game's
// own writer, so the JSON benchmarks measure the text the game saves and loads: a field added
// to the record shows up here.

#include "variants/klondike/KlondikeUndoData.h"

#include <string>

namespace Engine::Bench {

// A 1000-move game: about 9 MB of JSON.
constexpr int kSavedGameSnapshots = 1000;

// The undo history of that game: every snapshot holds the 13 piles of the table sharing its
// 52 card records, with counters and deal as a save on pause leaves them. Built once.
const Cardora::Controller::KlondikeUndoData& savedGame();

// Its saved-game text, written once.
const std::string& savedGameText();

} // namespace Engine::Bench
