#pragma once

// A Klondike table for the variant's tests: the table the program plays, built by its scene
// builder, with the parts the tests use found on it. The session neither offers a saved game
// nor shows the first-start panel, so the table starts with a dealt game and nothing open.

#include "core/AutoCompleteManager.h"
#include "core/GameManager.h"
#include "core/StatisticsController.h"
#include "platform/Application.h"
#include "platform/Harness.h"
#include "platform/PreferencesStore.h"
#include "presentation/TutorialManager.h"
#include "tests/support/TableFixture.h"
#include "variants/klondike/KlondikeCard.h"
#include "variants/klondike/KlondikeCardLogic.h"
#include "variants/klondike/KlondikeDeck.h"
#include "variants/klondike/KlondikeHintManager.h"
#include "variants/klondike/KlondikeUndoPerformer.h"
#include "variants/klondike/scene/KlondikeScene.h"
#include "variants/klondike/scene/KlondikeTableLayout.h"

#include <algorithm>
#include <cstdlib>
#include <numeric>
#include <string>
#include <vector>

namespace KlondikeTest {

using namespace Cardora::Controller;
using Cardora::Model::Enum::DeckRule;
using Cardora::Model::Enum::DeckType;

// The size of a card slot on the table.
inline constexpr float kWidth = Cardora::App::KlondikeTableLayout::kCardWidth;
inline constexpr float kHeight = Cardora::App::KlondikeTableLayout::kCardHeight;

struct KlondikeTable : CardoraTest::TableFixture<KlondikeCardLogic, 52> {
    GameManager* session = nullptr;
    KlondikeHintManager* hints = nullptr;
    KlondikeUndoPerformer* undo = nullptr;
    AutoCompleteManager* autoComplete = nullptr;
    StatisticsController* statistics = nullptr;
    Engine::Button* hintButton = nullptr;
    std::vector<KlondikeDeck*> aces, columns;
    KlondikeDeck* waste = nullptr;
    KlondikeDeck* pack = nullptr;

    KlondikeTable() {
        Engine::installPrefs(Engine::PreferencesStore::openInMemory());
        // A player who has seen the first-start panel, as the game records it.
        Engine::prefs().setInt(TutorialManager::FIRST_PLAY, 1);
        loadTable("klondike-test",
                  Cardora::App::makeKlondikeSceneBuilder({.offerSavedGame = false}));
        session = &part<GameManager>();
        hints = &part<KlondikeHintManager>();
        undo = &part<KlondikeUndoPerformer>();
        autoComplete = &part<AutoCompleteManager>();
        statistics = &part<StatisticsController>();
        // The bar's button, which the hint manager must be the one to enable.
        hintButton = &button("HintButtonAction");
        aces = piles<KlondikeDeck>(logic->AceDeckArray);
        columns = piles<KlondikeDeck>(logic->BottomDeckArray);
        waste = &pile<KlondikeDeck>(logic->WasteDeck);
        pack = &pile<KlondikeDeck>(logic->PackDeck);
    }

    // A new game dealt with exactly this permutation, as the driver's `deal` does.
    void deal(const std::vector<int>& permutation) {
        logic->OnNewGameStart();
        logic->InitSpecificCardNums(permutation);
        logic->Shuffle(Deal::Replay);
        undo->ResetUndoStates();
        landFlights();
        clearSounds();
    }

    // Moves a card of the deal onto a pile (face up), as a table set up by hand.
    Card* place(Deck* deck, int number, bool up = true) {
        Card* c = card(number);
        if (c->Deck())
            c->Deck()->RemoveFromArray(std::vector<Card*>{c});
        deck->PushCard(c);
        deck->UpdateCardsPosition(PileLayout::Update);
        // The layout turns a pile's top card up; a card meant to lie face down is turned back.
        if (!up) {
            c->CardStatus = CardFace::Down;
            c->IsDraggable = false;
            c->UpdateCardImg();
        }
        return c;
    }

    // Empties every pile into the stock (face down), for tables set up by hand.
    void clearTable() {
        for (Deck* deck : logic->AllDeckArray)
            deck->Clear();
        pack->PushCardArray(logic->CardsArray, Draggable::No, CardFace::Down);
        pack->UpdateCardsPosition(PileLayout::Update);
    }
};

} // namespace KlondikeTest
