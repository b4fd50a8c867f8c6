/*
 * Checks how a card gets its suit, rank and image path from its number, and what pointer input
 * does to it. The gesture tests send presses, moves and releases through the runtime. They tell
 * the outcomes apart by the test card's tap count and the test controller's drops and stock
 * clicks. emptyTable comes first, because it moves the other cards out of the pointer's way.
 */
#include "CoreTable.h"

#include <gtest/gtest.h>

using namespace CoreTest;

// Each suit takes 13 numbers and ranks start at 1: 25 / 13 gives suit 1, and 25 % 13 + 1 gives
// rank 13. Odd suits are red.
TEST(CardNumbering, SuitRankAndColourFollowTheCardNumber) {
    CoreTable t;
    struct Case {
        int number, suit, rank, color;
    } cases[] = {
        {0, 0, 1, 0},   // ace of spades
        {12, 0, 13, 0}, // king of spades
        {13, 1, 1, 1},  // ace of hearts, red
        {25, 1, 13, 1}, // king of hearts
        {26, 2, 1, 0},  // ace of clubs
        {38, 2, 13, 0}, // king of clubs
        {39, 3, 1, 1},  // ace of diamonds
        {51, 3, 13, 1}, // king of diamonds
    };
    TestCard& card = *t.cards[0];
    for (const Case& c : cases) {
        // The same card is renumbered each time, so nothing from the previous case may linger.
        card.InitWithNumber(c.number);
        EXPECT_EQ(card.CardNumber, c.number);
        EXPECT_EQ(CodeOf(card.CardType), c.suit) << c.number;
        EXPECT_EQ(card.Number, c.rank) << c.number;
        EXPECT_EQ(CodeOf(card.CardColor), c.color) << c.number;
        EXPECT_EQ(card.CardStatus, CardFace::Down) << "dealt face down";
    }
}

TEST(CardImage, BackAndFacePathsFollowTheAppearanceChoices) {
    CoreTable t;
    TestCard& card = *t.cards[0];
    card.InitWithNumber(24); // queen of hearts
    EXPECT_EQ(card.GetTexture(), "Sprites/Cards/Backs/back_blue");
    EXPECT_EQ(card.CachedSpritePath(), "Sprites/Cards/Backs/back_blue");
    // Setting the status is enough for GetTexture, which answers from the card's present fields;
    // 24 % 13 + 1 gives the 12 in the path.
    card.CardStatus = CardFace::Up;
    EXPECT_EQ(card.GetTexture(), "Sprites/Cards/classic/heart12");

    CardShirtManager::Instance->CardFrontVisual.VisualName = "modern";
    EXPECT_EQ(card.GetTexture(), "Sprites/Cards/modern/heart12");

    // A suit outside 0..3 has no name in the path.
    card.CardType = static_cast<Suit>(4);
    EXPECT_EQ(card.GetTypeName(), "");
    EXPECT_EQ(card.GetTexture(), "Sprites/Cards/modern/12");

    // Needs no valid suit, as the back's path does not contain one.
    card.RestoreBackView();
    EXPECT_EQ(card.CardStatus, CardFace::Down);
    EXPECT_EQ(card.CachedSpritePath(), "Sprites/Cards/Backs/back_blue");
    ASSERT_TRUE(card.BackgroundImage->sprite());
    EXPECT_EQ(card.BackgroundImage->sprite()->path, "Sprites/Cards/Backs/back_blue");
}

TEST(CardGesture, DragMovesTheRunAndEndsInTheControllersDrop) {
    CoreTable t;
    t.emptyTable();
    // The gap between cards in a dragged run: the card above ends at -140, which is 40 below the
    // dragged card's -100.
    t.logic->SetSpace(DeckSpacesTypes::DECK_SPACE_VERTICAL_BOTTOM_OPENED, 40);
    Deck* column = t.columns[0];
    TestCard* bottom = t.put(column, 0, 5);
    TestCard* middle = t.put(column, 1, 17);
    TestCard* top = t.put(column, 2, 3);
    for (TestCard* c : {bottom, middle, top})
        c->IsDraggable = true;
    Engine::Vector3 start = middle->Position();

    // Press on the middle card (the test pile stacks its cards, so bring it to the front).
    middle->gameObject().setAsLastSibling();
    t.h.runtime().input().pointerPress(0, start.xy());
    // This first move starts the drag, and the offset counts from here: the pointer then goes from
    // (0, 11) to (300, -89), so the card moves by (300, -100).
    t.h.runtime().input().pointerMove(0, start.xy() + Engine::Vector2{0, 11});
    t.h.runtime().input().pointerMove(0, start.xy() + Engine::Vector2{300, -89});
    t.h.frames(1);
    EXPECT_TRUE(middle->IsDragging());
    EXPECT_EQ(middle->Position(), (start + Engine::Vector3{300, -100, 0}));
    EXPECT_EQ(top->Position(), (start + Engine::Vector3{300, -140, 0})) << "the card above follows";
    EXPECT_EQ(bottom->Position(), start) << "the card below stays";
    EXPECT_EQ(t.logic->ParticleStars->gameObject().parent(), &middle->gameObject());

    t.h.runtime().input().pointerRelease(0, start.xy() + Engine::Vector2{300, -89});
    t.h.frames(1);
    // The controller hears of the drop once, with the pressed card alone and not the run above it.
    // It only records the drop, so the card returns to its pile.
    ASSERT_EQ(t.logic->drops.size(), 1u);
    EXPECT_EQ(t.logic->drops[0], middle);
    EXPECT_FALSE(middle->IsDragging());
    EXPECT_EQ(middle->taps, 0) << "the release that ends a drag is no tap";
    EXPECT_EQ(middle->Position(), start) << "the pile lays the card out again";
}

TEST(CardGesture, RefusedDragsAndTaps) {
    CoreTable t;
    t.emptyTable();
    TestCard* locked = t.put(t.columns[0], 0, 5);
    locked->IsDraggable = false;
    Engine::Vector3 at = locked->Position();
    t.h.drag(at.xy(), at.xy() + Engine::Vector2{200, 0});
    EXPECT_EQ(locked->Position(), at) << "a card that is not draggable stays";
    EXPECT_TRUE(t.logic->drops.empty());

    TestCard* tableau = t.put(t.columns[1], 1, 7);
    t.h.click(tableau->Position().xy());
    EXPECT_EQ(tableau->taps, 1);

    TestCard* stock = t.put(t.pack, 2, 9, false);
    // The pile decides where a tap goes: on the stock it reaches the controller's OnClickPack,
    // elsewhere the card's own OnTapToPlace.
    t.h.click(stock->Position().xy());
    EXPECT_EQ(t.logic->packClicks, 1) << "a tap on a stock card deals";
    EXPECT_EQ(stock->taps, 0);

    // While auto-complete plays, cards ignore the player.
    t.autoComplete->IsAutoCompleteActive = true;
    t.h.click(stock->Position().xy());
    t.h.click(tableau->Position().xy());
    // Made draggable so that auto-complete is the only thing left to refuse the drag.
    tableau->IsDraggable = true;
    Engine::Vector3 from = tableau->Position();
    t.h.drag(from.xy(), from.xy() + Engine::Vector2{0, -300});
    // Both counts stay at the 1 reached before auto-complete was switched on.
    EXPECT_EQ(t.logic->packClicks, 1);
    EXPECT_EQ(tableau->taps, 1);
    EXPECT_EQ(tableau->Position(), from);
}
