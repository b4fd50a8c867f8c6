// A Freecell table for the variant's tests: the table the program plays, built by its scene
// builder, with the parts the tests use found on it, among them the toggles of the new-game
// dialog and of the first-start panel. The table starts with a dealt game and nothing open.

#include "core/GameManager.h"
#include "platform/Animator.h"
#include "platform/Application.h"
#include "platform/Harness.h"
#include "platform/PreferencesStore.h"
#include "platform/Text.h"
#include "presentation/TutorialManager.h"
#include "tests/support/TableFixture.h"
#include "variants/freecell/FreecellCard.h"
#include "variants/freecell/FreecellCardLogic.h"
#include "variants/freecell/FreecellDeck.h"
#include "variants/freecell/FreecellHintManager.h"
#include "variants/freecell/FreecellUndoPerformer.h"
#include "variants/freecell/scene/FreecellScene.h"

#include <algorithm>
#include <cstdlib>
#include <numeric>
#include <string>
#include <vector>

namespace FreecellTest {

using namespace Cardora::Controller;
using Cardora::Model::Enum::DeckType;

// The size of a card slot on the table.
inline constexpr float kWidth = Cardora::App::FreecellTableLayout::kCardWidth;
inline constexpr float kHeight = Cardora::App::FreecellTableLayout::kCardHeight;

// Card numbers: suit * 13 + rank - 1 (spades, hearts, clubs, diamonds).
constexpr int cardOf(int suit, int rank) {
    return suit * 13 + rank - 1;
}
inline constexpr int kSpade = 0, kHeart = 1, kClub = 2, kDiamond = 3;

// The toggles of one set of choices (the dialog's or the first-start panel's).
struct Choices {
    Engine::Toggle* one = nullptr;
    Engine::Toggle* two = nullptr;
    Engine::Toggle* four = nullptr;
    Engine::Toggle* random = nullptr;
    Engine::Toggle* easy = nullptr;
};

struct FreecellTable : CardoraTest::TableFixture<FreecellCardLogic, 52> {
    GameManager* session = nullptr;
    FreecellHintManager* hints = nullptr;
    FreecellUndoPerformer* undo = nullptr;
    std::vector<FreecellDeck*> aces, columns, cells;
    FreecellDeck* pack = nullptr;
    Choices dialog, firstStart;

    // With `firstPlayDone` the first-start panel has been shown before this run. Without, the
    // panel's toggles follow the choices; the panel opens a moment after the start, and the
    // fixture waits for it and closes it as a player would, leaving the table free.
    explicit FreecellTable(bool firstPlayDone = false) {
        Engine::installPrefs(Engine::PreferencesStore::openInMemory());
        if (firstPlayDone)
            Engine::prefs().setInt(FreecellCardLogic::FIRST_PLAY, 1);
        loadTable("freecell-test", Cardora::App::buildFreecellScene);
        session = &part<GameManager>();
        hints = &part<FreecellHintManager>();
        undo = &part<FreecellUndoPerformer>();
        aces = piles<FreecellDeck>(logic->AceDeckArray);
        columns = piles<FreecellDeck>(logic->BottomDeckArray);
        cells = piles<FreecellDeck>(logic->FreecellDeckArray);
        pack = &pile<FreecellDeck>(logic->PackDeck);
        dialog = {logic->_oneFreecellToggle, logic->_twoFreecellToggle, logic->_fourFreecellToggle,
                  logic->_randomToggle, logic->_easyToggle};
        firstStart = {logic->_oneFreecellToggleFirstTime, logic->_twoFreecellToggleFirstTime,
                      logic->_fourFreecellToggleFirstTime, logic->_randomToggleFirstTime,
                      logic->_easyToggleFirstTime};
        for (const Choices* c : {&dialog, &firstStart})
            if (!c->one || !c->two || !c->four || !c->random || !c->easy)
                missing("toggle of the new-game choices");
        if (!firstPlayDone)
            closeFirstStartPanel();
    }

    // Opens the new-game dialog as the player does and the first-start panel as the session
    // does, so their toggles take clicks.
    void showChoices() {
        press("OnClickPlayBtn");
        session->ShowNewGameFirstStart();
    }

private:
    void closeFirstStartPanel() {
        h.seconds(TutorialManager::kFirstStartDelay + 0.05);
        if (!session->_newgamefirststart || !session->_newgamefirststart->activeSelf())
            missing("first-start panel shown at a first start");
        press("HideNewGameFirstStart");
        h.seconds(GameManager::kWindowCloseDelay + 0.05);
        clearSounds();
    }

public:
    // A new game dealt with exactly this permutation, as the driver's `deal` does.
    void deal(const std::vector<int>& permutation) {
        logic->OnNewGameStart();
        logic->InitSpecificCardNums(permutation);
        logic->Shuffle(Deal::Replay);
        undo->ResetUndoStates();
        landFlights();
        clearSounds();
    }

    // Moves a card of the deal onto a pile, as a table set up by hand.
    Card* place(Deck* deck, int number) {
        Card* c = card(number);
        if (c->Deck())
            c->Deck()->RemoveFromArray(std::vector<Card*>{c});
        deck->PushCard(c);
        deck->UpdateCardsPosition(PileLayout::Update);
        deck->UpdateDraggableStatus();
        return c;
    }

    // Empties every pile into the stock, for tables set up by hand.
    void clearTable() {
        for (Deck* deck : logic->AllDeckArray)
            deck->Clear();
        pack->PushCardArray(logic->CardsArray, Draggable::No, CardFace::Up);
        pack->UpdateCardsPosition(PileLayout::Update);
    }
};

} // namespace FreecellTest
