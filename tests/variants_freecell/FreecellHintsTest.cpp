#include "FreecellTable.h"

#include <gtest/gtest.h>

using namespace FreecellTest;

namespace {

// The hints of one card: (destination pile, in the auto-complete list too) in list order.
std::vector<std::pair<int, bool>> hintsFor(const FreecellTable& t, int number) {
    std::vector<std::pair<int, bool>> result;
    for (const Cardora::Model::HintElement& hint : t.hints->Hints) {
        if (hint.HintCard->CardNumber != number)
            continue;
        bool automatic = false;
        for (const Cardora::Model::HintElement& a : t.hints->AutoCompleteHints)
            automatic = automatic ||
                        (a.HintCard == hint.HintCard && a.DestinationDeck == hint.DestinationDeck);
        result.emplace_back(hint.DestinationDeck->DeckNum, automatic);
    }
    return result;
}

} // namespace

TEST(FreecellHints, MovesWithinTheCapacityFoundationsFirstThenColumnsThenCells) {
    FreecellTable t;
    t.logic->TempFreecellAmountType = FreecellAmountType::OneFreeCell;
    t.deal(FreecellTable::identity());
    t.clearTable();
    // Column 0 (pile 4): a three-card run 9 8 7 on a queen; column 1 (pile 5): a black 10.
    t.place(t.columns[0], cardOf(kDiamond, 12));
    for (int number : {cardOf(kHeart, 9), cardOf(kClub, 8), cardOf(kDiamond, 7)})
        t.place(t.columns[0], number);
    t.place(t.columns[1], cardOf(kSpade, 10));
    // Column 2 (pile 6): a black 8 for the red 7; the other columns hold kings.
    t.place(t.columns[2], cardOf(kSpade, 8));
    for (int c = 3; c < 8; ++c)
        t.place(t.columns[static_cast<std::size_t>(c)], c < 7 ? cardOf(c - 3, 13) : cardOf(0, 12));
    // The one cell (pile 12) holds the ace of diamonds.
    t.place(t.cells[0], cardOf(kDiamond, 1));
    t.hints->UpdateAvailableForDragCards(HintMode::Normal);
    ASSERT_EQ(t.logic->GetSuperMovesAmount(), 1);

    EXPECT_TRUE(hintsFor(t, cardOf(kHeart, 9)).empty()) << "three cards exceed the capacity";
    EXPECT_TRUE(hintsFor(t, cardOf(kClub, 8)).empty()) << "two cards exceed it too";
    // The 7 lies on the 8 of clubs already: onto the 8 of spades is a sideways move, a hint but
    // no auto-complete move.
    EXPECT_EQ(hintsFor(t, cardOf(kDiamond, 7)), (std::vector<std::pair<int, bool>>{{6, false}}))
        << "the only cell is taken";
    EXPECT_EQ(hintsFor(t, cardOf(kDiamond, 1)),
              (std::vector<std::pair<int, bool>>{{0, true}, {1, true}, {2, true}, {3, true}}))
        << "an ace may start any empty foundation";

    // With the cell free the 7 may also go into it, though not by auto-complete.
    Card* ace = t.card(cardOf(kDiamond, 1));
    t.dragOnto(ace, t.aces[0]);
    ASSERT_EQ(ace->Deck(), t.aces[0]);
    EXPECT_EQ(hintsFor(t, cardOf(kDiamond, 7)),
              (std::vector<std::pair<int, bool>>{{6, false}, {12, false}}));
    EXPECT_EQ(hintsFor(t, cardOf(kClub, 8)), (std::vector<std::pair<int, bool>>{}))
        << "no red 9 is free for the 8, and a card under another never goes to a cell";
    EXPECT_TRUE(hintsFor(t, cardOf(kDiamond, 1)).empty()) << "a foundation card has no hint";

    t.hints->UpdateAvailableForAutoCompleteCards();
    for (const Cardora::Model::HintElement& hint : t.hints->Hints)
        EXPECT_NE(hint.DestinationDeck->Type, DeckType::DECK_TYPE_FREECELL)
            << "auto-complete never fills a cell";
}
