#pragma once

// The undo history and the saved game. A snapshot records every pile with every card in it;
// records name cards and piles by number, never by object, so a snapshot can be restored onto
// whichever card objects the table has. The field names are the keys of the saved game.

#include "platform/Math.h"

#include <vector>

namespace Cardora::Controller {

// One card when the snapshot was made.
struct CardRecord {
    int CardType = 0;
    int CardNumber = 0;
    int Number = 0;
    int CardStatus = 0;
    int CardColor = 0;
    bool IsDraggable = false;
    int IndexZ = 0;
    int SiblingIndex = 0;
    int DeckNum = 0;
    // The card widget's local position.
    Engine::Vector3 Position;
};

// One pile, bottom card first.
struct DeckRecord {
    std::vector<CardRecord> CardsRecord;
    int DeckNum = 0;
};

// One snapshot of the whole table: every pile of AllDeckArray in order, empty ones included.
struct UndoStates {
    // Written when the application was paused.
    bool IsTemp = false;
    std::vector<DeckRecord> DecksRecord;
};

// The undo history (oldest first) and, when saved, the game's counters and deal. Each game
// extends it with its options.
struct UndoData {
    virtual ~UndoData() = default;

    bool IsCountable = false;
    int AvailableUndoCounts = 0;
    int Score = 0;
    int Steps = 0;
    int Time = 0;
    std::vector<UndoStates> States;
    std::vector<int> CardsNums;
};

} // namespace Cardora::Controller
