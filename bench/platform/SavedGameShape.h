#pragma once

// A saved game shaped like the real one (the undo history of a long Klondike deal: every
// snapshot holds 13 piles sharing 52 card records) and the pair of functions that write and
// read it. The benchmarks measure the JSON layer on it.

#include "platform/Json.h"

#include <string>
#include <vector>

namespace Engine::Bench {

struct CardRecord {
    int cardType = 0;
    int cardNumber = 0;
    int number = 0;
    int cardStatus = 0;
    int cardColor = 0;
    bool isDraggable = false;
    int indexZ = 0;
    int siblingIndex = 0;
    int deckNum = 0;
    float x = 0, y = 0, z = 0;
};

struct DeckRecord {
    std::vector<CardRecord> cards;
    int deckNum = 0;
};

struct UndoState {
    bool isTemp = false;
    std::vector<DeckRecord> decks;
};

struct SavedGame {
    bool isCountable = false;
    int availableUndoCounts = 0;
    int score = 0;
    int steps = 0;
    int time = 0;
    std::vector<UndoState> states;
    std::vector<int> cardsNums;
    int rule = 0;
};

// `snapshots` snapshots of a 52-card deal spread over 13 piles.
SavedGame makeSavedGame(int snapshots);

void write(Json::Writer& out, const SavedGame& game);
SavedGame readSavedGame(Json::Value in);

} // namespace Engine::Bench
