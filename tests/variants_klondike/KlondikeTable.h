#pragma once

// A Klondike table for the variant's tests: the real controller, cards, piles, hints, undo,
// auto-complete, session, statistics, appearance and audio, on a plain layout. Card slots are
// 200 x 280; columns hang from y 1200, the top row lies at y 1600.

#include "core/AutoCompleteManager.h"
#include "core/GameManager.h"
#include "core/StatisticsController.h"
#include "platform/Application.h"
#include "platform/Harness.h"
#include "platform/PreferencesStore.h"
#include "presentation/AudioController.h"
#include "presentation/CardShirtManager.h"
#include "tests/support/TableFixture.h"
#include "variants/klondike/KlondikeCard.h"
#include "variants/klondike/KlondikeCardLogic.h"
#include "variants/klondike/KlondikeDeck.h"
#include "variants/klondike/KlondikeHintManager.h"
#include "variants/klondike/KlondikeUndoPerformer.h"

#include <algorithm>
#include <cstdlib>
#include <numeric>
#include <string>
#include <vector>

namespace KlondikeTest {

using namespace Cardora::Controller;
using Cardora::Model::Enum::DeckRule;
using Cardora::Model::Enum::DeckType;

inline constexpr float kWidth = 200;
inline constexpr float kHeight = 280;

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
        h.loadScene("klondike-test", [this](Engine::Scene& scene) { build(scene); });
        h.frames(1);
        h.runtime().sound().silentBackend()->clearPlayed();
    }

    static constexpr CardoraTest::SlotShape kSlot{{kWidth, kHeight}, {0.5f, 0.9f}};
    static Engine::GameObject* slot(Engine::GameObject& parent, const std::string& name,
                                    Engine::Vector2 at) {
        return addSlot(parent, name, at, kSlot);
    }
    KlondikeDeck* pile(Engine::GameObject& parent, const std::string& name, Engine::Vector2 at) {
        return addPile<KlondikeDeck>(parent, name, at, kSlot);
    }

    static void rulePair(Engine::GameObject& parent, Engine::Toggle*& one, Engine::Toggle*& three) {
        auto* group = parent.addComponent<Engine::ToggleGroup>();
        one = parent.addChild("One")->addComponent<Engine::Toggle>();
        three = parent.addChild("Three")->addComponent<Engine::Toggle>();
        one->setGroup(group);
        three->setGroup(group);
        one->setIsOnWithoutNotify(true);
    }

    void build(Engine::Scene& scene) {
        Engine::GameObject* managers = scene.createRoot("Managers");
        addAudioAndAppearance(*managers);
        statistics = managers->addComponent<StatisticsController>();
        session = managers->addComponent<GameManager>();
        hints = managers->addComponent<KlondikeHintManager>();
        undo = managers->addComponent<KlondikeUndoPerformer>();
        autoComplete = managers->addComponent<AutoCompleteManager>();
        hintButton = managers->addComponent<Engine::Button>();
        rulePair(*managers->addChild("StatisticsRule"), statistics->_oneDrawRuleToggle,
                 statistics->_threeDrawRuleToggle);

        Engine::GameObject* root = scene.createRoot("Table");
        root->transform().setStretch();
        Engine::GameObject* piles = root->addChild("Piles");
        piles->transform().setStretch();
        Engine::GameObject* holder = root->addChild("Cards");
        holder->transform().setStretch();
        logic = holder->addComponent<KlondikeCardLogic>();
        rulePair(*root->addChild("NewGameRule"), logic->_oneDrawRuleToggle,
                 logic->_threeDrawRuleToggle);

        for (int i = 0; i < 4; ++i)
            aces.push_back(pile(*piles, "Ace" + std::to_string(i), {700.0f + 220 * i, 1600}));
        for (int i = 0; i < 7; ++i)
            columns.push_back(pile(*piles, "Column" + std::to_string(i), {100.0f + 220 * i, 1200}));
        waste = pile(*piles, "Waste", {320, 1600});
        pack = pile(*piles, "Pack", {100, 1600});
        for (KlondikeDeck* d : aces)
            logic->AceDeckArray.push_back(d);
        for (KlondikeDeck* d : columns)
            logic->BottomDeckArray.push_back(d);
        logic->WasteDeck = waste;
        logic->PackDeck = pack;
        logic->CorrectlyDeck = &slot(*piles, "CorrectlyDeck", {100, 1600})->transform();
        for (int i = 0; i < 52; ++i) {
            Engine::GameObject* o = slot(*holder, "Card" + std::to_string(i), {100, 1600});
            auto* card = o->addComponent<KlondikeCard>();
            card->BackgroundImage = o->addComponent<Engine::Image>();
            card->CardRect = &o->transform();
            card->CardLogicComponent = logic;
            logic->CardsArray.push_back(card);
        }
        logic->ParticleStars = holder->addChild("Stars")->addComponent<Engine::ParticleEffect>();
        logic->CardNumberArray.assign(52, 0);
        logic->GameManagerComponent = session;
        logic->HintManagerComponent = hints;
        logic->AutoCompleteComponent = autoComplete;
        logic->UndoPerformerComponent = undo;

        Engine::GameObject* win = root->addChild("Win");
        win->addComponent<Engine::Animator>();
        win->setActive(false);
        session->_winLayer = win;
        session->_cardLayer = holder;
        session->_cardLogic = logic;
        session->_undoPerformComponent = undo;
        session->_autoCompleteComponent = autoComplete;
        hints->_cardLogicComponent = logic;
        hints->_autoCompleteComponent = autoComplete;
        hints->_hintButton = hintButton;
        undo->_cardLogicComponent = logic;
        undo->_gameMgrComponent = session;
        undo->_hintComponent = hints;
        autoComplete->HintComponent = hints;
        autoComplete->CardLogicComponent = logic;
        Engine::GameObject* completeButton = root->addChild("AutoComplete");
        completeButton->setActive(false);
        autoComplete->AutoCompleteHintButtonObj = completeButton;
    }

    // A new game dealt with exactly this permutation, as the driver's `deal` does.
    void deal(const std::vector<int>& permutation) {
        logic->OnNewGameStart();
        logic->InitSpecificCardNums(permutation);
        logic->Shuffle(true);
        undo->ResetUndoStates();
        clearSounds();
    }

    // Moves a card of the deal onto a pile (face up), as a table set up by hand.
    Card* place(Deck* deck, int number, bool up = true) {
        Card* c = card(number);
        if (c->Deck())
            c->Deck()->RemoveFromArray(std::vector<Card*>{c});
        deck->PushCard(c);
        deck->UpdateCardsPosition(false);
        // The layout turns a pile's top card up; a card meant to lie face down is turned back.
        if (!up) {
            c->CardStatus = 0;
            c->IsDraggable = false;
            c->UpdateCardImg();
        }
        return c;
    }

    // Empties every pile into the stock (face down), for tables set up by hand.
    void clearTable() {
        for (Deck* deck : logic->AllDeckArray)
            deck->Clear();
        pack->PushCardArray(logic->CardsArray, false, 0);
        pack->UpdateCardsPosition(false);
    }
};

} // namespace KlondikeTest
