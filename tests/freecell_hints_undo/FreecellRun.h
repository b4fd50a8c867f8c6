#pragma once

// The real Freecell table scene played through the script driver: one FreecellRun is one run of
// the application. The first-start panel counts as seen, so the table is free to play at once.
// A run can also lay out a position by hand: every card goes to the stock, which is no pile of
// play, and chosen cards are put on chosen piles.

#include "app/scenes/GameScenes.h"
#include "app/script/HintCommands.h"
#include "app/script/ScriptDriver.h"
#include "app/script/SessionCommands.h"
#include "app/script/TableCommands.h"
#include "app/script/UndoCommands.h"
#include "core/Card.h"
#include "core/Deck.h"
#include "platform/Application.h"
#include "platform/Harness.h"
#include "platform/Json.h"
#include "platform/PreferencesStore.h"
#include "table/TableState.h"
#include "tests/support/DriverRun.h"
#include "variants/freecell/FreecellCardLogic.h"
#include "variants/freecell/FreecellHintManager.h"
#include "variants/freecell/FreecellUndoPerformer.h"

#include <cstdlib>
#include <gtest/gtest.h>
#include <memory>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

namespace FreecellHintsUndoTest {

using namespace Cardora::Controller;
using Cardora::App::ScriptDriver;
using Cardora::Model::Enum::DeckType;
using Engine::Json::Document;
using Engine::Json::Value;

// Card numbers: suit * 13 + rank - 1 (spades, hearts, clubs, diamonds).
constexpr int cardOf(int suit, int rank) {
    return suit * 13 + rank - 1;
}
constexpr int kSpade = 0, kHeart = 1, kClub = 2, kDiamond = 3;

// Pile numbers: foundations 0-3, columns 4-11, the cells in play from 12.
constexpr int column(int c) {
    return 4 + c;
}
constexpr int cell(int k) {
    return 12 + k;
}

// The deal hands the permutation out from its end, one card per column in turn: columns 0-3
// get seven cards and columns 4-7 six, so the first eight positions are the top cards
// (columns 3, 2, 1, 0, 7, 6, 5, 4) and the next eight the cards under them.
constexpr int topOf(int c) {
    return c < 4 ? 3 - c : 11 - c;
}
constexpr int underTopOf(int c) {
    return 8 + topOf(c);
}

inline std::vector<int> permutationWith(const std::vector<std::pair<int, int>>& fixed) {
    return CardoraTest::permutationWith(52, fixed);
}
using CardoraTest::dealLine;
using CardoraTest::pilesOf;

struct FreecellRun : CardoraTest::DriverRun<FreecellCardLogic> {
    using DriverRun::DriverRun;

    FreecellUndoPerformer* undo() {
        return dynamic_cast<FreecellUndoPerformer*>(logic()->UndoPerformerComponent);
    }
    FreecellHintManager* hints() {
        return dynamic_cast<FreecellHintManager*>(logic()->HintManagerComponent);
    }

    Deck* pile(int deckNum) { return logic()->AllDeckArray.at(static_cast<std::size_t>(deckNum)); }

    // Every card to the stock, out of play.
    void clearTable() {
        FreecellCardLogic* l = logic();
        for (Deck* deck : l->AllDeckArray)
            deck->Clear();
        l->PackDeck->Clear();
        l->PackDeck->PushCardArray(l->CardsArray, Draggable::No, CardFace::Up);
        l->PackDeck->UpdateCardsPosition(PileLayout::Update);
    }
    // The cards on the pile, bottom first, as a table set up by hand.
    void place(int deckNum, const std::vector<int>& numbers) {
        Deck* deck = pile(deckNum);
        for (int number : numbers) {
            Card* c = card(number);
            if (c->Deck())
                c->Deck()->RemoveFromArray(std::vector<Card*>{c});
            deck->PushCard(c);
        }
        deck->UpdateCardsPosition(PileLayout::Update);
        deck->UpdateDraggableStatus();
    }
};

} // namespace FreecellHintsUndoTest
