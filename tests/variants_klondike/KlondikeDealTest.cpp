/*
 * Checks how a permutation of 52 card numbers becomes a table, and how the easy pass rearranges
 * such a permutation. The dealing tests deal a known order and compare the piles card by card,
 * first by number and face, then by position. The tests that call MoveLowCardsToTableau directly
 * need no table, because the pass works on a plain vector of numbers. The last test reaches the
 * pass through the logic's own generator.
 */
#include "KlondikeTable.h"

#include <gtest/gtest.h>

using namespace KlondikeTest;

TEST(KlondikeDeal, ColumnsTakeTheEndOfThePermutationAndShowOnlyTheirTopCards) {
    KlondikeTable t;
    std::vector<int> p = KlondikeTable::identity();
    std::reverse(p.begin(), p.end()); // card index k holds card number 51 - k
    t.deal(p);

    // Column 0 gets position 51, column 1 gets 50 and 49, column 2 gets 48 to 46, and so on down
    // to position 24 for the top card of column 6.
    for (int c = 0; c < 7; ++c) {
        const Deck* column = t.columns[static_cast<std::size_t>(c)];
        ASSERT_EQ(column->CardsCount(), c + 1);
        // Column c holds the positions 51 - c(c+1)/2 (bottom) down to 51 - c(c+1)/2 - c.
        int first = 51 - c * (c + 1) / 2;
        for (int k = 0; k <= c; ++k) {
            const Card* card = column->CardsArray[static_cast<std::size_t>(k)];
            EXPECT_EQ(card->CardNumber, p[static_cast<std::size_t>(first - k)]) << c << "/" << k;
            bool top = k == c;
            EXPECT_EQ(card->CardStatus, top ? CardFace::Up : CardFace::Down);
            EXPECT_EQ(card->IsDraggable, top);
        }
    }
    // The columns use 1 + 2 + ... + 7 = 28 cards, so positions 0 to 23 stay in the stock, with
    // position 23 on top.
    ASSERT_EQ(t.pack->CardsCount(), 24);
    EXPECT_EQ(t.pack->GetTopCard()->CardNumber, p[23]);
    for (const Card* card : t.pack->CardsArray) {
        EXPECT_EQ(card->CardStatus, CardFace::Down);
        EXPECT_FALSE(card->IsDraggable);
    }
    EXPECT_FALSE(t.waste->HasCards());
    EXPECT_TRUE(t.logic->IsGameStarted);
}

TEST(KlondikeDeal, ColumnsHangDownwardsFaceDownCardsTwiceAsTight) {
    KlondikeTable t;
    t.deal(KlondikeTable::identity());
    const float closed = kHeight / 3.5f * 0.5f;
    const float opened = kHeight / 3.5f;
    Deck* column = t.columns[3];
    Engine::Vector3 pile = column->Position();
    // A card's step depends on the face of the card it lies on, not on its own: the top card is
    // face up, yet hangs only a closed step below its face-down neighbour.
    for (int k = 0; k < 4; ++k)
        EXPECT_NEAR(column->CardsArray[static_cast<std::size_t>(k)]->Position().y,
                    pile.y - closed * static_cast<float>(k), 1e-3f);
    // Turn the top card's neighbour up: the card above it hangs a whole opened step lower.
    column->CardsArray[2]->CardStatus = CardFace::Up;
    column->UpdateCardsPosition(PileLayout::Update);
    EXPECT_NEAR(column->CardsArray[3]->Position().y, pile.y - 2 * closed - opened, 1e-3f);
    EXPECT_EQ(column->CardsArray[3]->Position().x, pile.x);
    for (const Card* card : t.pack->CardsArray)
        EXPECT_EQ(card->Position(), t.pack->Position());
}

TEST(KlondikeEasyDeal, BudgetsBelowTwoNeverSwapAndTwoSwapsOnlyWithALowFrontCard) {
    // Card 0 (an ace) at the front, card 12 (a king) at the last position.
    std::vector<int> lowFront = KlondikeTable::permutationWith({{0, 0}, {51, 12}});
    for (int budget : {0, 1}) {
        std::vector<int> p = lowFront;
        KlondikeCardLogic::MoveLowCardsToTableau(p, budget);
        EXPECT_EQ(p, lowFront) << "budget " << budget;
    }
    std::vector<int> p = lowFront;
    // A budget of 2 pays for one swap: card 0 moves from the front to position 51, the single card
    // of column 0, and the king goes to the stock.
    KlondikeCardLogic::MoveLowCardsToTableau(p, 2);
    std::vector<int> swapped = lowFront;
    std::swap(swapped[0], swapped[51]);
    EXPECT_EQ(p, swapped) << "exactly one swap";

    std::vector<int> highFront = KlondikeTable::permutationWith({{0, 11}, {51, 12}});
    p = highFront;
    KlondikeCardLogic::MoveLowCardsToTableau(p, 2);
    EXPECT_EQ(p, highFront) << "skipping the high front card uses up the budget";
}

TEST(KlondikeEasyDeal, TheDefaultBudgetMovesEightLowCardsOntoTheTableau) {
    // The 24 low cards (ace to 6) first, the 28 high cards on every tableau position.
    std::vector<int> p;
    for (int n = 0; n < 52; ++n)
        if (n % 13 < 6)
            p.push_back(n);
    for (int n = 0; n < 52; ++n)
        if (n % 13 >= 6)
            p.push_back(n);
    std::vector<int> easy = p;
    KlondikeCardLogic::MoveLowCardsToTableau(easy,
                                             KlondikeCardLogic::kDefaultDifficultyReplaceAmount);
    // The low cards land on positions 51 to 44, which are columns 0 to 2 and the two bottom cards
    // of column 3.
    std::vector<int> expected = p;
    for (int k = 0; k < 8; ++k)
        std::swap(expected[static_cast<std::size_t>(k)],
                  expected[static_cast<std::size_t>(51 - k)]);
    EXPECT_EQ(easy, expected);
}

TEST(KlondikeEasyDeal, TheConfiguredGeneratorRunsThePassAfterTheUniformDeal) {
    KlondikeTable t;
    t.logic->CurrentDifficultyType = KlondikeDifficultyType::Easy;
    t.logic->DifficultyReplaceAmount = 200;
    // The deals are random, so the loop checks only what must hold after every shuffle.
    for (int round = 0; round < 20; ++round) {
        t.logic->GenerateRandomCardNums();
        ASSERT_TRUE(t.logic->IsWholeDeal(t.logic->CardNumberArray));
        // The first position examined (column 0's only card) always ends low.
        EXPECT_LT(t.logic->CardNumberArray[51] % 13, 6);
    }
}
