#pragma once

// The real Spider table scene played through the script driver, as a player (or a bot) plays
// it: one Runtime is one run of the application. The table opens without its first-start
// window. A position can be laid out by hand (`arrange`), so that a test shows exactly the
// cards it is about; the rest of the deal then lies in the stock.
//
// Pile numbers: foundations 0-7, columns 8-17, stock 18. In the one-suit mode every card is a
// spade and card number n has rank n mod 13 + 1.

#include "app/scenes/GameScenes.h"
#include "app/script/HintCommands.h"
#include "app/script/ScriptDriver.h"
#include "app/script/SessionCommands.h"
#include "app/script/TableCommands.h"
#include "app/script/UndoCommands.h"
#include "core/Card.h"
#include "core/Deck.h"
#include "core/GameManager.h"
#include "platform/Application.h"
#include "platform/Harness.h"
#include "platform/Json.h"
#include "platform/PreferencesStore.h"
#include "table/TableState.h"
#include "tests/support/DriverRun.h"
#include "variants/spider/SpiderCardLogic.h"
#include "variants/spider/SpiderHintManager.h"
#include "variants/spider/SpiderUndoPerformer.h"

#include <atomic>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <gtest/gtest.h>
#include <map>
#include <memory>
#include <numeric>
#include <sstream>
#include <string>
#include <unistd.h>
#include <utility>
#include <vector>

namespace SpiderHintsUndoTest {

using namespace Cardora::Controller;
using Cardora::App::ScriptDriver;
using Engine::Json::Document;
using Engine::Json::Value;

inline constexpr int kCards = 104;
inline constexpr int kStock = 18;
constexpr int column(int c) {
    return 8 + c;
}
// A card of one suit by rank (1 ace .. 13 king) and copy (0..7): under one suit, copy k of a
// rank is card number 13k + rank - 1.
constexpr int spade(int rank, int copy = 0) {
    return 13 * copy + rank - 1;
}

// One card laid out by hand; face up unless told.
struct Placed {
    int number;
    bool up = true;
};
// Piles by number, each bottom card first; cards named for the stock go on top of the rest.
using Layout = std::map<int, std::vector<Placed>>;

inline std::vector<int> identity() {
    return CardoraTest::identityPermutation(kCards);
}
using CardoraTest::dealLine;
using CardoraTest::pilesOf;

// The pile that holds card `n` in a state object; -1 when none does.
inline int pileOf(const std::string& state, int n) {
    Document doc = Document::parse(state);
    for (Value pile : doc.root()["piles"].elements())
        for (Value card : pile["cards"].elements())
            if (card["n"].asInt() == n)
                return pile["deck"].asInt();
    return -1;
}

// A hint list of a state object ("hints" or "autoHints") as (card, pile) pairs.
inline std::vector<std::pair<int, int>> hintsOf(const std::string& state, const char* list) {
    std::vector<std::pair<int, int>> result;
    Document doc = Document::parse(state);
    for (Value hint : doc.root()[list].elements())
        result.emplace_back(hint["card"].asInt(), hint["deck"].asInt());
    return result;
}

inline bool isOpen(const std::string& state, std::string_view window) {
    Document doc = Document::parse(state);
    for (Value name : doc.root()["windows"].elements())
        if (name.asString() == window)
            return true;
    return false;
}

// A folder of its own for one test's persistent data, removed afterwards.
class DataFolder {
public:
    DataFolder() {
        static std::atomic<int> counter{0};
        const auto now = std::chrono::steady_clock::now().time_since_epoch().count();
        _path = std::filesystem::temp_directory_path() /
                ("cardora-spider-" + std::to_string(::getpid()) + "-" + std::to_string(now) + "-" +
                 std::to_string(counter++));
        std::filesystem::create_directories(_path);
    }
    ~DataFolder() {
        std::error_code ec;
        std::filesystem::remove_all(_path, ec);
    }
    DataFolder(const DataFolder&) = delete;
    DataFolder& operator=(const DataFolder&) = delete;

    std::filesystem::path store() const { return _path / "preferences.db"; }

private:
    std::filesystem::path _path;
};

struct SpiderRun : CardoraTest::DriverRun<SpiderCardLogic> {
    using DriverRun::DriverRun;

    SpiderUndoPerformer* undo() {
        SpiderCardLogic* l = logic();
        return l ? dynamic_cast<SpiderUndoPerformer*>(l->UndoPerformerComponent) : nullptr;
    }
    SpiderHintManager* hints() {
        SpiderCardLogic* l = logic();
        return l ? dynamic_cast<SpiderHintManager*>(l->HintManagerComponent) : nullptr;
    }

    // Opens the table and deals the cards in order, then lays the given piles out by hand: the
    // cards not named stay in the stock. The history starts empty and the hints are those of
    // the position.
    std::string arrange(const Layout& layout) {
        state("open spider");
        state(dealLine(identity()));
        SpiderCardLogic& l = *logic();
        for (Deck* deck : l.AllDeckArray)
            deck->Clear();
        l.PackDeck->PushCardArray(l.CardsArray, Draggable::No, CardFace::Down);
        for (const auto& [deckNum, cards] : layout) {
            Deck* deck = l.AllDeckArray.at(static_cast<std::size_t>(deckNum));
            for (Placed placed : cards) {
                Card* c = card(placed.number);
                l.PackDeck->RemoveFromArray(std::vector<Card*>{c});
                deck->PushCard(c);
                c->CardStatus = placed.up ? CardFace::Up : CardFace::Down;
                // Cards on a foundation belong to a finished run; the stock's are never dragged.
                if (deck->Type != Cardora::Model::Enum::DeckType::DECK_TYPE_BOTTOM)
                    c->IsDraggable = false;
            }
        }
        for (Deck* deck : l.AllDeckArray)
            deck->UpdateCardsPosition(PileLayout::Update);
        l.SetPackDeckBg();
        undo()->ResetUndoStates();
        hints()->UpdateAvailableForDragCards(HintMode::Normal);
        return state("state");
    }
};

} // namespace SpiderHintsUndoTest
