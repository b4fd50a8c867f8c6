/*
 * Checks the rules of Spider on small hand-built positions: which drops a pile accepts, which
 * cards can be dragged, what a drop changes, and how completed runs leave the columns and win the
 * game. A test picks a suit mode if it needs one, deals, clears the table and places the few cards
 * it wants, then asks a pile directly or drags a card. The suit mode has to be set before the
 * deal, since the deal gives the cards their suits. Results are read from the piles, the session's
 * step and score counts, the undo states and the sounds played.
 */
#include "SpiderTable.h"

#include <gtest/gtest.h>

using namespace SpiderTest;

namespace {
// The background expected on a face-up card that cannot be dragged while highlighting is on. It
// has to match the tint the table logic applies; untinted cards are white.
const Engine::Color kTint = Engine::Color::rgba8(200, 200, 200);
}

TEST(SpiderAcceptance, ColumnsTakeAnySuitOneRankLowerAndNothingElseTakesADrop) {
    SpiderTable t;
    // Four suits keep hearts, clubs and spades apart; with one suit the mixed-suit cases below
    // would all be spades on spades.
    t.logic->SetSuitsImmediately(SpiderSuitsType::FourSuits);
    t.deal();
    Deck* column = t.columns[1];
    Deck* source = t.columns[2];
    struct Case {
        const char* what;
        Deck* target;
        int below; // the target's top card, or -1
        int moved;
        bool accepted;
    } cases[] = {
        {"a queen on an empty column", t.columns[0], -1, number(kClub, 12), true},
        {"an ace on an empty column", t.columns[0], -1, number(kHeart, 1), true},
        {"a 7 of hearts on an 8 of spades", column, number(kSpade, 8), number(kHeart, 7), true},
        {"a 7 of spades on an 8 of spades", column, number(kSpade, 8), number(kSpade, 7), true},
        {"a 6 on an 8", column, number(kSpade, 8), number(kHeart, 6), false},
        {"an 8 on an 8", column, number(kSpade, 8), number(kHeart, 8), false},
        {"a 9 on an 8", column, number(kSpade, 8), number(kSpade, 9), false},
        {"an ace on an empty foundation", t.aces[0], -1, number(kSpade, 1), false},
        {"a king on an empty foundation", t.aces[0], -1, number(kSpade, 13), false},
        {"anything on the stock", t.pack, -1, number(kSpade, 1), false},
    };
    // The table is cleared for every case, so a target holds at most the one card its case names.
    for (const Case& c : cases) {
        t.clearTable();
        // The marker is -1 and not 0, because 0 is the number of a real card.
        if (c.below >= 0)
            t.place(c.target, c.below);
        Card* moved = t.place(source, c.moved);
        // The pile is asked directly, without a drag, so a failure here points to the acceptance
        // rule and not to hit testing or movement.
        EXPECT_EQ(c.target->AcceptCard(moved), c.accepted) << c.what;
    }
}

TEST(SpiderDraggable, OnlyAFaceUpRunOfOneSuitCanBeDraggedAndTheRestIsTinted) {
    SpiderTable t;
    t.logic->SetSuitsImmediately(SpiderSuitsType::FourSuits);
    t.deal();
    t.clearTable();
    Deck* column = t.columns[0];
    // The false places the card face down. It continues the spade run in suit and rank, so being
    // face down is the one reason it cannot be dragged.
    Card* hidden = t.place(column, number(kSpade, 10), false);
    Card* nine = t.place(column, number(kSpade, 9));
    Card* eight = t.place(column, number(kSpade, 8));
    Card* seven = t.place(column, number(kSpade, 7));
    EXPECT_FALSE(hidden->IsDraggable);
    EXPECT_TRUE(nine->IsDraggable);
    EXPECT_TRUE(eight->IsDraggable);
    EXPECT_TRUE(seven->IsDraggable);
    EXPECT_EQ(hidden->BackgroundImage->color(), Engine::Color::white()) << "face down";
    EXPECT_EQ(nine->BackgroundImage->color(), Engine::Color::white());

    // A 6 of hearts fits on the 7 of spades, but the run of one suit ends at the 6.
    Card* six = t.place(column, number(kHeart, 6));
    // The run is judged from the top card inwards: the 6 of hearts stands alone, and the 7 of
    // spades beneath it differs in suit, so the 7, 8 and 9 all lose their draggable state although
    // their own order is unbroken.
    EXPECT_TRUE(six->IsDraggable);
    for (Card* c : {seven, eight, nine}) {
        EXPECT_FALSE(c->IsDraggable) << c->CardNumber;
        EXPECT_EQ(c->BackgroundImage->color(), kTint) << c->CardNumber;
    }
    EXPECT_EQ(six->BackgroundImage->color(), Engine::Color::white());

    // With the highlight off nothing is tinted.
    t.logic->HighlightDraggable = false;
    // The flag is assigned directly, so the column is asked to recolour its cards before the
    // colour is read.
    column->UpdateBackgroundColor();
    EXPECT_EQ(eight->BackgroundImage->color(), Engine::Color::white());

    // A gap in the ranks ends the run too, even within one suit.
    t.logic->HighlightDraggable = true;
    t.clearTable();
    Card* ten = t.place(column, number(kClub, 10));
    Card* eightClubs = t.place(column, number(kClub, 8));
    EXPECT_FALSE(ten->IsDraggable);
    EXPECT_TRUE(eightClubs->IsDraggable);
    // Stock cards are face down and not draggable, and like the hidden card above they keep their
    // white background.
    EXPECT_EQ(t.pack->CardsArray.front()->BackgroundImage->color(), Engine::Color::white());
}

TEST(SpiderDrop, ARunOfOneSuitMovesOntoAnyOneRankHigherCard) {
    SpiderTable t;
    t.logic->SetSuitsImmediately(SpiderSuitsType::FourSuits);
    t.deal();
    t.clearTable();
    Card* hidden = t.place(t.columns[0], number(kClub, 2), false);
    // Places the 9, 8 and 7 of hearts on the face-down 2 of clubs.
    t.placeRun(t.columns[0], kHeart, 9, 7);
    Card* ten = t.place(t.columns[1], number(kSpade, 10));
    Card* nine = t.card(number(kHeart, 9));

    // Dragging the 9 takes the 8 and 7 lying on it along, and their order stays the same on the
    // new column.
    t.dragOnto(nine, t.columns[1]);
    EXPECT_EQ(SpiderTable::numbers(t.columns[1]),
              (std::vector<int>{ten->CardNumber, number(kHeart, 9), number(kHeart, 8),
                                number(kHeart, 7)}));
    EXPECT_EQ(hidden->CardStatus, CardFace::Up) << "the source's new top card turns up";
    EXPECT_TRUE(hidden->IsDraggable);
    EXPECT_FALSE(ten->IsDraggable) << "another suit";
    EXPECT_TRUE(nine->IsDraggable);
    // Moving three cards is still one step, one undo state and 10 points.
    EXPECT_EQ(t.session->StepCount(), 1);
    EXPECT_EQ(t.session->ScoreCount(), 10);
    EXPECT_EQ(t.undo->StatesData().States.size(), 1u);
    EXPECT_EQ(t.sounds(), std::vector<std::string>{"Audio/move"});
    EXPECT_NEAR(nine->Position().y, ten->Position().y - kOpenStep, 1e-3f);

    // Any card, a whole run too, may go to an empty column.
    Card* hiddenNow = t.columns[0]->GetTopCard();
    // The turned-up 2 of clubs would refuse a 9, so it is put into the stock by hand to empty the
    // column. This is no player's move: the score checked below is 20, from the two drags alone.
    t.columns[0]->RemoveFromArray(std::vector<Card*>{hiddenNow});
    t.pack->PushCard(hiddenNow);
    t.pack->UpdateCardsPosition(PileLayout::Update);
    // Forgets the sound of the first drag, so that the list checked below holds the second one's
    // alone.
    t.clearSounds();
    t.dragOnto(nine, t.columns[0]);
    EXPECT_EQ(SpiderTable::numbers(t.columns[0]),
              (std::vector<int>{number(kHeart, 9), number(kHeart, 8), number(kHeart, 7)}));
    EXPECT_EQ(t.session->ScoreCount(), 20);
    EXPECT_EQ(t.sounds(), std::vector<std::string>{"Audio/move"});
}

TEST(SpiderDrop, ARefusedDropSoundsAnErrorAndTheRunGoesBack) {
    SpiderTable t;
    t.logic->SetSuitsImmediately(SpiderSuitsType::FourSuits);
    t.deal();
    t.clearTable();
    Card* five = t.place(t.columns[0], number(kSpade, 5));
    t.place(t.columns[1], number(kHeart, 7));
    t.place(t.columns[2], number(kClub, 9));
    struct Case {
        const char* what;
        Engine::Vector2 to;
    } cases[] = {
        {"onto a card two ranks higher", t.columns[1]->DropPoint().xy()},
        {"onto a foundation", t.aces[3]->DropPoint().xy()},
        {"onto empty table", {600, 500}},
    };
    // Taken once before the loop: after each refusal the card must be back at exactly this spot,
    // which is also where the next case starts.
    Engine::Vector3 before = five->Position();
    for (const Case& c : cases) {
        t.clearSounds();
        t.drag(five, c.to);
        EXPECT_EQ(t.sounds(), std::vector<std::string>{"Audio/error"}) << c.what;
        EXPECT_EQ(five->Deck(), t.columns[0]) << c.what;
        EXPECT_EQ(five->Position(), before) << c.what << ": put back by its pile";
    }
    // Three refused drops leave no step and nothing to undo.
    EXPECT_EQ(t.session->StepCount(), 0);
    EXPECT_EQ(t.undo->StatesData().States.size(), 0u);

    // Stock cards cannot be dragged at all.
    t.clearSounds();
    Card* stockTop = t.pack->GetTopCard();
    t.drag(stockTop, t.columns[3]->DropPoint().xy());
    EXPECT_EQ(stockTop->Deck(), t.pack);
    // A refused drop plays the error sound, but a stock card is never picked up, so here there is
    // no sound at all.
    EXPECT_TRUE(t.sounds().empty());
}

TEST(SpiderCompletion, DroppingTheAceOfAKingToTwoRunSendsItToTheFirstEmptySlot) {
    SpiderTable t;
    t.logic->SetSuitsImmediately(SpiderSuitsType::TwoSuits);
    t.deal();
    t.clearTable();
    // Slot 0 is taken already, so the run goes to slot 1.
    t.place(t.aces[0], number(kHeart, 13) + kSecondPack);
    Card* below = t.place(t.columns[4], number(kHeart, 5), false);
    t.placeRun(t.columns[4], kSpade, 13, 2);
    // The ace comes from the second pack while the rest of the run is placed from the first: suit
    // and rank make a run, not the pack.
    Card* ace = t.place(t.columns[7], number(kSpade, 1) + kSecondPack);
    // Index 0 is the face-down 5 of hearts, so index 1 is the king.
    ASSERT_TRUE(t.columns[4]->CardsArray[1]->IsDraggable) << "the king heads a run of one suit";

    // The ace completes king to ace, and the same drop sends all 13 cards on to a foundation.
    t.dragOnto(ace, t.columns[4]);
    const SpiderDeck* slot = t.aces[1];
    ASSERT_EQ(slot->CardsCount(), 13);
    // The column ran from king to ace; the slot holds the cards in reverse order.
    EXPECT_EQ(slot->CardsArray.front(), ace) << "the ace lies lowest";
    EXPECT_EQ(slot->GetTopCard()->Number, 13) << "the king on top";
    for (const Card* c : slot->CardsArray) {
        EXPECT_EQ(c->CardStatus, CardFace::Up);
        EXPECT_FALSE(c->IsDraggable);
        EXPECT_EQ(c->Position(), slot->Position());
    }
    int shown = 0;
    for (const Card* c : slot->CardsArray)
        shown += c->gameObject().activeSelf() ? 1 : 0;
    // All 13 cards lie at one position, and just four of them are kept active.
    EXPECT_EQ(shown, 4);
    EXPECT_EQ(SpiderTable::numbers(t.columns[4]), std::vector<int>{below->CardNumber});
    EXPECT_EQ(below->CardStatus, CardFace::Up) << "the column's new top card turns up";
    EXPECT_TRUE(below->IsDraggable);
    EXPECT_FALSE(t.columns[7]->HasCards());
    EXPECT_EQ(t.session->ScoreCount(), 20) << "10 for the run, 10 for the move";
    // Clearing the run is part of the move that completed it, so it adds points but no second
    // step.
    EXPECT_EQ(t.session->StepCount(), 1);
    EXPECT_EQ(t.sounds(), (std::vector<std::string>{"Audio/move_to_ace_0", "Audio/move"}));

    // Undo puts the run back as it was, the ace on the column it came from. (Undo gives the
    // card objects their recorded identities, so the cards are compared by number.)
    const int aceNumber = ace->CardNumber;
    // The numbers are saved before the undo, because afterwards the same Card objects may stand
    // for other cards.
    const int belowNumber = below->CardNumber;
    t.undo->Undo(UndoAction::Restore);
    EXPECT_FALSE(t.aces[1]->HasCards());
    // The face-down 5 plus the twelve cards from king to 2 make 13; the ace is back on its own
    // column.
    ASSERT_EQ(t.columns[4]->CardsCount(), 13);
    EXPECT_EQ(t.columns[4]->CardsArray.front()->CardNumber, belowNumber);
    EXPECT_EQ(t.columns[4]->CardsArray.front()->CardStatus, CardFace::Down);
    EXPECT_EQ(SpiderTable::numbers(t.columns[7]), std::vector<int>{aceNumber});
}

TEST(SpiderCompletion, ARunOfMixedSuitsIsNotComplete) {
    SpiderTable t;
    t.logic->SetSuitsImmediately(SpiderSuitsType::FourSuits);
    t.deal();
    t.clearTable();
    // Seven spades and five clubs in falling rank make twelve cards. The ace of spades may land on
    // the 2 of clubs, giving 13 cards in perfect rank order but of two suits.
    t.placeRun(t.columns[0], kSpade, 13, 7);
    t.placeRun(t.columns[0], kClub, 6, 2);
    Card* ace = t.place(t.columns[1], number(kSpade, 1));
    t.dragOnto(ace, t.columns[0]);
    EXPECT_EQ(t.columns[0]->CardsCount(), 13);
    EXPECT_TRUE(t.columns[0]->GetCompletedDeck().empty());
    for (const SpiderDeck* slot : t.aces)
        EXPECT_FALSE(slot->HasCards());
    // Just the 10 points for the move, without the 10 a completed run would add.
    EXPECT_EQ(t.session->ScoreCount(), 10);
}

TEST(SpiderWin, TheEighthCompletedRunWinsTheGame) {
    SpiderTable t;
    t.deal();
    t.clearTable();
    // One suit: eight runs of spades, seven of them completed already.
    std::vector<Card*> spades = t.logic->CardsArray;
    // After sorting, index and card number agree, so a block of 13 neighbours runs from ace to
    // king.
    std::sort(spades.begin(), spades.end(),
              [](const Card* a, const Card* b) { return a->CardNumber < b->CardNumber; });
    for (int run = 0; run < 7; ++run) {
        std::vector<Card*> cards;
        // Run 0 takes cards 0 to 12 and run 6 takes 6 * 13 = 78 to 90, which leaves 91 to 103 for
        // the last run. The ace goes in first, as in a slot filled by play.
        for (int rank = 1; rank <= 13; ++rank)
            cards.push_back(spades[static_cast<std::size_t>(run * 13 + rank - 1)]);
        t.aces[static_cast<std::size_t>(run)]->PushCardArray(cards, Draggable::No, CardFace::Up);
        t.aces[static_cast<std::size_t>(run)]->UpdateCardsPosition(PileLayout::Update);
    }
    // From 91 + 13 - 1 = 103, the king, down to 92, the 2. Card 91 is the missing ace.
    for (int rank = 13; rank >= 2; --rank)
        t.place(t.columns[0], 91 + rank - 1);
    Card* ace = t.place(t.columns[1], 91);
    // Makes sure the game is still running, so that its end can be put down to the drop.
    ASSERT_TRUE(t.logic->IsGameStarted);

    t.dragOnto(ace, t.columns[0]);
    t.finishFlights(); // the win window follows the celebration
    EXPECT_EQ(t.aces[7]->CardsCount(), 13);
    EXPECT_FALSE(t.logic->IsGameStarted);
    EXPECT_TRUE(t.session->_winLayer->activeSelf());
}
