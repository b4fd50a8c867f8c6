/*
 * Checks the movement rules on a dealt table: how many cards may move at once, which piles take a
 * dropped card, and which sounds, steps and points follow. Several tests deal first, empty the
 * table into the stock and then set up a few cards by hand. That order matters, because deal()
 * starts the game and clears the sounds, and clearTable() takes away the cards it dealt. Cards set
 * up with place() are pushed without asking the pile whether it accepts them, so the rules come
 * into play only with the drags.
 */
#include "FreecellTable.h"

#include <gtest/gtest.h>

using namespace FreecellTest;

namespace {

// Kings and queens that stay where they are, one per column that must not be empty.
constexpr int kFillers[] = {cardOf(kSpade, 13),   cardOf(kHeart, 13),  cardOf(kClub, 13),
                            cardOf(kDiamond, 13), cardOf(kSpade, 12),  cardOf(kHeart, 12),
                            cardOf(kClub, 12),    cardOf(kDiamond, 12)};

// Every column from `first` on gets a filler card, except those listed as empty.
void fillColumns(FreecellTable& t, int first, std::vector<int> empty = {}) {
    // The filler is picked by column number, so no card is used twice: with `first` = 1, column 1
    // gets the king of hearts and column 7 the queen of diamonds. A test that places one of these
    // cards itself would pull it off its column again.
    for (int c = first; c < 8; ++c)
        if (std::find(empty.begin(), empty.end(), c) == empty.end())
            t.place(t.columns[static_cast<std::size_t>(c)], kFillers[c]);
}

} // namespace

// Two of four cells occupied and one empty column give (2 + 1) * 2 = 6. With all four cells
// occupied and three empty columns the result is still 1 * 8 = 8.
TEST(FreecellCapacity, EmptyCellsPlusOneTimesTwoPerEmptyColumn) {
    FreecellTable t;
    t.deal(FreecellTable::identity());
    EXPECT_EQ(t.logic->GetSuperMovesAmount(), 5) << "four empty cells, no empty column";

    struct Case {
        FreecellAmountType amount;
        int occupiedCells;
        std::vector<int> emptyColumns;
        int capacity;
    } cases[] = {
        {FreecellAmountType::FourFreeCell, 2, {3}, 6},
        {FreecellAmountType::OneFreeCell, 1, {2, 5}, 4},
        {FreecellAmountType::TwoFreeCell, 0, {}, 3},
        {FreecellAmountType::FourFreeCell, 4, {0, 1, 2}, 8},
    };
    for (const Case& c : cases) {
        // The choice takes effect at the next deal, so it has to be set before deal().
        t.logic->TempFreecellAmountType = c.amount;
        t.deal(FreecellTable::identity());
        t.clearTable();
        fillColumns(t, 0, c.emptyColumns);
        // The cells take the low spades from the ace up, none of which is a filler.
        for (int k = 0; k < c.occupiedCells; ++k)
            t.place(t.cells[static_cast<std::size_t>(k)], cardOf(kSpade, 1 + k));
        EXPECT_EQ(t.logic->GetSuperMovesAmount(), c.capacity)
            << static_cast<int>(c.amount) << " cells, " << c.occupiedCells << " occupied, "
            << c.emptyColumns.size() << " empty columns";
    }
}

TEST(FreecellDrop, ACardGoesIntoAFreeCellWithoutASound) {
    FreecellTable t;
    t.deal(FreecellTable::identity());
    // Card 3 is the 4 of spades and lies directly on card 11, so lifting it uncovers 11.
    Card* top = t.card(3); // column 0: 51 43 35 27 19 11 3
    Card* below = t.card(11);
    t.dragOnto(top, t.cells[1]);
    EXPECT_EQ(top->Deck(), t.cells[1]);
    EXPECT_EQ(top->Position(), t.cells[1]->Position());
    EXPECT_TRUE(top->IsDraggable);
    EXPECT_TRUE(below->IsDraggable) << "the column's new top card";
    EXPECT_TRUE(t.sounds().empty());
    EXPECT_EQ(t.session->StepCount(), 1);
    EXPECT_EQ(t.session->ScoreCount(), 0);

    // From the cell onto a column that takes it (the 4 of spades on the 5 of hearts).
    t.clearTable();
    // Column 0 stays empty for the two cards under test.
    fillColumns(t, 1);
    Card* five = t.place(t.columns[0], cardOf(kHeart, 5));
    Card* four = t.place(t.cells[0], cardOf(kSpade, 4));
    t.dragOnto(four, t.columns[0]);
    EXPECT_EQ(four->Deck(), t.columns[0]);
    EXPECT_EQ(t.numbers(t.columns[0]), (std::vector<int>{five->CardNumber, four->CardNumber}));
    // The list covers everything since the deal, so the single entry also shows that setting up
    // the cards made no sound.
    EXPECT_EQ(t.sounds(), std::vector<std::string>{"Audio/move"});
}

// The 8 of clubs carries the 7 of hearts, so dragging it lifts two cards. Both targets are empty
// and must still refuse the pair.
TEST(FreecellDrop, OnlyATopCardGoesToACellOrAFoundation) {
    FreecellTable t;
    t.deal(FreecellTable::identity());
    t.clearTable();
    fillColumns(t, 1);
    Card* ace = t.place(t.columns[0], cardOf(kClub, 1));
    Card* eight = t.place(t.columns[0], cardOf(kClub, 8));
    Card* seven = t.place(t.columns[0], cardOf(kHeart, 7));
    // Without this the drag could fail because the card cannot be lifted, and the test would say
    // nothing about the target.
    ASSERT_TRUE(eight->IsDraggable);
    for (Deck* target : {static_cast<Deck*>(t.cells[0]), static_cast<Deck*>(t.aces[0])}) {
        // Each pass expects exactly one error sound, so the one from the previous target has to go
        // first.
        t.clearSounds();
        t.dragOnto(eight, target);
        EXPECT_EQ(eight->Deck(), t.columns[0]);
        EXPECT_EQ(seven->Deck(), t.columns[0]);
        EXPECT_EQ(t.sounds(), std::vector<std::string>{"Audio/error"});
    }
    EXPECT_FALSE(ace->IsDraggable);
    EXPECT_EQ(t.session->StepCount(), 0);
}

TEST(FreecellDrop, ARunMovesOntoAColumnOnlyWithinTheCapacity) {
    FreecellTable t;
    t.deal(FreecellTable::identity());
    const std::vector<int> run = {cardOf(kHeart, 9), cardOf(kClub, 8),  cardOf(kDiamond, 7),
                                  cardOf(kSpade, 6), cardOf(kHeart, 5), cardOf(kClub, 4)};
    for (std::size_t length : {5u, 6u}) {
        // The first pass leaves its run on column 1, so the second starts from a new deal and an
        // empty table.
        t.deal(FreecellTable::identity());
        t.clearTable();
        Card* ten = t.place(t.columns[1], cardOf(kSpade, 10));
        fillColumns(t, 2);
        // The jack stays behind under the run. A nine does not follow a jack, so the run starts at
        // the 9 of hearts.
        t.place(t.columns[0], cardOf(kClub, 11));
        for (std::size_t i = 0; i < length; ++i)
            t.place(t.columns[0], run[i]);
        ASSERT_EQ(t.logic->GetSuperMovesAmount(), 5);
        Card* head = t.card(run[0]);
        ASSERT_TRUE(head->IsDraggable);
        Engine::Vector3 before = head->Position();
        t.clearSounds();
        t.dragOnto(head, t.columns[1]);
        if (length == 5) {
            EXPECT_EQ(t.columns[1]->CardsCount(), 6);
            EXPECT_EQ(t.columns[1]->CardsArray[1], head);
            EXPECT_EQ(t.sounds(), std::vector<std::string>{"Audio/move"});
            // The ten has index 0 and each later card lies one step lower, so the last of the six
            // is five steps below the ten.
            for (std::size_t i = 0; i < 6; ++i)
                EXPECT_NEAR(t.columns[1]->CardsArray[i]->Position().y,
                            ten->Position().y - kHeight / 3.5f * static_cast<float>(i), 1e-3f);
        } else {
            EXPECT_EQ(head->Deck(), t.columns[0]) << "six cards exceed the capacity of five";
            EXPECT_EQ(head->Position(), before) << "put back by its pile";
            EXPECT_EQ(t.sounds(), std::vector<std::string>{"Audio/error"});
        }
    }
}

TEST(FreecellDrop, FoundationsScoreAndATableDropIsSilent) {
    FreecellTable t;
    t.deal(FreecellTable::identity());
    t.clearTable();
    fillColumns(t, 1);
    Card* two = t.place(t.columns[0], cardOf(kDiamond, 2));
    Card* ace = t.place(t.cells[2], cardOf(kDiamond, 1));

    Engine::Vector3 before = two->Position();
    t.drag(two, {1000, 300});
    EXPECT_EQ(two->Deck(), t.columns[0]);
    EXPECT_EQ(two->Position(), before);
    EXPECT_TRUE(t.sounds().empty()) << "nothing under the card refused it";

    // The ace must go first, since the two is accepted only on top of it. The foundation's index
    // does not fix its suit: number 1 takes diamonds here, although kDiamond is 3.
    t.dragOnto(ace, t.aces[1]);
    t.dragOnto(two, t.aces[1]);
    EXPECT_EQ(t.numbers(t.aces[1]), (std::vector<int>{ace->CardNumber, two->CardNumber}));
    EXPECT_FALSE(ace->IsDraggable);
    EXPECT_FALSE(two->IsDraggable);
    // Each card earns ten points. The two steps are the two foundation drops, so the drop on the
    // bare table was not counted.
    EXPECT_EQ(t.session->ScoreCount(), 20);
    EXPECT_EQ(t.session->StepCount(), 2);
    EXPECT_EQ(t.sounds(), (std::vector<std::string>{"Audio/move_to_ace_0", "Audio/move_to_ace_1"}));
}

TEST(FreecellDrop, TheLastCardOnTheFoundationsWinsWithItsPoints) {
    FreecellTable t;
    t.deal(FreecellTable::identity());
    t.clearTable();
    for (int suit = 0; suit < 4; ++suit)
        for (int rank = 1; rank <= 13; ++rank)
            if (suit != kDiamond || rank != 13)
                t.place(t.aces[static_cast<std::size_t>(suit)], cardOf(suit, rank));
    Card* king = t.place(t.columns[4], cardOf(kDiamond, 13));
    // Setting up 51 cards by hand does not end the game, so the win below comes from the king's
    // drop.
    ASSERT_TRUE(t.logic->IsGameStarted);
    t.dragOnto(king, t.aces[3]);
    t.finishFlights(); // the win window follows the celebration
    EXPECT_EQ(king->Deck(), t.aces[3]);
    EXPECT_FALSE(t.logic->IsGameStarted);
    EXPECT_TRUE(t.session->_winLayer->activeSelf());
    // Only the king was dropped, hence ten points. The label shows them too, so they are added
    // before its text is written.
    EXPECT_EQ(t.session->ScoreCount(), 10);
    EXPECT_EQ(t.session->_scoreWinLabel->text(), "YOUR SCORE: 10");
}

TEST(FreecellStock, ClickingTheStockDoesNothing) {
    FreecellTable t;
    t.deal(FreecellTable::identity());
    std::vector<std::vector<int>> before;
    // The stock is not in this list and is empty after a deal, so the snapshots cover all 52
    // cards.
    for (const Deck* d : t.logic->AllDeckArray)
        before.push_back(FreecellTable::numbers(d));
    t.h.click(t.pack->Position().xy());
    std::vector<std::vector<int>> after;
    for (const Deck* d : t.logic->AllDeckArray)
        after.push_back(FreecellTable::numbers(d));
    EXPECT_EQ(after, before);
    EXPECT_EQ(t.session->StepCount(), 0);
    EXPECT_TRUE(t.sounds().empty());
}
