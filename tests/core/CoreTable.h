#pragma once

// A small table for the core's tests: 52 plain cards, four foundations, seven columns, a
// waste and a stock on simple test piles, an appearance manager, an audio controller and a
// session, built into a headless scene. Card slots are 200 x 280 world units.
// Built by hand: its test controller and piles exist only here, and no scene builder places them.

#include "core/AutoCompleteManager.h"
#include "core/Card.h"
#include "core/CardLogic.h"
#include "core/Deck.h"
#include "core/GameManager.h"
#include "platform/Animator.h"
#include "platform/Application.h"
#include "platform/Harness.h"
#include "platform/PreferencesStore.h"
#include "presentation/AudioController.h"
#include "presentation/CardShirtManager.h"
#include "presentation/HandOrientationElement.h"
#include "tests/support/TableFixture.h"

#include <string>
#include <vector>

namespace CoreTest {

using namespace Cardora::Controller;

struct TestCard : Card {
    using Card::ApplyStandardNumbering;
    int taps = 0;
    void InitWithNumber(int cardNum) override { ApplyStandardNumbering(cardNum, CardFace::Down); }
    void OnTapToPlace() override { ++taps; }
};

// Stacks its cards on its own position; accepts what it is told to.
struct TestDeck : Deck {
    int layouts = 0;
    bool accepts = false;
    void UpdateCardsPosition(PileLayout) override {
        ++layouts;
        for (Card* card : CardsArray)
            card->SetPosition(Position());
    }
    bool AcceptCard(Card*) override { return accepts; }
    void UpdateDraggableStatus() override {}
    void UpdateBackgroundColor() override {}
};

struct TestLogic : CardLogic {
    using CardLogic::SetSpace;
    std::vector<Card*> drops;
    int packClicks = 0;
    int CardNums() const override { return 52; }
    void SubscribeEvents() override {}
    void UnsubscribeEvents() override {}
    void OnNewGameStart() override { IsGameStarted = true; }
    void InitDeckCards() override {}
    void OnDragEnd(Card* card) override { drops.push_back(card); }
    void OnClickPack() override { ++packClicks; }
};

inline constexpr float kWidth = 200;
inline constexpr float kHeight = 280;

struct CoreTable : CardoraTest::TableFixture<TestLogic, 52> {
    std::vector<TestCard*> cards;
    std::vector<TestDeck*> aces, columns;
    TestDeck* waste = nullptr;
    TestDeck* pack = nullptr;
    GameManager* session = nullptr;
    AutoCompleteManager* autoComplete = nullptr;
    Engine::GameObject* winLayer = nullptr;
    HandOrientationElement* stockPlacement = nullptr;

    CoreTable() {
        Engine::installPrefs(Engine::PreferencesStore::openInMemory());
        h.loadScene("core", [this](Engine::Scene& scene) { build(scene); });
        h.frames(1);
    }

    static constexpr CardoraTest::SlotShape kSlot{{kWidth, kHeight}, {0.5f, 0.5f}};
    static Engine::GameObject* slot(Engine::GameObject& parent, const std::string& name,
                                    Engine::Vector2 at) {
        return addSlot(parent, name, at, kSlot);
    }
    TestDeck* pile(Engine::GameObject& parent, const std::string& name, Engine::Vector2 at) {
        return addPile<TestDeck>(parent, name, at, kSlot);
    }

    void build(Engine::Scene& scene) {
        Engine::GameObject* managers = scene.createRoot("Managers");
        auto* appearance = addAudioAndAppearance(*managers);
        session = managers->addComponent<GameManager>();
        autoComplete = managers->addComponent<AutoCompleteManager>();

        Engine::GameObject* root = scene.createRoot("Table");
        root->transform().setStretch();
        Engine::GameObject* piles = root->addChild("Piles");
        piles->transform().setStretch();
        Engine::GameObject* holder = root->addChild("Cards");
        holder->transform().setStretch();
        logic = holder->addComponent<TestLogic>();
        appearance->CLComponent = logic;
        logic->Appearance = appearance;
        logic->AudioCtrl = managers->getComponent<AudioController>();
        session->_cardLogic = logic;
        logic->GameManagerComponent = session;
        logic->AutoCompleteComponent = autoComplete;
        autoComplete->CardLogicComponent = logic;

        for (int i = 0; i < 4; ++i)
            aces.push_back(pile(*piles, "Ace" + std::to_string(i), {500.0f + 140 * i, 1600}));
        for (int i = 0; i < 7; ++i)
            columns.push_back(pile(*piles, "Column" + std::to_string(i), {100.0f + 140 * i, 1200}));
        waste = pile(*piles, "Waste", {300, 1600});
        pack = pile(*piles, "Pack", {100, 1600});
        for (TestDeck* d : aces)
            logic->AceDeckArray.push_back(d);
        for (TestDeck* d : columns)
            logic->BottomDeckArray.push_back(d);
        logic->WasteDeck = waste;
        logic->PackDeck = pack;

        Engine::GameObject* right = slot(*piles, "StockRight", {100, 1600});
        Engine::GameObject* left = slot(*piles, "StockLeft", {980, 1600});
        stockPlacement = pack->gameObject().addComponent<HandOrientationElement>();
        stockPlacement->RectRoot = &pack->transform();
        stockPlacement->RightTransformRef = &right->transform();
        stockPlacement->LeftTransformRef = &left->transform();
        logic->DeckElements.push_back(stockPlacement);

        logic->CorrectlyDeck = &slot(*piles, "CorrectlyDeck", {100, 1600})->transform();
        for (int i = 0; i < 52; ++i) {
            Engine::GameObject* o = slot(*holder, "Card" + std::to_string(i), {100, 1600});
            auto* card = o->addComponent<TestCard>();
            card->BackgroundImage = o->addComponent<Engine::Image>();
            card->CardRect = &o->transform();
            card->CardLogicComponent = logic;
            cards.push_back(card);
            logic->CardsArray.push_back(card);
        }
        Engine::GameObject* stars = holder->addChild("Stars");
        logic->ParticleStars = stars->addComponent<Engine::ParticleEffect>();

        winLayer = root->addChild("Win");
        winLayer->addComponent<Engine::Animator>();
        winLayer->setActive(false);
        session->_winLayer = winLayer;
        session->_cardLayer = holder;
    }

    // After the first frame (the session has stacked the whole deal on the stock): every pile
    // empty, every card face down, not draggable and off the table.
    void emptyTable() {
        for (Deck* deck : logic->AllDeckArray)
            deck->Clear();
        for (TestCard* card : cards) {
            card->CardStatus = CardFace::Down;
            card->IsDraggable = false;
            card->SetPosition({-1000, -1000, 0}); // off the table, out of the pointer's way
        }
    }

    // Numbers card i as card number n (face up when `up`) and puts it on top of a pile.
    TestCard* put(Deck* deck, int index, int number, bool up = true) {
        TestCard* card = cards[static_cast<std::size_t>(index)];
        card->InitWithNumber(number);
        deck->PushCard(card);
        card->CardStatus = up ? CardFace::Up : CardFace::Down;
        card->gameObject().setAsLastSibling();
        deck->UpdateCardsPosition(PileLayout::Update);
        return card;
    }
};

} // namespace CoreTest
