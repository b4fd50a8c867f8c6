#include "presentation/motion/CardFlights.h"
#include "presentation/motion/WinCascade.h"
#include "tests/variants_klondike/KlondikeTable.h"

#include <gtest/gtest.h>

using namespace KlondikeTest;
using Cardora::Presentation::CardFlights;

namespace {

// Card numbers: suit * 13 + rank - 1 (spades, hearts, clubs, diamonds).
constexpr int card(int suit, int rank) {
    return suit * 13 + rank - 1;
}
constexpr int kSpade = 0, kHeart = 1, kDiamond = 3;

Engine::Vector2 place(const Card* c) {
    return c->Position().xy();
}
Engine::Vector2 drawn(const Card* c) {
    return CardFlights::drawnPosition(c->gameObject());
}

std::vector<std::string> openWindows(const GameManager& session) {
    std::vector<std::string> open;
    for (const auto& [name, window] : session.Windows())
        if (window && window->activeSelf())
            open.push_back(name);
    return open;
}

// A table one move from the win: every card on its foundation but the king of diamonds,
// which lies on the first column.
Card* oneMoveFromTheWin(KlondikeTable& t) {
    t.clearTable();
    for (int suit = 0; suit < 4; ++suit)
        for (int rank = 1; rank <= 13; ++rank)
            if (suit != kDiamond || rank < 13)
                t.place(t.aces[static_cast<std::size_t>(suit)], card(suit, rank));
    return t.place(t.columns[0], card(kDiamond, 13));
}

} // namespace

TEST(ReturnFlight, ADroppedRunFliesFromWhereItWasLetGoToWhereItLies) {
    KlondikeTable t;
    t.clearTable();
    Card* black7 = t.place(t.columns[0], card(kSpade, 7));
    Card* red5 = t.place(t.columns[1], card(kHeart, 5));
    Card* red6 = t.place(t.columns[2], card(kHeart, 6));

    // Refused: the card is home at once for the rules, and flies there on screen.
    const Engine::Vector2 home = place(red5);
    const Engine::Vector2 letGo = place(black7) + Engine::Vector2{0, -kHeight / 3};
    t.drag(red5, letGo);
    EXPECT_EQ(red5->Deck(), t.columns[1]);
    EXPECT_EQ(place(red5), home);
    EXPECT_TRUE(t.flights()->isFlying(red5->gameObject()));
    EXPECT_GT(std::abs(drawn(red5).y - home.y), kHeight / 10) << "still near where it was let go";
    t.finishFlights();
    EXPECT_EQ(drawn(red5), home);

    // Taken: it lies on the column at once and settles there on screen.
    t.drag(red6, letGo);
    EXPECT_EQ(red6->Deck(), t.columns[0]);
    EXPECT_TRUE(t.flights()->busy());
    EXPECT_NE(drawn(red6), place(red6));
    t.finishFlights();
    EXPECT_FALSE(t.flights()->busy());
    EXPECT_EQ(drawn(red6), place(red6));
}

TEST(DealFlight, ANewDealFliesInFromTheStockAndAClickLandsItDoingNothingElse) {
    KlondikeTable t;
    t.logic->Shuffle(Deal::New);
    t.undo->ResetUndoStates();
    t.clearSounds();
    ASSERT_TRUE(t.flights()->busy());
    const Engine::Vector2 stock = t.pack->DropPoint().xy();
    // The last card dealt (the top of the last column) still waits at the stock; every card
    // already lies in its pile for the rules.
    Card* last = t.columns.back()->GetTopCard();
    EXPECT_NEAR(drawn(last).x, stock.x, 0.01f);
    EXPECT_NEAR(drawn(last).y, stock.y, 0.01f);
    EXPECT_NE(place(last), stock);
    for (Card* c : t.pack->CardsArray)
        EXPECT_FALSE(t.flights()->isFlying(c->gameObject())) << "the stock's cards stay";

    // A tap that would play the first column's card lands the deal instead.
    Card* tapped = t.columns[0]->GetTopCard();
    t.h.click(place(tapped));
    EXPECT_FALSE(t.flights()->busy());
    for (Card* c : t.logic->CardsArray)
        EXPECT_EQ(drawn(c), place(c));
    EXPECT_EQ(tapped->Deck(), t.columns[0]);
    EXPECT_EQ(t.session->StepCount(), 0);
    EXPECT_FALSE(t.hints->IsHintProcess);
    EXPECT_TRUE(t.sounds().empty());
    EXPECT_TRUE(openWindows(*t.session).empty());

    // Left alone, a deal lands within a second and a half, with a card sound now and then.
    t.logic->Shuffle(Deal::New);
    t.h.seconds(1.5);
    EXPECT_FALSE(t.flights()->busy());
    EXPECT_FALSE(t.sounds().empty());
}

TEST(DealFlight, NeitherAnUndoNorAContinuedGameIsDealtAgain) {
    KlondikeTable t;
    t.h.click(t.pack->DropPoint().xy());
    ASSERT_EQ(t.waste->CardsCount(), 1);
    t.undo->Undo(UndoAction::Restore);
    ASSERT_EQ(t.waste->CardsCount(), 0);
    EXPECT_FALSE(t.flights()->busy());

    t.h.click(t.pack->DropPoint().xy());
    t.h.runtime().notifyPause(true); // saves the game
    ASSERT_TRUE(t.undo->IsHasGame());
    t.logic->InitCardLogic();
    t.undo->LoadGame();
    ASSERT_EQ(t.waste->CardsCount(), 1);
    EXPECT_FALSE(t.flights()->busy());
}

TEST(WinCelebration, TheWinIsRecordedAtOnceAndItsWindowComesAfterTheCascade) {
    KlondikeTable t;
    Card* king = oneMoveFromTheWin(t);
    const int wonBefore = t.statistics->WonGamesAmount();
    // The table's content (its card layer and piles), drawn over the bars while cards fly.
    Engine::GameObject& content = *t.logic->gameObject().parent()->parent();
    const int contentIndex = content.siblingIndex();
    t.dragOnto(king, t.aces[3]);
    t.clearSounds();

    // Everything of the win but its window, at the winning move.
    ASSERT_TRUE(t.flights()->cascadeRunning());
    EXPECT_FALSE(t.logic->IsGameStarted);
    EXPECT_FALSE(t.session->IsClockRunning());
    EXPECT_EQ(Engine::prefs().getInt("WinBestScore"), 10);
    EXPECT_EQ(t.statistics->WonGamesAmount(), wonBefore + 1);
    EXPECT_FALSE(t.undo->IsHasGame()) << "the saved game is dropped";
    EXPECT_EQ(t.session->_scoreWinLabel->text(), "YOUR SCORE: 10");
    EXPECT_TRUE(openWindows(*t.session).empty());
    EXPECT_TRUE(t.logic->gameObject().activeInHierarchy()) << "the cards stay in view";

    std::vector<Engine::Vector2> places;
    for (Card* c : t.logic->CardsArray)
        places.push_back(place(c));
    t.h.seconds(1.0);
    int thrown = 0;
    for (std::size_t i = 0; i < t.logic->CardsArray.size(); ++i) {
        Card* c = t.logic->CardsArray[i];
        EXPECT_EQ(place(c), places[i]) << "only the drawing moves";
        thrown += drawn(c) != place(c) ? 1 : 0;
    }
    EXPECT_GT(thrown, 5);
    Engine::GameObject* trail = t.logic->gameObject().findChild("CascadeTrail");
    ASSERT_NE(trail, nullptr);
    EXPECT_GT(trail->childCount(), 0u);
    EXPECT_LE(trail->childCount(),
              static_cast<std::size_t>(Cardora::Presentation::WinCascade::kMaxGhosts));
    EXPECT_TRUE(openWindows(*t.session).empty());

    t.finishFlights();
    t.h.frames(1);
    EXPECT_EQ(openWindows(*t.session), std::vector<std::string>{"_winLayer"});
    EXPECT_FALSE(t.logic->gameObject().activeInHierarchy()) << "the card layer goes with it";
    const std::vector<std::string> sounds = t.sounds();
    EXPECT_EQ(std::count(sounds.begin(), sounds.end(), "Audio/win"), 0)
        << "the win sounded at the win, not again";
    // The cards are back in their places and drawing order, the trail is gone.
    for (Card* c : t.logic->CardsArray)
        EXPECT_EQ(drawn(c), place(c));
    for (const KlondikeDeck* ace : t.aces)
        for (int i = 1; i < ace->CardsCount(); ++i)
            EXPECT_LT(ace->CardsArray[static_cast<std::size_t>(i - 1)]->gameObject().siblingIndex(),
                      ace->CardsArray[static_cast<std::size_t>(i)]->gameObject().siblingIndex());
    EXPECT_EQ(t.logic->gameObject().findChild("CascadeTrail"), nullptr);
    EXPECT_EQ(content.siblingIndex(), contentIndex);
}

TEST(WinCelebration, AClickShowsTheWinWindowAtOnceAndDoesNothingElse) {
    KlondikeTable t;
    Card* king = oneMoveFromTheWin(t);
    t.dragOnto(king, t.aces[3]);
    ASSERT_TRUE(t.flights()->cascadeRunning());
    t.h.seconds(0.5);
    // Where the win window's button will be: the click must not reach it.
    t.h.click(t.button("OnClickWinNewGame").transform().position().xy());
    EXPECT_FALSE(t.flights()->busy());
    EXPECT_EQ(openWindows(*t.session), std::vector<std::string>{"_winLayer"});
    for (Card* c : t.logic->CardsArray)
        EXPECT_EQ(drawn(c), place(c));
}

TEST(WinCelebration, EscapeEndsTheCascadeWithoutOpeningTheExitWindow) {
    KlondikeTable t;
    Card* king = oneMoveFromTheWin(t);
    t.dragOnto(king, t.aces[3]);
    ASSERT_TRUE(t.flights()->cascadeRunning());
    t.h.seconds(0.5);
    t.h.key(Engine::KeyCode::Escape);
    EXPECT_FALSE(t.flights()->busy());
    EXPECT_EQ(openWindows(*t.session), std::vector<std::string>{"_winLayer"});
}
