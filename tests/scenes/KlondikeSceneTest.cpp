/*
 * Loads the real Klondike scene in a test harness and checks the dealt table, its geometry,
 * dropping by pointer, the appearance choices and the read-only notice. Table prepares the
 * preferences, registers and loads the scene, lets half a second pass and then hands out the game
 * logic, through which the tests reach piles and cards. The preferences store is shared by the
 * whole process, so it has to be installed before the scene loads, and the test that installs a
 * read-only one puts an in-memory store back at the end.
 */
#include "app/scenes/GameScenes.h"
#include "core/Card.h"
#include "core/Deck.h"
#include "core/GameManager.h"
#include "platform/Application.h"
#include "platform/Harness.h"
#include "platform/Log.h"
#include "platform/PreferencesStore.h"
#include "presentation/CardShirtManager.h"
#include "presentation/VisualiseElement.h"
#include "presentation/motion/CardFlights.h"
#include "tests/support/Permutations.h"
#include "variants/klondike/KlondikeCardLogic.h"
#include "variants/klondike/scene/KlondikeTableLayout.h"

#include <algorithm>
#include <gtest/gtest.h>
#include <numeric>
#include <unistd.h>

using namespace Cardora::Controller;
using Cardora::Model::Enum::DeckType;
using Cardora::Model::Enum::HandOrientation;
namespace Layout = Cardora::App::KlondikeTableLayout;

namespace {

// A loaded Klondike table with a game already dealt. Tests that need particular cards call deal()
// to replace that game; the others rely only on what holds for any deal, such as the size of the
// stock or the one open card of column 0.
struct Table {
    Engine::Harness h;
    KlondikeCardLogic* logic = nullptr;

    Table() {
        // A new store for each Table, so settings saved by one test, such as a chosen card back,
        // do not reach the next.
        Engine::installPrefs(Engine::PreferencesStore::openInMemory());
        Engine::prefs().setInt("FirstPlay", 1); // no first-start window over the table
        Cardora::App::registerGameScenes(h.runtime().scenes());
        h.runtime().scenes().loadScene("klondike");
        h.seconds(0.5);
        // The logic belongs to the loaded scene, so it can be looked up only after the load and
        // the frames that follow it.
        logic = h.runtime().findObjectOfType<KlondikeCardLogic>();
    }

    // Deals the given order of card numbers by ending the current game, setting the numbers and
    // replaying them in place of a random shuffle. ASSERT_TRUE needs a void function and on
    // failure leaves only deal(), not the test that called it.
    void deal(const std::vector<int>& p) {
        logic->OnNewGameStart();
        ASSERT_TRUE(logic->InitSpecificCardNums(p));
        logic->Shuffle(Deal::Replay);
        logic->Flights->skip(); // the deal lands before the test's gestures
    }

    Card* card(int number) const {
        for (Card* c : logic->CardsArray)
            if (c->CardNumber == number)
                return c;
        std::abort();
    }
    // Piles are numbered 0 to 3 for the foundations, 4 to 10 for the columns, 11 for the waste and
    // 12 for the stock.
    Deck* pile(int deckNum) const { return logic->AllDeckArray[static_cast<std::size_t>(deckNum)]; }
};

// Each pair is a place in the deal and the card number put there. Dealing runs from the end: place
// 51 is the single card of column 0, and places 50 and 49 make column 1 with 49 on top.
std::vector<int> permutationWith(const std::vector<std::pair<int, int>>& fixed) {
    return CardoraTest::permutationWith(52, fixed);
}

// A pile's position is that of its pivot, so the top edge lies the part of the card above the
// pivot higher; a pivot of 0.5 would add half a card.
float top(const Deck* d) {
    return d->Position().y + Layout::kCardHeight * (1 - Layout::kCardPivot.y);
}

} // namespace

TEST(KlondikeScene, DealsAGameOfFiftyTwoCardsOnThirteenPilesAtStart) {
    Table t;
    ASSERT_NE(t.logic, nullptr);
    ASSERT_EQ(t.logic->CardsArray.size(), 52u);
    ASSERT_EQ(t.logic->AllDeckArray.size(), 13u);
    EXPECT_TRUE(t.logic->IsGameStarted);
    EXPECT_TRUE(t.logic->IsWholeDeal(t.logic->CardNumberArray));
    for (int i = 0; i < 13; ++i) {
        DeckType expected = i < 4     ? DeckType::DECK_TYPE_ACE
                            : i < 11  ? DeckType::DECK_TYPE_BOTTOM
                            : i == 11 ? DeckType::DECK_TYPE_WASTE
                                      : DeckType::DECK_TYPE_PACK;
        EXPECT_EQ(t.pile(i)->Type, expected);
    }
    // The columns take 1 + 2 + ... + 7 = 28 cards, which leaves 24 of the 52.
    EXPECT_EQ(t.pile(12)->CardsCount(), 24);
    EXPECT_NE(t.logic->ParticleStars, nullptr);
    EXPECT_NE(t.logic->DraggableColor, t.logic->NondraggableColor);
    EXPECT_NEAR(t.logic->DeckWidth(), Layout::kCardWidth, 1e-3f);
    EXPECT_NEAR(t.logic->DeckHeight(), Layout::kCardHeight, 1e-3f);
    for (const Card* c : t.logic->CardsArray)
        EXPECT_FALSE(c->CachedSpritePath().empty());
}

TEST(KlondikeScene, TheTableFitsBetweenTheTopBarAndTheButtonPanel) {
    Table t;
    // Seven evenly spread columns across the screen.
    std::vector<float> xs;
    for (int i = 4; i <= 10; ++i)
        xs.push_back(t.pile(i)->Position().x);
    // Comparing each gap with the first checks even spacing without fixing the distance itself.
    for (std::size_t i = 1; i < xs.size(); ++i)
        EXPECT_NEAR(xs[i] - xs[i - 1], xs[1] - xs[0], 1e-3f);
    EXPECT_GE(xs.front() - Layout::kCardWidth / 2, 0);
    EXPECT_LE(xs.back() + Layout::kCardWidth / 2, Layout::kCanvasWidth);

    for (int i = 0; i < 13; ++i)
        EXPECT_LE(top(t.pile(i)), Layout::kCanvasHeight - Layout::kTopBarHeight) << i;
    // The longest column Klondike can build: six face-down cards and a run from king to ace.
    const float closed = Layout::kCardHeight / 3.5f / 2;
    const float opened = Layout::kCardHeight / 3.5f;
    // The seventh column (pile 10) starts with six closed cards. A run of 13 has 12 open steps,
    // and the last card shows whole: 6/7 + 24/7 + 1, about 5.3 card heights below the top edge.
    float lowest = top(t.pile(10)) - 6 * closed - 12 * opened - Layout::kCardHeight;
    EXPECT_GE(lowest, Layout::kBottomPanelHeight);

    // Right-handed: stock and waste on the left, foundations on the right.
    EXPECT_LT(t.pile(12)->Position().x, t.pile(11)->Position().x);
    EXPECT_LT(t.pile(11)->Position().x, t.pile(0)->Position().x);
    EXPECT_FLOAT_EQ(t.pile(3)->Position().x, xs.back());
}

TEST(KlondikeScene, ALeftHandedTableMirrorsTheTopRow) {
    Table t;
    t.logic->Orientation = HandOrientation::LEFT;
    // Setting the orientation alone moves nothing; this call places the piles again.
    t.logic->SetHandOrientation();
    EXPECT_FLOAT_EQ(t.pile(0)->Position().x, t.pile(4)->Position().x) << "foundations on the left";
    EXPECT_FLOAT_EQ(t.pile(12)->Position().x, t.pile(10)->Position().x) << "stock on the right";
    // The waste fans two steps to the right and must stay clear of the stock.
    float fanRight =
        t.pile(11)->Position().x + 2 * Layout::kCardWidth / 2.3f + Layout::kCardWidth / 2;
    EXPECT_LT(fanRight, t.pile(12)->Position().x - Layout::kCardWidth / 2);
    EXPECT_GT(t.pile(11)->Position().x - Layout::kCardWidth / 2,
              t.pile(3)->Position().x + Layout::kCardWidth / 2);
    for (Card* c : t.pile(12)->CardsArray)
        EXPECT_EQ(c->Position(), t.pile(12)->Position()) << "the cards follow their pile";
}

TEST(KlondikeScene, ADropWithTheCardsCentreAnywhereOverTheTopCardLands) {
    for (Engine::Vector2 offset :
         {Engine::Vector2{0, 0}, Engine::Vector2{71, 0}, Engine::Vector2{-71, 0},
          Engine::Vector2{0, 100}, Engine::Vector2{0, -100}, Engine::Vector2{71, -100}}) {
        // A landed jack changes the table, so each offset gets its own.
        Table t;
        // Column 0 (pile 4) shows the queen of diamonds, column 1 (pile 5) the jack of spades.
        t.deal(permutationWith({{51, 50}, {49, 10}}));
        Card* queen = t.pile(4)->GetTopCard();
        Card* jack = t.pile(5)->GetTopCard();
        // The queen, the jack and their different colours make the move legal, so a refused drop
        // can only be due to where it was let go.
        ASSERT_EQ(queen->Number, 12);
        ASSERT_EQ(jack->Number, 11);
        ASSERT_NE(queen->CardColor, jack->CardColor);
        Engine::Vector2 to = queen->Position().xy() + offset;
        // The jack is gripped at its own position, so the pointer's offset from the queen is also
        // the card's.
        t.h.drag(jack->Position().xy(), to);
        EXPECT_EQ(jack->Deck(), t.pile(4)) << offset.x << "," << offset.y;
    }
}

TEST(KlondikeScene, AppearanceChoicesOfferTheFaceSetsBacksAndBackgrounds) {
    Table t;
    CardShirtManager* appearance = CardShirtManager::Instance;
    ASSERT_NE(appearance, nullptr);
    auto names = [](const GameVisual& v) {
        std::vector<std::string> result;
        for (const VisualiseElement* e : v.Elements)
            result.push_back(e->ElementName);
        return result;
    };
    EXPECT_EQ(names(appearance->BackgroundVisual),
              (std::vector<std::string>{"felt_green", "felt_blue", "felt_red", "wood"}));
    EXPECT_EQ(names(appearance->CardBackVisual),
              (std::vector<std::string>{"back_blue", "back_red", "back_green", "back_purple"}));
    EXPECT_EQ(names(appearance->CardFrontVisual), (std::vector<std::string>{"classic", "modern"}));
    EXPECT_EQ(appearance->CardFrontVisual.Previews[1], "Sprites/Previews/Fronts/modern");

    // A new face set redraws the face-up cards; face-down cards keep their back and show the
    // new faces when they turn up. (The buttons live in the settings window, closed here.)
    Card* up = t.pile(4)->GetTopCard();
    Card* down = t.pile(5)->CardsArray[0];
    std::string back = down->CachedSpritePath();
    appearance->SetFront(appearance->CardFrontVisual.Elements[1]);
    // Finding the prefix at place 0 means the path starts with it.
    EXPECT_EQ(up->CachedSpritePath().rfind("Sprites/Cards/modern/", 0), 0u);
    EXPECT_EQ(down->CachedSpritePath(), back);
    // Turned up by hand, without a move, to see which face the card picks after the change of set.
    down->CardStatus = CardFace::Up;
    down->UpdateCardImg();
    EXPECT_EQ(down->CachedSpritePath().rfind("Sprites/Cards/modern/", 0), 0u);
    // Back to its closed look, so the new back below has a card to show on.
    down->RestoreBackView();
    appearance->SetShirtForCards(appearance->CardBackVisual.Elements[2]);
    EXPECT_EQ(down->CachedSpritePath(), "Sprites/Cards/Backs/back_green");
    EXPECT_EQ(Engine::prefs().getString("CardBackVisual"), "back_green");
}

namespace {

// Playing from a store that can be read but not written, the table says so at once.
TEST(KlondikeScene, AReadOnlyStoreIsAnnouncedOnTheTable) {
    const auto noticeIn = [](Engine::Harness& h) {
        for (const auto& root : h.runtime().scenes().activeScene()->roots())
            if (root->findInChildren("ReadOnlyNotice"))
                return true;
        return false;
    };
    // The same search on a writable store finds nothing, which shows that the notice depends on
    // the store.
    Table writable;
    EXPECT_FALSE(noticeIn(writable.h));

    // The process id keeps test runs going on at the same time out of each other's folder.
    const std::filesystem::path folder =
        std::filesystem::temp_directory_path() / ("cardora-readonly-" + std::to_string(::getpid()));
    // The file must exist and hold FirstPlay beforehand, as it cannot be written once opened
    // read-only.
    Engine::PreferencesStore::open(folder / "preferences.db")->setInt("FirstPlay", 1);
    Engine::Log::setEchoToStderr(false);
    Engine::installPrefs(
        Engine::PreferencesStore::openReadOnly(folder / "preferences.db", "a test"));
    Engine::Log::setEchoToStderr(true);
    // Not a Table, whose constructor would install an in-memory store over the read-only one.
    Engine::Harness h;
    Cardora::App::registerGameScenes(h.runtime().scenes());
    h.runtime().scenes().loadScene("klondike");
    h.seconds(0.5);
    EXPECT_TRUE(noticeIn(h));
    // The read-only store is replaced before its folder is deleted, and later tests do not inherit
    // it.
    Engine::installPrefs(Engine::PreferencesStore::openInMemory());
    std::filesystem::remove_all(folder);
}

} // namespace
