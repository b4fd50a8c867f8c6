/*
 * Loads the real Spider scene in the engine harness and checks what it builds: the opening deal,
 * the layout of the piles for either hand, and the session's windows, buttons and suit toggles.
 * The fixture opens the scene on empty preferences, lets it run briefly and finds the card logic,
 * through which the tests reach everything else. Layout checks turn positions into rectangles with
 * the scene's own layout constants, in coordinates where y grows upwards.
 */
#include "variants/spider/scene/SpiderScene.h"

#include "table/ControlRegistry.h"
#include "app/scenes/GameScenes.h"
#include "core/Card.h"
#include "core/Deck.h"
#include "core/GameManager.h"
#include "platform/Application.h"
#include "platform/Harness.h"
#include "platform/PreferencesStore.h"
#include "variants/spider/SpiderCardLogic.h"

#include <gtest/gtest.h>

using namespace Cardora::Controller;
using Cardora::Model::Enum::DeckType;
using Cardora::Model::Enum::HandOrientation;
namespace Layout = Cardora::App::SpiderTableLayout;

namespace {

// A Spider table started from its scene, as the game does it, and not assembled by hand. The logic
// pointer belongs to the scene and is valid as long as the harness lives.
struct Table {
    Engine::Harness h;
    SpiderCardLogic* logic = nullptr;

    Table() {
        // Order matters here: the preferences must be in place before the scene starts, and the
        // scene must be registered before it can be loaded by name.
        Engine::installPrefs(Engine::PreferencesStore::openInMemory());
        Cardora::App::registerGameScenes(h.runtime().scenes());
        h.runtime().scenes().loadScene("spider");
        // Gives the scene half a second to start and deal before the tests look at it.
        h.seconds(0.5);
        logic = h.runtime().findObjectOfType<SpiderCardLogic>();
    }

    // Foundations are 0 to 7, columns 8 to 17 and the stock 18. The index is not checked.
    Deck* pile(int deckNum) const { return logic->AllDeckArray[static_cast<std::size_t>(deckNum)]; }
};

// The world rectangle of a card or pile slot at this position.
Engine::Rect slotAt(Engine::Vector3 at) {
    // A position marks the card's pivot, so width and height times the pivot are taken off to
    // reach the lower left corner.
    return {at.x - Layout::kCardWidth * Layout::kCardPivot.x,
            at.y - Layout::kCardHeight * Layout::kCardPivot.y, Layout::kCardWidth,
            Layout::kCardHeight};
}

bool overlap(const Engine::Rect& a, const Engine::Rect& b) {
    // The comparisons are strict, so rectangles that just share an edge do not overlap: one from x
    // 0 to 10 and one starting at 10 give 10 < 10, which is false.
    return a.x < b.x + b.width && b.x < a.x + a.width && a.y < b.y + b.height &&
           b.y < a.y + a.height;
}

// Foundation slots and the stock's cards must not cover each other, nor leave the screen.
void expectTopRowClear(const Table& t, const char* hand) {
    // All stock cards are tested and not just the pile's own position, because the stock spreads
    // sideways towards the foundations.
    for (const Card* card : t.logic->PackDeck->CardsArray) {
        Engine::Rect back = slotAt(card->Position());
        EXPECT_GE(back.x, 0) << hand;
        EXPECT_LE(back.x + back.width, Layout::kCanvasWidth) << hand;
        for (const Deck* foundation : t.logic->AceDeckArray)
            EXPECT_FALSE(overlap(back, slotAt(foundation->Position())))
                << hand << ": stock card " << card->CardNumber << " over "
                << foundation->gameObject().name();
    }
    for (const Deck* foundation : t.logic->AceDeckArray) {
        Engine::Rect slot = slotAt(foundation->Position());
        EXPECT_GE(slot.x, 0) << hand;
        EXPECT_LE(slot.x + slot.width, Layout::kCanvasWidth) << hand;
    }
}

} // namespace

TEST(SpiderScene, DealsAGameOf104CardsOnNineteenPilesAtStart) {
    Table t;
    // ASSERT, since all the lines below go through this pointer.
    ASSERT_NE(t.logic, nullptr);
    ASSERT_EQ(t.logic->CardsArray.size(), 104u);
    ASSERT_EQ(t.logic->AllDeckArray.size(), 19u);
    EXPECT_TRUE(t.logic->IsGameStarted);
    EXPECT_TRUE(t.logic->IsWholeDeal(t.logic->CardNumberArray));
    for (int i = 0; i < 19; ++i) {
        DeckType expected = i < 8    ? DeckType::DECK_TYPE_ACE
                            : i < 18 ? DeckType::DECK_TYPE_BOTTOM
                                     : DeckType::DECK_TYPE_PACK;
        EXPECT_EQ(t.pile(i)->Type, expected) << i;
    }
    // Four columns of six, six of five and 50 in the stock: 24 + 30 + 50 = 104 cards.
    EXPECT_EQ(t.pile(8)->CardsCount(), 6);
    EXPECT_EQ(t.pile(17)->CardsCount(), 5);
    EXPECT_EQ(t.pile(18)->CardsCount(), 50);
    EXPECT_EQ(t.logic->CurrentSpiderSuitsType, SpiderSuitsType::OneSuit) << "a gentle start";
    EXPECT_NE(t.logic->ParticleStars, nullptr);
    // With equal colours, cards that can and cannot be dragged would look the same.
    EXPECT_NE(t.logic->DraggableColor, t.logic->NondraggableColor);
    EXPECT_NE(t.logic->HintManagerComponent, nullptr);
    EXPECT_NE(t.logic->UndoPerformerComponent, nullptr);
    // The overlap checks use the layout constants for a card's size, so the size the logic works
    // with has to agree with them.
    EXPECT_NEAR(t.logic->DeckWidth(), Layout::kCardWidth, 1e-3f);
    EXPECT_NEAR(t.logic->DeckHeight(), Layout::kCardHeight, 1e-3f);
    for (const Card* c : t.logic->CardsArray)
        EXPECT_FALSE(c->CachedSpritePath().empty());
    EXPECT_TRUE(t.logic->_oneSuitToggle->isOn());
    EXPECT_FALSE(t.logic->_twoSuitsToggle->isOn());
    EXPECT_FALSE(t.logic->_fourSuitsToggle->isOn());
}

TEST(SpiderScene, TheTableFitsBetweenTheTopBarAndTheButtonPanelForEitherHand) {
    Table t;
    // Ten evenly spread columns across the screen.
    std::vector<float> xs;
    // Index 0 of xs is pile 8, the first column, and index 9 is pile 17.
    for (int i = 8; i <= 17; ++i)
        xs.push_back(t.pile(i)->Position().x);
    // Every gap is compared with the first one.
    for (std::size_t i = 1; i < xs.size(); ++i)
        EXPECT_NEAR(xs[i] - xs[i - 1], xs[1] - xs[0], 1e-3f);
    EXPECT_GE(xs.front() - Layout::kCardWidth / 2, 0);
    EXPECT_LE(xs.back() + Layout::kCardWidth / 2, Layout::kCanvasWidth);
    // The foundation slots lie over the first eight columns, the stock over the last.
    for (int i = 0; i < 8; ++i)
        EXPECT_NEAR(t.pile(i)->Position().x, xs[static_cast<std::size_t>(i)], 1e-3f);
    EXPECT_NEAR(t.pile(18)->Position().x, xs.back(), 1e-3f);

    for (int i = 0; i < 19; ++i) {
        Engine::Rect slot = slotAt(t.pile(i)->Position());
        EXPECT_LE(slot.y + slot.height, Layout::kCanvasHeight - Layout::kTopBarHeight) << i;
    }
    // A long column: six face-down cards and a run of 24 face-up ones.
    const float closed = Layout::kCardHeight / 3.5f / 2;
    const float opened = Layout::kCardHeight / 3.5f;
    Engine::Rect column = slotAt(t.pile(8)->Position());
    // Thirty cards have 29 steps between them: six short ones after the face-down cards and 23
    // full ones within the face-up run. With card height h that is 6h/7 + 46h/7, about 7.4h below
    // the first card's lower edge.
    float lowest = column.y - 6 * closed - 23 * opened;
    EXPECT_GE(lowest, Layout::kBottomPanelHeight);
    EXPECT_LT(column.y + column.height, slotAt(t.pile(0)->Position()).y) << "below the top row";

    expectTopRowClear(t, "right hand");
    t.logic->Orientation = HandOrientation::LEFT;
    // Setting the orientation field is followed by this call, which moves the piles.
    t.logic->SetHandOrientation();
    EXPECT_LT(t.pile(18)->GetTopCard()->Position().x, t.pile(0)->Position().x);
    // The top card is measured and not the pile, because the stock's cards spread away from the
    // pile's position.
    EXPECT_NEAR(t.pile(18)->GetTopCard()->Position().x, xs.front(), 1e-3f)
        << "the next deal lies over the first column";
    // For the left hand the foundations move two columns to the right, over columns 2 to 9, which
    // frees the left corner for the stock.
    for (int i = 0; i < 8; ++i)
        EXPECT_NEAR(t.pile(i)->Position().x, xs[static_cast<std::size_t>(i) + 2], 1e-3f);
    expectTopRowClear(t, "left hand");
}

TEST(SpiderScene, EveryWindowAndControlOfTheSessionIsThere) {
    Table t;
    const GameManager* session = t.logic->GameManagerComponent;
    ASSERT_NE(session, nullptr);
    for (const auto& [name, window] : session->Windows())
        EXPECT_NE(window, nullptr) << name;
    auto* controls = t.h.runtime().findObjectOfType<Cardora::App::ControlRegistry>();
    ASSERT_NE(controls, nullptr);
    // Buttons are looked up by handler name. A handler without a button would leave its action out
    // of the player's reach.
    for (const char* handler :
         {"OnClickPlayBtn", "OnClickModalRandom", "OnClickModalReplay", "OnClickSettingBtn",
          "HintButtonAction", "Undo", "CompleteGame", "OnClickWinNewGame", "OnClickStatisticBtn",
          "OnClickSettingLayerRuleBtn", "OnClickExitYesBtn", "OnClickContinueYesBtn"})
        EXPECT_FALSE(controls->Buttons(handler).empty()) << handler;
    // The name must lead to the very toggle the logic holds; a second object with the same label
    // would not change the suits.
    EXPECT_EQ(controls->FindToggle("SpiderCardLogic._oneSuitToggle"), t.logic->_oneSuitToggle);
    EXPECT_EQ(controls->FindToggle("SpiderCardLogic._twoSuitsToggle"), t.logic->_twoSuitsToggle);
    EXPECT_EQ(controls->FindToggle("SpiderCardLogic._fourSuitsToggle"), t.logic->_fourSuitsToggle);

    // The dialog shows the running mode each time it opens, whatever was clicked before.
    t.logic->SetSuitsImmediately(SpiderSuitsType::TwoSuits);
    t.logic->_fourSuitsToggle->setIsOn(true);
    // Four suits was just switched on but never played, so refreshing the toggles must return both
    // them and the pending choice to the running two-suit mode.
    t.logic->InitOptionToggles();
    EXPECT_TRUE(t.logic->_twoSuitsToggle->isOn());
    EXPECT_FALSE(t.logic->_fourSuitsToggle->isOn());
    EXPECT_EQ(t.logic->TempSuitsType, SpiderSuitsType::TwoSuits);
}
