#pragma once

// The real Klondike table scene played through the script driver, as a player (or a bot) plays
// it: one Runtime is one run of the application. The table opens without its first-start
// window, so the buttons are not covered; a run can open it with another configuration.

#include "app/scenes/GameScenes.h"
#include "variants/klondike/scene/KlondikeScene.h"
#include "table/TableState.h"
#include "app/script/ScriptDriver.h"
#include "app/script/SessionCommands.h"
#include "app/script/TableCommands.h"
#include "app/script/UndoCommands.h"
#include "core/GameManager.h"
#include "platform/Application.h"
#include "platform/Harness.h"
#include "platform/Json.h"
#include "platform/PreferencesStore.h"
#include "tests/support/DriverRun.h"
#include "tests/support/StateReading.h"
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

inline std::vector<int> permutationWith(const std::vector<std::pair<int, int>>& fixed) {
    return CardoraTest::permutationWith(52, fixed);
}
using CardoraTest::dealLine;
using CardoraTest::errorOf;
using CardoraTest::pilesOf;

struct TableRun : CardoraTest::DriverRun<KlondikeCardLogic> {
    using DriverRun::DriverRun;

    // `open klondike` then opens the table with this configuration.
    void configure(const Cardora::App::KlondikeSceneConfig& config) {
        harness.runtime().scenes().registerScene("klondike",
                                                 Cardora::App::makeKlondikeSceneBuilder(config));
    }

    KlondikeUndoPerformer* undo() {
        KlondikeCardLogic* l = logic();
        return l ? dynamic_cast<KlondikeUndoPerformer*>(l->UndoPerformerComponent) : nullptr;
    }
};

} // namespace KlondikeUndoTest
