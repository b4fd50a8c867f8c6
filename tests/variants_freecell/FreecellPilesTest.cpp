/*
 * Checks the piles themselves: which ones are in play, how the deal fills them, where their cards
 * lie, what they accept and which of their cards can be lifted. The first tests change the cell
 * count between deals, since a deal rebuilds the pile list and switches the cell slots on or off.
 * The later ones empty the table and build small positions with place(), which pushes a card
 * without asking the rules and then updates the pile's layout and draggable cards. Acceptance is
 * asked of the pile directly, with no drag involved.
 */
#include "FreecellTable.h"

#include <gtest/gtest.h>

using namespace FreecellTest;

TEST(FreecellPiles, ThePileListHoldsOnlyTheCellsInPlay) {
    FreecellTable t;
    const struct {
        FreecellAmountType amount;
        int cells;
    } cases[] = {{FreecellAmountType::OneFreeCell, 1},
                 {FreecellAmountType::TwoFreeCell, 2},
                 {FreecellAmountType::FourFreeCell, 4}};
    for (auto c : cases) {
        t.logic->TempFreecellAmountType = c.amount;
        t.deal(FreecellTable::identity());
        const std::vector<Deck*>& all = t.logic->AllDeckArray;
        // Four foundations and eight columns come first, so one, two or four cells give 13, 14 or
        // 16 piles.
        ASSERT_EQ(all.size(), static_cast<std::size_t>(12 + c.cells)) << c.cells;
        for (std::size_t i = 0; i < all.size(); ++i) {
            EXPECT_EQ(all[i]->DeckNum, static_cast<int>(i));
            DeckType expected = i < 4    ? DeckType::DECK_TYPE_ACE
                                : i < 12 ? DeckType::DECK_TYPE_BOTTOM
                                         : DeckType::DECK_TYPE_FREECELL;
            EXPECT_EQ(all[i]->Type, expected) << "pile " << i;
        }
        // All four slots exist whatever the count; those beyond it are switched off.
        for (int k = 0; k < 4; ++k) {
            EXPECT_EQ(t.cells[static_cast<std::size_t>(k)]->gameObject().activeSelf(), k < c.cells)
                << c.cells << " cells, slot " << k;
            // With one cell the list ends at index 12, so looking up a slot that is out of play
            // would read past its end.
            if (k < c.cells) {
                EXPECT_EQ(all[static_cast<std::size_t>(12 + k)],
                          t.cells[static_cast<std::size_t>(k)]);
            }
        }
        EXPECT_EQ(std::count(all.begin(), all.end(), t.pack), 0)
            << "the stock is not a pile of play";
    }
}

TEST(FreecellPiles, ASlotThatLeavesPlayLetsGoOfItsCard) {
    FreecellTable t;
    t.deal(FreecellTable::identity());
    Card* top = t.card(3); // the identity deal's top card of column 0
    // Slot 3 is in play only with four cells, so the next deal, with one cell, removes it while it
    // holds a card.
    t.dragOnto(top, t.cells[3]);
    ASSERT_EQ(top->Deck(), t.cells[3]);

    t.logic->TempFreecellAmountType = FreecellAmountType::OneFreeCell;
    t.deal(FreecellTable::identity());
    EXPECT_FALSE(t.cells[3]->HasCards());
    EXPECT_EQ(top->Deck(), t.columns[0]);

    t.logic->TempFreecellAmountType = FreecellAmountType::FourFreeCell;
    t.deal(FreecellTable::identity());
    EXPECT_FALSE(t.cells[3]->HasCards()) << "the slot comes back empty";
    // A card held by both the slot and a column would be counted twice and make the sum 53.
    int dealt = 0;
    for (Deck* deck : t.logic->AllDeckArray)
        dealt += deck->CardsCount();
    EXPECT_EQ(dealt, 52);
}

TEST(FreecellDeal, EveryCardFaceUpInEightColumnsAndTheStockEmpty) {
    FreecellTable t;
    std::vector<int> p = FreecellTable::identity();
    // In the identity deal a card's number equals its position, which would hide a mix-up of the
    // two. Reversed, position 51 holds card 0, so column 0 starts 0, 8, 16.
    std::reverse(p.begin(), p.end());
    t.deal(p);
    EXPECT_FALSE(t.pack->HasCards());
    for (int c = 0; c < 8; ++c) {
        const Deck* column = t.columns[static_cast<std::size_t>(c)];
        // Bottom to top: P[51 - c], P[43 - c], ... one card per round of the deal.
        std::vector<int> expected;
        // Column 0 takes positions 51, 43, 35, 27, 19, 11 and 3, seven cards. Column 4 starts at
        // 47 and ends at 7, which makes six.
        for (int position = 51 - c; position >= 0; position -= 8)
            expected.push_back(p[static_cast<std::size_t>(position)]);
        EXPECT_EQ(FreecellTable::numbers(column), expected) << "column " << c;
        EXPECT_EQ(column->CardsCount(), c < 4 ? 7 : 6);
        for (const Card* card : column->CardsArray) {
            EXPECT_EQ(card->CardStatus, CardFace::Up);
            EXPECT_TRUE(card->gameObject().activeSelf());
            // Searching backwards from index 0 can match only at the start, so this tests for a
            // prefix.
            EXPECT_EQ(card->CachedSpritePath().rfind("Sprites/Cards/classic/", 0), 0u);
        }
    }
    for (const Deck* deck : t.aces)
        EXPECT_FALSE(deck->HasCards());
}

TEST(FreecellLayout, ColumnsFanDownwardsAndOtherPilesStack) {
    FreecellTable t;
    t.deal(FreecellTable::identity());
    const float step = kHeight / 3.5f;
    EXPECT_FLOAT_EQ(
        t.logic->GetSpaceFromDictionary(DeckSpacesTypes::DECK_SPACE_VERTICAL_BOTTOM_OPENED), step);
    EXPECT_FLOAT_EQ(
        t.logic->GetSpaceFromDictionary(DeckSpacesTypes::DECK_SPACE_VERTICAL_BOTTOM_CLOSED),
        step * 0.5f);
    const Deck* column = t.columns[2];
    Engine::Vector3 at = column->Position();
    // The first card lies on the pile's own position, and the seventh is six steps below it.
    for (std::size_t i = 0; i < column->CardsArray.size(); ++i) {
        Engine::Vector3 c = column->CardsArray[i]->Position();
        EXPECT_NEAR(c.x, at.x, 1e-3f);
        EXPECT_NEAR(c.y, at.y - step * static_cast<float>(i), 1e-3f);
    }

    t.clearTable();
    for (int rank = 1; rank <= 6; ++rank)
        t.place(t.aces[0], cardOf(kHeart, rank));
    // Of the six hearts the ace and the 2 are hidden, and the 3 to the 6 stay visible.
    for (std::size_t i = 0; i < 6; ++i) {
        EXPECT_EQ(t.aces[0]->CardsArray[i]->Position(), t.aces[0]->Position());
        EXPECT_EQ(t.aces[0]->CardsArray[i]->gameObject().activeSelf(), i >= 2)
            << "a foundation shows its top four cards";
    }
}

TEST(FreecellAcceptance, CellsFoundationsAndColumns) {
    FreecellTable t;
    t.deal(FreecellTable::identity());
    Deck* empty = t.columns[0];
    Deck* column = t.columns[1];
    Deck* source = t.columns[2];
    Deck* foundation = t.aces[0];
    Deck* cell = t.cells[0];
    struct Case {
        const char* what;
        Deck* target;
        // Card 0 is the ace of spades, so "no card" needs a negative number.
        int below; // the target's top card, or -1
        int moved;
        bool accepted;
    } cases[] = {
        {"a king on an empty column", empty, -1, cardOf(kClub, 13), true},
        {"a 3 on an empty column", empty, -1, cardOf(kHeart, 3), true},
        {"red 6 on black 7", column, cardOf(kSpade, 7), cardOf(kHeart, 6), true},
        {"red 6 on red 7", column, cardOf(kDiamond, 7), cardOf(kHeart, 6), false},
        {"black 6 on black 7", column, cardOf(kSpade, 7), cardOf(kClub, 6), false},
        {"red 5 on black 7", column, cardOf(kSpade, 7), cardOf(kHeart, 5), false},
        {"an ace on an empty foundation", foundation, -1, cardOf(kDiamond, 1), true},
        {"a 2 on an empty foundation", foundation, -1, cardOf(kDiamond, 2), false},
        {"a 2 on its ace", foundation, cardOf(kHeart, 1), cardOf(kHeart, 2), true},
        {"a 2 on another suit's ace", foundation, cardOf(kHeart, 1), cardOf(kDiamond, 2), false},
        {"any card in an empty cell", cell, -1, cardOf(kSpade, 9), true},
        {"a card on an occupied cell", cell, cardOf(kSpade, 10), cardOf(kHeart, 9), false},
        {"anything on the stock", t.pack, -1, cardOf(kHeart, 1), false},
    };
    for (const Case& c : cases) {
        // Each case starts from empty piles, so a card left by the one before cannot affect the
        // answer.
        t.clearTable();
        if (c.below >= 0)
            t.place(c.target, c.below);
        // The moved card lies alone on its column and is therefore its top card, which leaves the
        // target's own rule to decide.
        Card* moved = t.place(source, c.moved);
        EXPECT_EQ(c.target->AcceptCard(moved), c.accepted) << c.what;
    }

    // Only a pile's top card goes to a foundation.
    t.clearTable();
    Card* ace = t.place(source, cardOf(kHeart, 1));
    // The foundation is empty and would take the ace, so only the king lying on it can cause the
    // refusal.
    t.place(source, cardOf(kSpade, 13));
    EXPECT_FALSE(foundation->AcceptCard(ace));
}

// A run is judged from the top card down and ends at the first pair that does not alternate in
// colour and step by one rank. Cards below the break cannot be lifted, even if they are in order
// among themselves.
TEST(FreecellDraggable, TheOrderedRunAtTheTopOfAColumnAndItsTint) {
    FreecellTable t;
    t.deal(FreecellTable::identity());
    t.clearTable();
    Deck* column = t.columns[0];
    Card* ten = t.place(column, cardOf(kSpade, 10));
    Card* nine = t.place(column, cardOf(kHeart, 9));
    Card* eight = t.place(column, cardOf(kClub, 8));
    Card* sameColour = t.place(column, cardOf(kSpade, 7));
    EXPECT_TRUE(sameColour->IsDraggable);
    EXPECT_FALSE(eight->IsDraggable) << "two black cards in a row break the run";
    EXPECT_FALSE(nine->IsDraggable);
    EXPECT_FALSE(ten->IsDraggable);
    const Engine::Color dim = t.logic->NondraggableColor;
    EXPECT_EQ(ten->BackgroundImage->color(), dim);
    EXPECT_EQ(sameColour->BackgroundImage->color(), t.logic->DraggableColor);

    // With the black 7 gone, the red one completes 10, 9, 8, 7 in alternating colours, and the
    // whole column can be lifted.
    column->RemoveFromArray(std::vector<Card*>{sameColour});
    Card* red7 = t.place(column, cardOf(kDiamond, 7));
    for (Card* c : {ten, nine, eight, red7}) {
        EXPECT_TRUE(c->IsDraggable) << c->CardNumber;
        EXPECT_EQ(c->BackgroundImage->color(), t.logic->DraggableColor);
    }

    // Black on red is right here, so only the jump from 7 to 4 breaks the run.
    Card* four = t.place(column, cardOf(kSpade, 4));
    EXPECT_FALSE(red7->IsDraggable) << "a gap in the ranks breaks the run";
    t.logic->HighlightDraggable = false;
    // The ten still cannot be lifted; with the flag off, this call gives it the colour of a
    // draggable card anyway.
    column->UpdateBackgroundColor();
    EXPECT_EQ(ten->BackgroundImage->color(), t.logic->DraggableColor) << "no tint with the "
                                                                         "highlight off";
    EXPECT_TRUE(four->IsDraggable);

    // Both cards are the top of their pile, so the kind of pile alone makes the difference.
    Card* ace = t.place(t.aces[0], cardOf(kClub, 1));
    Card* inCell = t.place(t.cells[0], cardOf(kClub, 2));
    EXPECT_FALSE(ace->IsDraggable) << "cards never leave a foundation";
    EXPECT_TRUE(inCell->IsDraggable);
}
