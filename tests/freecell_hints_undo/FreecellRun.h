#pragma once

// The real Freecell table scene played through the script driver: one FreecellRun is one run of
// the application. The first-start panel counts as seen, so the table is free to play at once.
// A run can also lay out a position by hand: every card goes to the stock, which is no pile of
// play, and chosen cards are put on chosen piles.

#include "app/scenes/GameScenes.h"
#include "app/scenes/TableState.h"
#include "app/script/FreecellCommands.h"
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

// A permutation whose given positions hold the given card numbers; the other numbers fill the
// remaining positions in increasing order.
inline std::vector<int> permutationWith(const std::vector<std::pair<int, int>>& fixed) {
    std::vector<int> p(52, -1);
    std::vector<bool> used(52, false);
    for (auto [position, number] : fixed) {
        p[static_cast<std::size_t>(position)] = number;
        used[static_cast<std::size_t>(number)] = true;
    }
    int next = 0;
    for (int& slot : p) {
        if (slot >= 0)
            continue;
        while (used[static_cast<std::size_t>(next)])
            ++next;
        slot = next++;
    }
    return p;
}

inline std::string dealLine(const std::vector<int>& p) {
    std::ostringstream line;
    line << "deal";
    for (int n : p)
        line << ' ' << n;
    return line.str();
}

// The "piles" member of a state object, as text: every card of every pile with its face,
// draggability, position and picture.
inline std::string pilesOf(const std::string& state) {
    std::size_t from = state.find("\"piles\":");
    std::size_t to = state.find(",\"hints\":");
    if (from == std::string::npos || to == std::string::npos)
        return "no piles in " + state;
    return state.substr(from, to - from);
}

struct FreecellRun {
    Engine::Harness harness;
    ScriptDriver driver{harness.runtime()};

    // With `store` the run keeps its data there (a later run can continue from it); without,
    // in memory.
    explicit FreecellRun(std::unique_ptr<Engine::PreferencesStore> store = nullptr) {
        Engine::installPrefs(store ? std::move(store) : Engine::PreferencesStore::openInMemory());
        Cardora::App::registerGameScenes(harness.runtime().scenes());
        Cardora::App::registerBasicCommands(driver);
        Cardora::App::registerTableCommands(driver);
        Cardora::App::registerSessionCommands(driver);
        Cardora::App::registerHintCommands(driver);
        Cardora::App::registerUndoCommands(driver);
        Cardora::App::registerFreecellCommands(driver);
        (*this)("prefs set FirstPlay int 1");
    }

    std::string operator()(const std::string& line) { return driver.execute(line); }

    // Runs a command that must answer with the state object.
    std::string state(const std::string& line) {
        std::string answer = driver.execute(line);
        EXPECT_NE(answer.find("\"piles\":"), std::string::npos) << line << " → " << answer;
        return answer;
    }

    FreecellCardLogic* logic() {
        return dynamic_cast<FreecellCardLogic*>(
            Cardora::App::TableState::FindLogic(harness.runtime()));
    }
    FreecellUndoPerformer* undo() {
        return dynamic_cast<FreecellUndoPerformer*>(logic()->UndoPerformerComponent);
    }
    FreecellHintManager* hints() {
        return dynamic_cast<FreecellHintManager*>(logic()->HintManagerComponent);
    }

    Card* card(int number) {
        for (Card* c : logic()->CardsArray)
            if (c->CardNumber == number)
                return c;
        ADD_FAILURE() << "no card " << number;
        std::abort();
    }
    Deck* pile(int deckNum) { return logic()->AllDeckArray.at(static_cast<std::size_t>(deckNum)); }

    // Every card to the stock, out of play.
    void clearTable() {
        FreecellCardLogic* l = logic();
        for (Deck* deck : l->AllDeckArray)
            deck->Clear();
        l->PackDeck->Clear();
        l->PackDeck->PushCardArray(l->CardsArray, false, 1);
        l->PackDeck->UpdateCardsPosition(false);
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
        deck->UpdateCardsPosition(false);
        deck->UpdateDraggableStatus();
    }
};

} // namespace FreecellHintsUndoTest
