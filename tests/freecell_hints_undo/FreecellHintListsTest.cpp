// Freecell's hint lists on a position laid out by hand, with one, two and four free cells: the
// cell count decides both how long a run may move onto a column and how many cells a top card
// may go to.

#include "FreecellRun.h"

#include <gtest/gtest.h>

using namespace FreecellHintsUndoTest;

namespace {

// (destination pile, in AutoCompleteHints too), one card's hints in list order.
using Destinations = std::vector<std::pair<int, bool>>;

Destinations hintsFor(FreecellHintManager& hints, int number) {
    Destinations result;
    for (const Cardora::Model::HintElement& hint : hints.Hints) {
        if (hint.HintCard->CardNumber != number)
            continue;
        bool automatic = false;
        for (const Cardora::Model::HintElement& a : hints.AutoCompleteHints)
            automatic = automatic ||
                        (a.HintCard == hint.HintCard && a.DestinationDeck == hint.DestinationDeck);
        result.emplace_back(hint.DestinationDeck->DeckNum, automatic);
    }
    return result;
}

// Every column occupied and every cell empty, so the move capacity is cells + 1:
//   column 0: 5♣ under the run 9♥ 8♠ 7♦ 6♣      column 1: 10♠     column 2: 9♦
//   column 3: 8♣     column 4: 7♥     column 5: K♣ A♠     column 6: 2♥     column 7: K♦
// The 8♠, 7♦ and 6♣ each lie on a parent of the rank and colour of the column they may go to,
// so those moves only shuffle the run: hints, never auto-complete moves.
void layOut(FreecellRun& run) {
    run.clearTable();
    run.place(column(0), {cardOf(kClub, 5), cardOf(kHeart, 9), cardOf(kSpade, 8),
                          cardOf(kDiamond, 7), cardOf(kClub, 6)});
    run.place(column(1), {cardOf(kSpade, 10)});
    run.place(column(2), {cardOf(kDiamond, 9)});
    run.place(column(3), {cardOf(kClub, 8)});
    run.place(column(4), {cardOf(kHeart, 7)});
    run.place(column(5), {cardOf(kClub, 13), cardOf(kSpade, 1)});
    run.place(column(6), {cardOf(kHeart, 2)});
    run.place(column(7), {cardOf(kDiamond, 13)});
}

Destinations emptyCells(int cells) {
    Destinations d;
    for (int k = 0; k < cells; ++k)
        d.emplace_back(cell(k), false);
    return d;
}

Destinations concat(Destinations a, const Destinations& b) {
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

} // namespace

TEST(FreecellHintLists, TheCellCountSetsTheRunsThatMoveAndTheCellsOffered) {
    for (int cells : {1, 2, 4}) {
        SCOPED_TRACE(std::to_string(cells) + " free cells");
        FreecellRun run;
        run.state("open freecell");
        run.state("option cells " + std::to_string(cells));
        run.state(dealLine(permutationWith({})));
        ASSERT_EQ(run.logic()->AllDeckArray.size(), static_cast<std::size_t>(12 + cells));
        layOut(run);
        FreecellHintManager& hints = *run.hints();
        hints.UpdateAvailableForDragCards(HintMode::Normal);
        ASSERT_EQ(run.logic()->GetSuperMovesAmount(), cells + 1);

        // A four-card run moves only within a capacity of five; a three-card run within three.
        EXPECT_EQ(hintsFor(hints, cardOf(kHeart, 9)),
                  (cells == 4 ? Destinations{{column(1), true}} : Destinations{}));
        EXPECT_EQ(hintsFor(hints, cardOf(kSpade, 8)),
                  (cells >= 2 ? Destinations{{column(2), false}} : Destinations{}));
        // A card under another never goes to a cell, whatever the capacity.
        EXPECT_EQ(hintsFor(hints, cardOf(kDiamond, 7)), (Destinations{{column(3), false}}));
        // Columns before cells; every empty cell in play is offered, none by auto-complete.
        EXPECT_EQ(hintsFor(hints, cardOf(kClub, 6)),
                  concat({{column(4), false}}, emptyCells(cells)));
        // Foundations first: an ace may start any of them; then a column, then the cells.
        EXPECT_EQ(hintsFor(hints, cardOf(kSpade, 1)),
                  concat({{0, true}, {1, true}, {2, true}, {3, true}, {column(6), true}},
                         emptyCells(cells)));
        EXPECT_EQ(hints.CurrentHintIndex, 0);

        // In auto-complete mode only the safe moves are listed, in both lists alike.
        hints.UpdateAvailableForAutoCompleteCards();
        std::vector<std::pair<int, int>> listed, automatic;
        for (const Cardora::Model::HintElement& h : hints.Hints)
            listed.emplace_back(h.HintCard->CardNumber, h.DestinationDeck->DeckNum);
        for (const Cardora::Model::HintElement& h : hints.AutoCompleteHints)
            automatic.emplace_back(h.HintCard->CardNumber, h.DestinationDeck->DeckNum);
        EXPECT_EQ(listed, automatic);
        for (const Cardora::Model::HintElement& h : hints.Hints) {
            EXPECT_NE(h.DestinationDeck->Type, DeckType::DECK_TYPE_FREECELL);
            EXPECT_TRUE(h.DestinationDeck->HasCards() ||
                        h.DestinationDeck->Type == DeckType::DECK_TYPE_ACE)
                << "card " << h.HintCard->CardNumber << " to an empty column";
        }
        EXPECT_EQ(hintsFor(hints, cardOf(kHeart, 9)),
                  (cells == 4 ? Destinations{{column(1), true}} : Destinations{}));
        EXPECT_TRUE(hintsFor(hints, cardOf(kClub, 6)).empty());
    }
}

TEST(FreecellHintLists, ACardInACellGoesToTheFoundationBeforeTheColumn) {
    FreecellRun run;
    run.state("open freecell");
    run.state(dealLine(permutationWith({})));
    run.clearTable();
    // The 2♥ waits in cell 1 with its ace on foundation 2 and a black 3 on column 0; column 7
    // and cells 0, 2 and 3 are empty.
    run.place(2, {cardOf(kHeart, 1)});
    run.place(cell(1), {cardOf(kHeart, 2)});
    run.place(column(0), {cardOf(kSpade, 3)});
    for (int c = 1; c < 7; ++c)
        run.place(column(c), {cardOf(kClub, 6 + c)});
    FreecellHintManager& hints = *run.hints();
    hints.UpdateAvailableForDragCards(HintMode::Normal);
    EXPECT_EQ(hintsFor(hints, cardOf(kHeart, 2)), (Destinations{{2, true},
                                                                {column(0), true},
                                                                {column(7), false},
                                                                {cell(0), false},
                                                                {cell(2), false},
                                                                {cell(3), false}}));
    EXPECT_TRUE(hintsFor(hints, cardOf(kHeart, 1)).empty()) << "cards never leave a foundation";

    // A tap plays the first of them.
    run.state("tap " + std::to_string(cardOf(kHeart, 2)));
    EXPECT_EQ(run.card(cardOf(kHeart, 2))->Deck(), run.pile(2));
}
