/*
 * Checks what a click on the stock does: one card for each of the ten columns, the step, undo and
 * sound records, the refusals, and a run completed in the middle of a deal. Each test builds its
 * own SpiderTable and lays out a known permutation, so the expected cards follow from
 * stockPosition. That setup also clears sounds and undo states, so later counts cover only what
 * the test itself does.
 */
#include "SpiderTable.h"

#include <gtest/gtest.h>

using namespace SpiderTest;

TEST(SpiderStock, EachDealPutsOneCardFaceUpOnEveryColumnAndCountsAsOneMove) {
    SpiderTable t;
    t.deal();
    std::vector<int> before;
    for (const SpiderDeck* column : t.columns)
        before.push_back(column->CardsCount());

    t.clickStock();
    // The columns take 4 * 6 + 6 * 5 = 54 of the 104 cards, so the stock held 50 before this
    // click.
    EXPECT_EQ(t.pack->CardsCount(), 40);
    for (int c = 0; c < 10; ++c) {
        const SpiderDeck* column = t.columns[static_cast<std::size_t>(c)];
        ASSERT_EQ(column->CardsCount(), before[static_cast<std::size_t>(c)] + 1);
        const Card* top = column->GetTopCard();
        // Under the identity permutation a position is also the card's number: column 0 gets 49
        // and column 9 gets 40.
        EXPECT_EQ(top->CardNumber, SpiderTable::stockPosition(0, c)) << c;
        EXPECT_EQ(top->CardStatus, CardFace::Up);
        EXPECT_TRUE(top->IsDraggable);
        const Card* under = column->GetPreviousFromCard(column->GetTopCard());
        EXPECT_EQ(under->CardStatus, CardFace::Up) << "the former top card stays face up";
        EXPECT_NEAR(top->Position().y, under->Position().y - kOpenStep, 1e-3f);
    }
    EXPECT_EQ(t.session->StepCount(), 1);
    EXPECT_EQ(t.undo->StatesData().States.size(), 1u);
    EXPECT_EQ(t.sounds(), std::vector<std::string>(11, "Audio/move"));

    // Undo takes the whole deal back to the stock.
    t.undo->Undo(UndoAction::Restore);
    EXPECT_EQ(t.pack->CardsCount(), 50);
    // Card 49 was the first to leave, so seeing it on top again checks the order as well as the
    // count.
    EXPECT_EQ(t.pack->GetTopCard()->CardNumber, 49);
    for (int c = 0; c < 10; ++c)
        EXPECT_EQ(t.columns[static_cast<std::size_t>(c)]->CardsCount(),
                  before[static_cast<std::size_t>(c)]);
}

TEST(SpiderStock, NoDealWhileAColumnIsEmpty) {
    SpiderTable t;
    t.deal();
    // Empty column 6 by moving its cards onto the stock's bottom.
    SpiderDeck* column = t.columns[6];
    // A copy, because the removal below changes the column's own list while these pointers are
    // still needed.
    std::vector<Card*> cards = column->CardsArray;
    column->RemoveFromArray(cards);
    // The front of CardsArray is the bottom of the pile, so the cards next to be dealt stay on
    // top. The stock grows from 50 to 55.
    t.pack->CardsArray.insert(t.pack->CardsArray.begin(), cards.begin(), cards.end());
    for (Card* c : cards)
        c->SetDeck(t.pack);
    t.pack->UpdateCardsPosition(PileLayout::Update);
    int stock = t.pack->CardsCount();

    t.clickStock();
    EXPECT_EQ(t.sounds(), std::vector<std::string>{"Audio/error"});
    EXPECT_EQ(t.pack->CardsCount(), stock);
    EXPECT_EQ(t.undo->StatesData().States.size(), 0u) << "nothing recorded";
    EXPECT_EQ(t.session->StepCount(), 0);

    // Filling the column makes the deal possible.
    Card* king = t.columns[0]->GetTopCard();
    t.dragOnto(king, column);
    ASSERT_EQ(king->Deck(), column);
    t.clearSounds();
    t.clickStock();
    EXPECT_EQ(t.pack->CardsCount(), stock - 10);
    EXPECT_EQ(column->CardsCount(), 2);
}

TEST(SpiderStock, FiveDealsEmptyTheStockForGood) {
    SpiderTable t;
    t.deal();
    for (int deal = 0; deal < 5; ++deal) {
        t.clickStock();
        EXPECT_EQ(t.pack->CardsCount(), 40 - 10 * deal) << deal;
        // Column 9 is served last, so the fifth deal gives it position 49 - 40 - 9 = 0, the
        // stock's bottom card.
        EXPECT_EQ(t.columns[9]->GetTopCard()->CardNumber, SpiderTable::stockPosition(deal, 9));
    }
    EXPECT_FALSE(t.pack->HasCards());
    EXPECT_EQ(t.pack->_backgroundImage->sprite()->path, "Sprites/Decks/pack_deck_none");
    EXPECT_EQ(t.session->StepCount(), 5);

    t.clearSounds();
    t.logic->OnClickPack();
    EXPECT_EQ(t.sounds(), std::vector<std::string>{"Audio/error"});
    EXPECT_EQ(t.session->StepCount(), 5);
    EXPECT_EQ(t.undo->StatesData().States.size(), 5u);
}

TEST(SpiderStock, ADealCompletesARunWhenItGivesAnAceToAKingToTwoRun) {
    SpiderTable t;
    // The first deal gives column 3 the ace of hearts; column 3's top card is the king of
    // hearts, on which the rest of the run down to the 2 is laid by hand.
    t.logic->SetSuitsImmediately(SpiderSuitsType::FourSuits);
    // Position 46 is what the first deal gives column 3, and position 80 is that column's sixth
    // and top card.
    t.deal(SpiderTable::permutationWith({
        {SpiderTable::stockPosition(0, 3), number(kHeart, 1)},
        {SpiderTable::columnPosition(3, 5), number(kHeart, 13)},
    }));
    SpiderDeck* column = t.columns[3];
    t.placeRun(column, kHeart, 12, 2);
    ASSERT_EQ(column->CardsCount(), 5 + 12);
    ASSERT_TRUE(column->GetCompletedDeck().empty()) << "the ace is missing";
    t.clearSounds();

    t.clickStock();
    ASSERT_EQ(t.aces[0]->CardsCount(), 13);
    // The run's order is reversed on the ace pile: the ace, last onto the column, lies at the
    // bottom and the king on top.
    EXPECT_EQ(t.aces[0]->CardsArray.front()->CardNumber, number(kHeart, 1));
    EXPECT_EQ(t.aces[0]->GetTopCard()->CardNumber, number(kHeart, 13));
    // 6 dealt + 11 laid by hand + 1 from the stock - 13 completed = 5.
    EXPECT_EQ(column->CardsCount(), 5) << "the cards under the run stay";
    EXPECT_EQ(column->GetTopCard()->CardStatus, CardFace::Up) << "and the new top card turns up";
    EXPECT_EQ(t.columns[4]->GetTopCard()->CardNumber,
              t.logic->CardNumberArray[static_cast<std::size_t>(SpiderTable::stockPosition(0, 4))])
        << "the deal goes on after the completion";
    EXPECT_EQ(t.session->ScoreCount(), 10);
    EXPECT_EQ(t.session->StepCount(), 1);
    std::vector<std::string> sounds = t.sounds();
    ASSERT_EQ(sounds.size(), 12u);
    EXPECT_EQ(sounds[3], "Audio/move_to_ace_0") << "while dealing to column 3";
}
