/*
 * Checks the rules of play: which cards a pile accepts, which cards can be dragged, what a drop
 * does to piles, score and sounds, and how the draw rule changes between games. Most tests deal to
 * start a game, clear the table and place a few cards by hand. Acceptance is asked of the pile
 * directly, while the drop tests drag cards through the harness, so that the choice of pile and
 * the effects of the move are covered too.
 */
#include "KlondikeTable.h"

#include <gtest/gtest.h>

using namespace KlondikeTest;

namespace {
// Card numbers: suit * 13 + rank - 1 (spades, hearts, clubs, diamonds).
constexpr int card(int suit, int rank) {
    return suit * 13 + rank - 1;
}
constexpr int kSpade = 0, kHeart = 1, kClub = 2, kDiamond = 3;
} // namespace

TEST(KlondikeAcceptance, ColumnsAndFoundations) {
    KlondikeTable t;
    t.deal(KlondikeTable::identity());
    t.clearTable();
    Deck* empty = t.columns[0];
    Deck* column = t.columns[1];
    Deck* foundation = t.aces[0];
    Deck* source = t.columns[2];
    // Each case starts from a cleared table, puts the card named by below on the target, unless it
    // is -1, and offers it the moved card from column 2.
    struct Case {
        const char* what;
        Deck* target;
        int below; // the target's top card, or -1
        int moved;
        bool accepted;
    } cases[] = {
        {"king on an empty column", empty, -1, card(kClub, 13), true},
        {"queen on an empty column", empty, -1, card(kClub, 12), false},
        {"ace on an empty foundation", foundation, -1, card(kHeart, 1), true},
        {"two on its ace", foundation, card(kHeart, 1), card(kHeart, 2), true},
        {"two on another suit's ace", foundation, card(kHeart, 1), card(kDiamond, 2), false},
        {"red 6 on black 7", column, card(kSpade, 7), card(kHeart, 6), true},
        {"red 6 on red 7", column, card(kDiamond, 7), card(kHeart, 6), false},
        {"black 6 on black 7", column, card(kSpade, 7), card(kClub, 6), false},
        {"red 5 on black 7", column, card(kSpade, 7), card(kHeart, 5), false},
        {"anything on the waste", t.waste, -1, card(kClub, 13), false},
        {"anything on the stock", t.pack, -1, card(kHeart, 1), false},
    };
    for (const Case& c : cases) {
        t.clearTable();
        if (c.below >= 0)
            t.place(c.target, c.below);
        // The moved card has to lie alone on its source pile, because a foundation also looks at
        // what lies on top of the card, as the last check shows.
        Card* moved = t.place(source, c.moved);
        EXPECT_EQ(c.target->AcceptCard(moved), c.accepted) << c.what;
    }

    // Only single cards go to a foundation.
    t.clearTable();
    // The ace would be accepted by the empty foundation if it were alone; the king on top of it
    // makes this a group of two.
    Card* ace = t.place(source, card(kHeart, 1));
    t.place(source, card(kSpade, 13));
    EXPECT_FALSE(foundation->AcceptCard(ace));
}

TEST(KlondikeDraggable, OnlyAFaceUpDescendingRunFromTheTopCanBeDragged) {
    KlondikeTable t;
    t.deal(KlondikeTable::identity());
    t.clearTable();
    Deck* column = t.columns[0];
    // Ten of spades would continue the run above the red nine in rank and colour, so only its
    // hidden face keeps it from being dragged.
    Card* hidden = t.place(column, card(kSpade, 10), false);
    Card* nine = t.place(column, card(kHeart, 9));
    Card* eight = t.place(column, card(kClub, 8));
    Card* seven = t.place(column, card(kDiamond, 7));
    column->UpdateDraggableStatus();
    EXPECT_FALSE(hidden->IsDraggable);
    EXPECT_TRUE(nine->IsDraggable);
    EXPECT_TRUE(eight->IsDraggable);
    EXPECT_TRUE(seven->IsDraggable);

    // A black four on a red seven has the right colour but skips two ranks. Only the four is still
    // a run reaching the top, so the cards below it lose their drag flag.
    Card* four = t.place(column, card(kSpade, 4));
    column->UpdateDraggableStatus();
    EXPECT_TRUE(four->IsDraggable);
    EXPECT_FALSE(seven->IsDraggable) << "the run breaks at the first card out of order";
    EXPECT_FALSE(nine->IsDraggable);
}

TEST(KlondikeDrop, ARunDraggedOntoAColumnLandsAndTurnsUpTheNewTopCard) {
    KlondikeTable t;
    t.deal(KlondikeTable::identity());
    t.clearTable();
    Card* hidden = t.place(t.columns[0], card(kClub, 2), false);
    Card* nine = t.place(t.columns[0], card(kHeart, 9));
    Card* eight = t.place(t.columns[0], card(kSpade, 8));
    Card* ten = t.place(t.columns[1], card(kClub, 10));
    // Refreshes the drag flags of the pile built by hand, so that the buried nine can be picked up
    // together with the eight.
    t.columns[0]->UpdateDraggableStatus();

    // The nine carries the eight along. The whole run counts as one step, leaves one undo state
    // and plays one sound, and a move between columns scores nothing.
    t.dragOnto(nine, t.columns[1]);
    EXPECT_EQ(KlondikeTable::numbers(t.columns[1]),
              (std::vector<int>{ten->CardNumber, nine->CardNumber, eight->CardNumber}));
    EXPECT_EQ(hidden->CardStatus, CardFace::Up) << "the source's new top card turns up";
    EXPECT_TRUE(hidden->IsDraggable);
    EXPECT_EQ(t.session->StepCount(), 1);
    EXPECT_EQ(t.undo->StatesData().States.size(), 1u);
    EXPECT_EQ(t.session->ScoreCount(), 0);
    EXPECT_EQ(t.sounds(), std::vector<std::string>{"Audio/move"});
    const float opened = kHeight / 3.5f;
    // All three cards are face up, so each hangs one opened step, a card height divided by 3.5,
    // below the one before.
    EXPECT_NEAR(nine->Position().y, ten->Position().y - opened, 1e-3f);
    EXPECT_NEAR(eight->Position().y, ten->Position().y - 2 * opened, 1e-3f);
}

TEST(KlondikeDrop, AFoundationComesBeforeAColumnThatAlsoTakesTheCard) {
    KlondikeTable t;
    t.deal(KlondikeTable::identity());
    t.clearTable();
    // A black two whose top card lies near foundation 0, so a red ace dropped on the
    // foundation overlaps both piles.
    Card* two = t.place(t.columns[3], card(kSpade, 2));
    // Only the card is moved, not its pile; the card still belongs to column 3, so the column
    // remains a valid target at the new spot.
    two->SetPosition(t.aces[0]->Position() + Engine::Vector3{60, -100, 0});
    Card* ace = t.place(t.columns[0], card(kHeart, 1));
    // Both piles must accept the ace, or the drop would prove nothing about which one is
    // preferred.
    ASSERT_TRUE(t.aces[0]->AcceptCard(ace));
    ASSERT_TRUE(t.columns[3]->AcceptCard(ace));

    t.dragOnto(ace, t.aces[0]);
    // Landing on the foundation is also visible in the 10 points and in the sound, which names
    // foundation 0.
    EXPECT_EQ(ace->Deck(), t.aces[0]);
    EXPECT_EQ(t.session->ScoreCount(), 10);
    EXPECT_EQ(t.sounds(), std::vector<std::string>{"Audio/move_to_ace_0"});
}

TEST(KlondikeDrop, SoundsOfDropsThatNoPileTakes) {
    KlondikeTable t;
    t.deal(KlondikeTable::identity());
    t.clearTable();
    Card* tableau = t.place(t.columns[0], card(kHeart, 5));
    Card* red7 = t.place(t.columns[1], card(kDiamond, 7));
    Card* wasteCard = t.place(t.waste, card(kSpade, 6));
    Engine::Vector2 nowhere{600, 400};
    // The order of the cases matters: the waste card must first fail over the empty table while it
    // is still on the waste, and only then move to column 1.
    struct Case {
        const char* what;
        Card* moved;
        Engine::Vector2 to;
        std::vector<std::string> sounds;
    } cases[] = {
        {"a tableau card over empty table", tableau, nowhere, {"Audio/error"}},
        {"a waste card over empty table", wasteCard, nowhere, {}},
        {"a waste card taken by a column", wasteCard, red7->Position().xy(), {"Audio/move"}},
    };
    for (const Case& c : cases) {
        // Clears the sounds of the previous case, so the comparison sees this drop alone.
        t.clearSounds();
        Engine::Vector3 before = c.moved->Position();
        Deck* from = c.moved->Deck();
        t.drag(c.moved, c.to);
        EXPECT_EQ(t.sounds(), c.sounds) << c.what;
        // No sound or the error sound means that no pile took the card, so it must be back on its
        // old pile at its old position. The empty check comes first because sounds[0] must not be
        // read from an empty list.
        if (c.sounds.empty() || c.sounds[0] == "Audio/error") {
            EXPECT_EQ(c.moved->Deck(), from) << c.what;
            EXPECT_EQ(c.moved->Position(), before) << c.what << ": put back by its pile";
        }
    }
    // A waste card over a column that refuses it plays the error sound.
    Card* heart4 = t.place(t.waste, card(kHeart, 4));
    t.clearSounds();
    // Column 1 now ends with the black six, one opened step below the red seven. The offset aims
    // at that six, which refuses a four because the five between them is missing.
    t.drag(heart4, red7->Position().xy() + Engine::Vector2{0, -kHeight / 3.5f});
    EXPECT_EQ(t.sounds(), std::vector<std::string>{"Audio/error"});
    EXPECT_EQ(heart4->Deck(), t.waste);
}

TEST(KlondikeDrop, FourFullFoundationsWinTheGame) {
    KlondikeTable t;
    t.deal(KlondikeTable::identity());
    t.clearTable();
    // Places 51 cards and leaves out the king of diamonds, so that the win comes from a real drop.
    // Cards placed by hand score nothing.
    for (int suit = 0; suit < 4; ++suit)
        for (int rank = 1; rank <= 13; ++rank)
            if (suit != kDiamond || rank < 13)
                t.place(t.aces[static_cast<std::size_t>(suit)], card(suit, rank));
    Card* king = t.place(t.columns[0], card(kDiamond, 13));
    t.dragOnto(king, t.aces[3]);
    t.finishFlights(); // the win window follows the celebration
    EXPECT_EQ(t.aces[3]->CardsCount(), 13);
    EXPECT_FALSE(t.logic->IsGameStarted);
    EXPECT_TRUE(t.session->_winLayer->activeSelf());
    std::vector<std::string> sounds = t.sounds();
    EXPECT_EQ(std::count(sounds.begin(), sounds.end(), "Audio/win"), 1);
    // The clock never ran, so the final score is the points alone: the king's included.
    EXPECT_EQ(Engine::prefs().getInt("WinBestScore"), 10);
}

TEST(KlondikeRule, TheDialogsChoiceBecomesTheRuleOfTheNextGame) {
    KlondikeTable t;
    EXPECT_EQ(t.logic->CurrentRule, DeckRule::ONE_RULE);
    // The toggle changes only TempRule. OnNewGameStart turns that choice into CurrentRule and
    // passes it on to the statistics.
    t.logic->_threeDrawRuleToggle->setIsOn(true);
    EXPECT_EQ(t.logic->TempRule, DeckRule::THREE_RULE);
    EXPECT_EQ(t.logic->CurrentRule, DeckRule::ONE_RULE) << "the running game keeps its rule";
    t.logic->_oneDrawRuleToggle->setIsOn(true);
    EXPECT_EQ(t.logic->TempRule, DeckRule::ONE_RULE) << "choosing the running rule again";
    t.logic->_threeDrawRuleToggle->setIsOn(true);
    t.logic->OnNewGameStart();
    EXPECT_EQ(t.logic->CurrentRule, DeckRule::THREE_RULE);
    EXPECT_EQ(t.statistics->CurrentStatisticRule, DeckRule::THREE_RULE);
    EXPECT_TRUE(t.statistics->_threeDrawRuleToggle->isOn());

    // Picks a rule without starting a game, then reopens the dialog: InitRuleToggles sets TempRule
    // and both toggles back to the running rule, so the abandoned choice is lost.
    t.logic->_oneDrawRuleToggle->setIsOn(true);
    t.logic->InitRuleToggles();
    EXPECT_EQ(t.logic->TempRule, DeckRule::THREE_RULE) << "the dialog opens on the running rule";
    EXPECT_TRUE(t.logic->_threeDrawRuleToggle->isOn());
    EXPECT_FALSE(t.logic->_oneDrawRuleToggle->isOn());
}
