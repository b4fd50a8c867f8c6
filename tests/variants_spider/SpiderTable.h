// A Spider table for the variant's tests: the table the program plays, built by its scene
// builder, with the parts the tests use found on it. The session neither offers a saved game
// nor shows the first-start panel, so the table starts with a dealt game and nothing open.
// A face-up card of a column covers the next but a strip of kHeight / 3.5, a face-down one half
// of that; the stock's groups lie kWidth / 3 apart.

#include "core/GameManager.h"
#include "core/StatisticsController.h"
#include "platform/Application.h"
#include "platform/Harness.h"
#include "platform/PreferencesStore.h"
#include "presentation/TutorialManager.h"
#include "tests/support/TableFixture.h"
#include "variants/spider/SpiderCard.h"
#include "variants/spider/SpiderCardLogic.h"
#include "variants/spider/SpiderDeck.h"
#include "variants/spider/SpiderUndoPerformer.h"
#include "variants/spider/scene/SpiderScene.h"

#include <cstdlib>
#include <numeric>
#include <string>
#include <vector>

namespace SpiderTest {

using namespace Cardora::Controller;
using Cardora::Model::Enum::DeckType;

// The size of a card slot on the table.
inline constexpr float kWidth = Cardora::App::SpiderTableLayout::kCardWidth;
inline constexpr float kHeight = Cardora::App::SpiderTableLayout::kCardHeight;
// How far a face-up card of a column lies below the one it covers.
inline constexpr float kOpenStep = kHeight / 3.5f;
inline constexpr int kCards = 104;

// The standard number of a card of the first pack: suit * 13 + rank - 1.
constexpr int number(int suit, int rank) {
    return suit * 13 + rank - 1;
}
inline constexpr int kSpade = 0, kHeart = 1, kClub = 2, kDiamond = 3;
// The second pack's copy of a card.
inline constexpr int kSecondPack = 52;

struct SpiderTable : CardoraTest::TableFixture<SpiderCardLogic, kCards> {
    GameManager* session = nullptr;
    SpiderUndoPerformer* undo = nullptr;
    std::vector<SpiderDeck*> aces, columns;
    SpiderDeck* pack = nullptr;
    Engine::Toggle* oneSuit = nullptr;
    Engine::Toggle* twoSuits = nullptr;
    Engine::Toggle* fourSuits = nullptr;

    SpiderTable() {
        Engine::installPrefs(Engine::PreferencesStore::openInMemory());
        // A player who has seen the first-start panel, as the game records it.
        Engine::prefs().setInt(TutorialManager::FIRST_PLAY, 1);
        loadTable("spider-test", Cardora::App::makeSpiderSceneBuilder({.offerSavedGame = false}));
        session = &part<GameManager>();
        undo = &part<SpiderUndoPerformer>();
        aces = piles<SpiderDeck>(logic->AceDeckArray);
        columns = piles<SpiderDeck>(logic->BottomDeckArray);
        pack = &pile<SpiderDeck>(logic->PackDeck);
        oneSuit = logic->_oneSuitToggle;
        twoSuits = logic->_twoSuitsToggle;
        fourSuits = logic->_fourSuitsToggle;
        if (!oneSuit || !twoSuits || !fourSuits)
            missing("suit choice of the new-game dialog");
    }

    // Opens the new-game dialog as the player does, so its suit toggles take clicks.
    void openNewGameDialog() { press("OnClickPlayBtn"); }

    // A new game dealt with exactly this permutation, as the driver's `deal` does.
    void deal(const std::vector<int>& permutation) {
        logic->OnNewGameStart();
        if (!logic->InitSpecificCardNums(permutation))
            std::abort();
        logic->Shuffle(Deal::Replay);
        undo->ResetUndoStates();
        landFlights();
        clearSounds();
    }
    void deal() { deal(identity()); }

    // Where the deal takes its cards from the permutation: the k-th card from the bottom of
    // a column, and the card that the d-th deal from the stock (0-based) gives a column.
    static int columnPosition(int column, int fromBottom) {
        return column < 4 ? 103 - 6 * column - fromBottom : 79 - 5 * (column - 4) - fromBottom;
    }
    static int stockPosition(int deal, int column) { return 49 - 10 * deal - column; }

    // Moves a card of the deal onto a pile (face up unless told), as a table set up by hand.
    Card* place(Deck* deck, int n, bool up = true) {
        Card* c = card(n);
        if (c->Deck())
            c->Deck()->RemoveFromArray(std::vector<Card*>{c});
        deck->PushCard(c);
        if (!up)
            c->CardStatus = CardFace::Down;
        deck->UpdateCardsPosition(PileLayout::Update);
        // The layout turns a pile's top card up; a card meant to lie face down is turned back.
        if (!up) {
            c->CardStatus = CardFace::Down;
            deck->UpdateDraggableStatus();
            c->UpdateCardImg();
        }
        return c;
    }
    // A descending run of one suit, from rank `high` down to rank `low` (copy 52: the second
    // pack's cards).
    void placeRun(Deck* deck, int suit, int high, int low, int copy = 0) {
        for (int rank = high; rank >= low; --rank)
            place(deck, number(suit, rank) + copy);
    }

    // Empties every pile into the stock (face down), for tables set up by hand.
    void clearTable() {
        for (Deck* deck : logic->AllDeckArray)
            deck->Clear();
        pack->PushCardArray(logic->CardsArray, Draggable::No, CardFace::Down);
        pack->UpdateCardsPosition(PileLayout::Update);
    }
    // Puts one card of the stock on every empty column, so the stock may deal.
    void fillEmptyColumns() {
        for (SpiderDeck* column : columns)
            if (!column->HasCards())
                place(column, pack->CardsArray.front()->CardNumber);
    }
    void clickStock() { h.click(pack->DropPoint().xy()); }
};

} // namespace SpiderTest
