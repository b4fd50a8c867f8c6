#pragma once

// A Freecell table for the variant's tests: the real controller, cards and piles with the
// session, hints, audio and appearance, the new-game dialog's and the first-start panel's toggles,
// on a plain layout. Card slots are 200 x 280; columns hang from y 1200, the top row (free cells
// over columns 0-3, foundations over columns 4-7) lies at y 1600.

#include "core/GameManager.h"
#include "platform/Animator.h"
#include "platform/Application.h"
#include "platform/Harness.h"
#include "platform/PreferencesStore.h"
#include "platform/Text.h"
#include "presentation/AudioController.h"
#include "presentation/CardShirtManager.h"
#include "tests/support/TableFixture.h"
#include "variants/freecell/FreecellCard.h"
#include "variants/freecell/FreecellCardLogic.h"
#include "variants/freecell/FreecellDeck.h"
#include "variants/freecell/FreecellHintManager.h"

#include <algorithm>
#include <cstdlib>
#include <numeric>
#include <string>
#include <vector>

namespace FreecellTest {

using namespace Cardora::Controller;
using Cardora::Model::Enum::DeckType;

inline constexpr float kWidth = 200;
inline constexpr float kHeight = 280;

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
    std::vector<FreecellDeck*> aces, columns, cells;
    FreecellDeck* pack = nullptr;
    Choices dialog, firstStart;

    // With `firstPlayDone` the first-start panel has been shown before this run.
    explicit FreecellTable(bool firstPlayDone = false) {
        Engine::installPrefs(Engine::PreferencesStore::openInMemory());
        if (firstPlayDone)
            Engine::prefs().setInt(FreecellCardLogic::FIRST_PLAY, 1);
        h.loadScene("freecell-test", [this](Engine::Scene& scene) { build(scene); });
        h.frames(1);
        clearSounds();
    }

    static constexpr CardoraTest::SlotShape kSlot{{kWidth, kHeight}, {0.5f, 0.9f}};
    static Engine::GameObject* slot(Engine::GameObject& parent, const std::string& name,
                                    Engine::Vector2 at) {
        return addSlot(parent, name, at, kSlot);
    }
    FreecellDeck* pile(Engine::GameObject& parent, const std::string& name, Engine::Vector2 at) {
        return addPile<FreecellDeck>(parent, name, at, kSlot);
    }

    static Choices choices(Engine::GameObject& parent) {
        Choices c;
        auto* counts = parent.addChild("Counts")->addComponent<Engine::ToggleGroup>();
        auto* kinds = parent.addChild("Kinds")->addComponent<Engine::ToggleGroup>();
        auto toggle = [&](const char* name, Engine::ToggleGroup* group) {
            auto* t = parent.addChild(name)->addComponent<Engine::Toggle>();
            t->setGroup(group);
            return t;
        };
        c.one = toggle("One", counts);
        c.two = toggle("Two", counts);
        c.four = toggle("Four", counts);
        c.random = toggle("Random", kinds);
        c.easy = toggle("Easy", kinds);
        c.four->setIsOnWithoutNotify(true);
        c.random->setIsOnWithoutNotify(true);
        return c;
    }

    static float columnX(int i) { return 100.0f + 220 * static_cast<float>(i); }

    void build(Engine::Scene& scene) {
        Engine::GameObject* managers = scene.createRoot("Managers");
        addAudioAndAppearance(*managers);
        session = managers->addComponent<GameManager>();
        hints = managers->addComponent<FreecellHintManager>();

        Engine::GameObject* root = scene.createRoot("Table");
        root->transform().setStretch();
        Engine::GameObject* piles = root->addChild("Piles");
        piles->transform().setStretch();
        Engine::GameObject* holder = root->addChild("Cards");
        holder->transform().setStretch();
        logic = holder->addComponent<FreecellCardLogic>();
        logic->DraggableColor = Engine::Color::white();
        logic->NondraggableColor = Engine::Color::rgba8(200, 200, 200);
        dialog = choices(*root->addChild("Dialog"));
        firstStart = choices(*root->addChild("FirstStart"));
        logic->_oneFreecellToggle = dialog.one;
        logic->_twoFreecellToggle = dialog.two;
        logic->_fourFreecellToggle = dialog.four;
        logic->_randomToggle = dialog.random;
        logic->_easyToggle = dialog.easy;
        logic->_oneFreecellToggleFirstTime = firstStart.one;
        logic->_twoFreecellToggleFirstTime = firstStart.two;
        logic->_fourFreecellToggleFirstTime = firstStart.four;
        logic->_randomToggleFirstTime = firstStart.random;
        logic->_easyToggleFirstTime = firstStart.easy;

        for (int i = 0; i < 4; ++i) {
            cells.push_back(pile(*piles, "Cell" + std::to_string(i), {columnX(i), 1600}));
            aces.push_back(pile(*piles, "Ace" + std::to_string(i), {columnX(4 + i), 1600}));
        }
        for (int i = 0; i < 8; ++i)
            columns.push_back(pile(*piles, "Column" + std::to_string(i), {columnX(i), 1200}));
        pack = pile(*piles, "Pack", {columnX(8), 1900});
        for (FreecellDeck* d : aces)
            logic->AceDeckArray.push_back(d);
        for (FreecellDeck* d : columns)
            logic->BottomDeckArray.push_back(d);
        for (FreecellDeck* d : cells)
            logic->FreecellDeckArray.push_back(d);
        logic->PackDeck = pack;
        logic->CorrectlyDeck = &slot(*piles, "CorrectlyDeck", {100, 1600})->transform();
        for (int i = 0; i < 52; ++i) {
            Engine::GameObject* o = slot(*holder, "Card" + std::to_string(i), {100, 1600});
            auto* card = o->addComponent<FreecellCard>();
            card->BackgroundImage = o->addComponent<Engine::Image>();
            card->CardRect = &o->transform();
            card->CardLogicComponent = logic;
            logic->CardsArray.push_back(card);
        }
        logic->CardNumberArray.assign(52, 0);
        logic->GameManagerComponent = session;
        logic->HintManagerComponent = hints;
        hints->_cardLogicComponent = logic;

        Engine::GameObject* win = root->addChild("Win");
        win->addComponent<Engine::Animator>();
        win->setActive(false);
        session->_winLayer = win;
        session->_scoreWinLabel = win->addChild("ScoreWin")->addComponent<Engine::Text>();
        session->_cardLayer = holder;
        session->_cardLogic = logic;
    }

    // A new game dealt with exactly this permutation, as the driver's `deal` does.
    void deal(const std::vector<int>& permutation) {
        logic->OnNewGameStart();
        logic->InitSpecificCardNums(permutation);
        logic->Shuffle(true);
        clearSounds();
    }

    // Moves a card of the deal onto a pile, as a table set up by hand.
    Card* place(Deck* deck, int number) {
        Card* c = card(number);
        if (c->Deck())
            c->Deck()->RemoveFromArray(std::vector<Card*>{c});
        deck->PushCard(c);
        deck->UpdateCardsPosition(false);
        deck->UpdateDraggableStatus();
        return c;
    }

    // Empties every pile into the stock, for tables set up by hand.
    void clearTable() {
        for (Deck* deck : logic->AllDeckArray)
            deck->Clear();
        pack->PushCardArray(logic->CardsArray, false, 1);
        pack->UpdateCardsPosition(false);
    }
};

} // namespace FreecellTest
