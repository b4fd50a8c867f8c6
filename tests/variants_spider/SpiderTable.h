#pragma once

// A Spider table for the variant's tests: the real controller, cards, piles, undo, session,
// statistics, appearance and audio, on a plain layout without hints. Card slots are 100 x 140
// (so a face-up card covers the next by 40, a face-down one by 20, and the stock's groups
// lie 33.3 apart); columns hang from y 1200, the foundations and the stock lie at y 1600.

#include "core/GameManager.h"
#include "core/StatisticsController.h"
#include "platform/Application.h"
#include "platform/Harness.h"
#include "platform/PreferencesStore.h"
#include "presentation/AudioController.h"
#include "presentation/CardShirtManager.h"
#include "tests/support/TableFixture.h"
#include "variants/spider/SpiderCard.h"
#include "variants/spider/SpiderCardLogic.h"
#include "variants/spider/SpiderDeck.h"
#include "variants/spider/SpiderUndoPerformer.h"

#include <cstdlib>
#include <numeric>
#include <string>
#include <vector>

namespace SpiderTest {

using namespace Cardora::Controller;
using Cardora::Model::Enum::DeckType;

inline constexpr float kWidth = 100;
inline constexpr float kHeight = 140;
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
        h.loadScene("spider-test", [this](Engine::Scene& scene) { build(scene); });
        h.frames(1);
        clearSounds();
    }

    static constexpr CardoraTest::SlotShape kSlot{{kWidth, kHeight}, {0.5f, 0.9f}};
    static Engine::GameObject* slot(Engine::GameObject& parent, const std::string& name,
                                    Engine::Vector2 at) {
        return addSlot(parent, name, at, kSlot);
    }
    SpiderDeck* pile(Engine::GameObject& parent, const std::string& name, Engine::Vector2 at) {
        return addPile<SpiderDeck>(parent, name, at, kSlot);
    }

    void build(Engine::Scene& scene) {
        Engine::GameObject* managers = scene.createRoot("Managers");
        addAudioAndAppearance(*managers);
        managers->addComponent<StatisticsController>();
        session = managers->addComponent<GameManager>();
        undo = managers->addComponent<SpiderUndoPerformer>();

        Engine::GameObject* root = scene.createRoot("Table");
        root->transform().setStretch();
        Engine::GameObject* piles = root->addChild("Piles");
        piles->transform().setStretch();
        Engine::GameObject* holder = root->addChild("Cards");
        holder->transform().setStretch();
        logic = holder->addComponent<SpiderCardLogic>();

        Engine::GameObject* dialog = root->addChild("NewGameSuits");
        auto* group = dialog->addComponent<Engine::ToggleGroup>();
        Engine::Toggle** toggles[] = {&oneSuit, &twoSuits, &fourSuits};
        for (Engine::Toggle** toggle : toggles) {
            *toggle = dialog->addChild("Suits")->addComponent<Engine::Toggle>();
            (*toggle)->setGroup(group);
        }
        oneSuit->setIsOnWithoutNotify(true);
        logic->_oneSuitToggle = oneSuit;
        logic->_twoSuitsToggle = twoSuits;
        logic->_fourSuitsToggle = fourSuits;

        for (int i = 0; i < 8; ++i)
            aces.push_back(pile(*piles, "Ace" + std::to_string(i), {60.0f + 110 * i, 1600}));
        for (int i = 0; i < 10; ++i)
            columns.push_back(pile(*piles, "Column" + std::to_string(i), {60.0f + 110 * i, 1200}));
        pack = pile(*piles, "Pack", {1010, 1600});
        for (SpiderDeck* d : aces)
            logic->AceDeckArray.push_back(d);
        for (SpiderDeck* d : columns)
            logic->BottomDeckArray.push_back(d);
        logic->PackDeck = pack;
        logic->CorrectlyDeck = &slot(*piles, "CorrectlyDeck", {1010, 1600})->transform();
        for (int i = 0; i < kCards; ++i) {
            Engine::GameObject* o = slot(*holder, "Card" + std::to_string(i), {1010, 1600});
            auto* card = o->addComponent<SpiderCard>();
            card->BackgroundImage = o->addComponent<Engine::Image>();
            card->CardRect = &o->transform();
            card->CardLogicComponent = logic;
            logic->CardsArray.push_back(card);
        }
        logic->DraggableColor = Engine::Color::white();
        logic->NondraggableColor = Engine::Color::rgba8(200, 200, 200);
        logic->CardNumberArray.assign(kCards, 0);
        logic->GameManagerComponent = session;
        logic->UndoPerformerComponent = undo;

        Engine::GameObject* win = root->addChild("Win");
        win->addComponent<Engine::Animator>();
        win->setActive(false);
        session->_winLayer = win;
        session->_cardLayer = holder;
        session->_cardLogic = logic;
        session->_undoPerformComponent = undo;
        undo->_cardLogicComponent = logic;
        undo->_gameMgrComponent = session;
    }

    // A new game dealt with exactly this permutation, as the driver's `deal` does.
    void deal(const std::vector<int>& permutation) {
        logic->OnNewGameStart();
        if (!logic->InitSpecificCardNums(permutation))
            std::abort();
        logic->Shuffle(true);
        undo->ResetUndoStates();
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
            c->CardStatus = 0;
        deck->UpdateCardsPosition(false);
        // The layout turns a pile's top card up; a card meant to lie face down is turned back.
        if (!up) {
            c->CardStatus = 0;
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
        pack->PushCardArray(logic->CardsArray, false, 0);
        pack->UpdateCardsPosition(false);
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
