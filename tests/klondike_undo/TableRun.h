#pragma once

// The real Klondike table scene played through the script driver, as a player (or a bot) plays
// it: one Runtime is one run of the application. The table opens without its first-start
// window, so the buttons are not covered; a run can open it with another configuration.

#include "app/scenes/GameScenes.h"
#include "app/scenes/KlondikeScene.h"
#include "app/scenes/TableState.h"
#include "app/script/ScriptDriver.h"
#include "app/script/SessionCommands.h"
#include "app/script/TableCommands.h"
#include "app/script/UndoCommands.h"
#include "core/GameManager.h"
#include "platform/Application.h"
#include "platform/Harness.h"
#include "platform/Json.h"
#include "platform/PreferencesStore.h"
#include "variants/klondike/KlondikeCardLogic.h"
#include "variants/klondike/KlondikeUndoPerformer.h"

#include <gtest/gtest.h>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

namespace KlondikeUndoTest {

using namespace Cardora::Controller;
using Cardora::App::ScriptDriver;
using Engine::Json::Document;
using Engine::Json::Value;

// Card numbers: suit * 13 + rank - 1 (spades, hearts, clubs, diamonds).
constexpr int card(int suit, int rank) {
    return suit * 13 + rank - 1;
}
constexpr int kSpade = 0, kHeart = 1, kClub = 2, kDiamond = 3;

// Where the deal puts a card: column c's top card is position 51 - c(c+1)/2 - c, the card
// under it the next position up; the stock's top card is position 23.
constexpr int columnTop(int column) {
    return 51 - column * (column + 1) / 2 - column;
}
constexpr int kStockTop = 23;
// Pile numbers: foundations 0-3, columns 4-10, waste 11, stock 12.
constexpr int column(int c) {
    return 4 + c;
}
constexpr int kWaste = 11;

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
// draggability, position, visibility and picture.
inline std::string pilesOf(const std::string& state) {
    std::size_t from = state.find("\"piles\":");
    std::size_t to = state.find(",\"hints\":");
    if (from == std::string::npos || to == std::string::npos)
        return "no piles in " + state;
    return state.substr(from, to - from);
}

inline std::string errorOf(const std::string& answer) {
    return std::string(Document::parse(answer).root()["error"].asString());
}

struct TableRun {
    Engine::Harness harness;
    ScriptDriver driver{harness.runtime()};

    // With `store` the run keeps its data there (a later run can continue from it); without,
    // in memory.
    explicit TableRun(std::unique_ptr<Engine::PreferencesStore> store = nullptr) {
        Engine::installPrefs(store ? std::move(store) : Engine::PreferencesStore::openInMemory());
        Cardora::App::registerGameScenes(harness.runtime().scenes());
        Cardora::App::registerBasicCommands(driver);
        Cardora::App::registerTableCommands(driver);
        Cardora::App::registerSessionCommands(driver);
        Cardora::App::registerUndoCommands(driver);
        (*this)("prefs set FirstPlay int 1");
    }

    // `open klondike` then opens the table with this configuration.
    void configure(const Cardora::App::KlondikeSceneConfig& config) {
        harness.runtime().scenes().registerScene("klondike",
                                                 Cardora::App::makeKlondikeSceneBuilder(config));
    }

    std::string operator()(const std::string& line) { return driver.execute(line); }

    // Runs a command that must answer with the state object.
    std::string state(const std::string& line) {
        std::string answer = driver.execute(line);
        EXPECT_NE(answer.find("\"piles\":"), std::string::npos) << line << " → " << answer;
        return answer;
    }
    KlondikeCardLogic* logic() {
        return dynamic_cast<KlondikeCardLogic*>(
            Cardora::App::TableState::FindLogic(harness.runtime()));
    }
    KlondikeUndoPerformer* undo() {
        KlondikeCardLogic* l = logic();
        return l ? dynamic_cast<KlondikeUndoPerformer*>(l->UndoPerformerComponent) : nullptr;
    }
};

} // namespace KlondikeUndoTest
