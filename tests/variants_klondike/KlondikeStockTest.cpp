/*
 * Checks the stock and the waste: drawing one or three cards, turning the waste over, clicking
 * with nothing left, and the fan of the waste. The tests deal a game and, where the end of the
 * stock matters, shrink it with keepInStock. Most clicks call OnClickPack directly; one test goes
 * through the pointer to show that both the top card and the empty slot react.
 */
#include "KlondikeTable.h"

#include <gtest/gtest.h>

using namespace KlondikeTest;

namespace {

// Leaves exactly `count` cards in the stock (the rest of the deal moved to the columns).
void keepInStock(KlondikeTable& t, int count) {
    // Takes cards from the top, so the remaining ones keep their order. Column 6 then holds cards
    // that form no valid run, which does not matter to tests of the stock.
    while (t.pack->CardsCount() > count) {
        Card* card = t.pack->Pop();
        t.columns[6]->PushCard(card);
    }
    t.columns[6]->UpdateCardsPosition(PileLayout::Update);
    t.pack->UpdateCardsPosition(PileLayout::Update);
}

void useRule(KlondikeTable& t, DeckRule rule) {
    t.logic->SetRuleImmediately(rule);
}

} // namespace

TEST(KlondikeStock, DrawOneTakesTheTopCardAndTurnsTheWasteBackInOrder) {
    KlondikeTable t;
    t.deal(KlondikeTable::identity());
    keepInStock(t, 3);
    std::vector<int> stock = KlondikeTable::numbers(t.pack);
    t.logic->OnClickPack();
    // Pile contents are listed from the bottom, so stock[2] is the top one of the three cards.
    EXPECT_EQ(KlondikeTable::numbers(t.waste), std::vector<int>{stock[2]});
    EXPECT_EQ(t.waste->GetTopCard()->CardStatus, CardFace::Up);
    t.logic->OnClickPack();
    t.logic->OnClickPack();
    EXPECT_FALSE(t.pack->HasCards());
    EXPECT_EQ(t.sounds(), std::vector<std::string>(3, "Audio/move_to_waste"));
    t.clearSounds();
    t.logic->OnClickPack();
    EXPECT_EQ(KlondikeTable::numbers(t.pack), stock) << "drawn again in the same order";
    EXPECT_EQ(t.sounds(), std::vector<std::string>{"Audio/move_to_pack"});
    // Three draws and one turnover make four steps, each with its own undo state.
    EXPECT_EQ(t.session->StepCount(), 4) << "every click counts as a move";
    EXPECT_EQ(t.undo->StatesData().States.size(), 4u);
}

TEST(KlondikeStock, DrawThreeWithTwoOrThreeCardsLeft) {
    // Two cards left is the short draw: the click takes what there is. It plays one sound for 2
    // cards and two sounds for 3.
    for (int left : {2, 3}) {
        KlondikeTable t;
        t.deal(KlondikeTable::identity());
        useRule(t, DeckRule::THREE_RULE);
        keepInStock(t, left);
        t.logic->OnClickPack();
        EXPECT_EQ(t.waste->CardsCount(), left);
        EXPECT_FALSE(t.pack->HasCards());
        // The card that empties the stock plays no sound.
        EXPECT_EQ(t.sounds(), std::vector<std::string>(static_cast<std::size_t>(left - 1),
                                                       "Audio/move_to_waste"))
            << left << " left";
        t.clearSounds();
        t.logic->OnClickPack();
        EXPECT_EQ(t.pack->CardsCount(), left) << "the next click turns the waste over";
        EXPECT_FALSE(t.waste->HasCards());
        EXPECT_EQ(t.sounds(), std::vector<std::string>{"Audio/move_to_pack"});
        t.logic->OnClickPack();
        EXPECT_EQ(t.waste->CardsCount(), left) << "and the one after draws again";
    }
}

TEST(KlondikeStock, AClickWithNothingLeftOnlyPlaysTheErrorSound) {
    KlondikeTable t;
    t.deal(KlondikeTable::identity());
    // The waste is empty after the deal, so with the stock emptied as well there is nothing to
    // draw or to turn over.
    keepInStock(t, 0);
    t.logic->OnClickPack();
    EXPECT_EQ(t.sounds(), std::vector<std::string>{"Audio/error"});
    EXPECT_EQ(t.session->StepCount(), 0);
    EXPECT_TRUE(t.undo->StatesData().States.empty());
}

TEST(KlondikeStock, TheStockIsClickedThroughItsTopCardOrItsSlot) {
    KlondikeTable t;
    t.deal(KlondikeTable::identity());
    keepInStock(t, 1);
    // With one card left, the first click hits that card and empties the stock, so the second
    // click can only hit the slot.
    t.h.click(t.pack->DropPoint().xy());
    EXPECT_EQ(t.waste->CardsCount(), 1);
    t.h.click(t.pack->Position().xy());
    EXPECT_EQ(t.pack->CardsCount(), 1) << "the empty slot turns the waste over";
}

TEST(KlondikeWaste, TheTopThreeCardsFanToTheRight) {
    KlondikeTable t;
    t.deal(KlondikeTable::identity());
    const float w = kWidth / 2.3f;
    Engine::Vector3 pile = t.waste->Position();
    struct Case {
        int count;
        std::vector<float> shifts; // bottom first
    } cases[] = {
        {1, {0}},
        {2, {0, w}},
        {5, {0, 0, 0, w, 2 * w}},
    };
    // The cases share one table and their counts grow from 1 to 2 to 5. The table's draw-one rule
    // adds a single card per click, so each count is met exactly.
    for (const Case& c : cases) {
        while (t.waste->CardsCount() < c.count)
            t.logic->OnClickPack();
        ASSERT_EQ(t.waste->CardsCount(), c.count);
        // With five cards the lower three lie on the pile's own position, the fourth is shifted by
        // w and the fifth by 2w. Only the last one can be dragged.
        for (int k = 0; k < c.count; ++k) {
            const Card* card = t.waste->CardsArray[static_cast<std::size_t>(k)];
            EXPECT_NEAR(card->Position().x, pile.x + c.shifts[static_cast<std::size_t>(k)], 1e-3f)
                << c.count << " cards, card " << k;
            EXPECT_EQ(card->Position().y, pile.y);
            EXPECT_EQ(card->IsDraggable, k == c.count - 1) << c.count << " cards, card " << k;
        }
    }
    EXPECT_FALSE(t.waste->CardsArray[0]->gameObject().activeSelf()) << "only four stay shown";
}
