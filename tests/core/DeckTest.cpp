/*
 * Exercises the pile operations directly on an emptied table: moving cards and runs between piles,
 * fanning them, testing overlap, hiding buried cards and reacting to clicks. Each test builds its
 * own CoreTable and calls emptyTable() before placing cards, so the expected counts depend on
 * nothing but the cards put there. The checks pair the contents of a pile with each card's own
 * Deck() link, since the two must change together.
 */
#include "CoreTable.h"

#include <gtest/gtest.h>

using namespace CoreTest;

namespace {
// Converts to base pointers because the pile's arrays hold Card*, and a vector of TestCard* would
// not compare equal to them.
std::vector<Card*> asCards(std::initializer_list<TestCard*> cards) {
    return std::vector<Card*>(cards.begin(), cards.end());
}
} // namespace

TEST(DeckOperations, PushPopAndRunsKeepTheCardsPileInStep) {
    CoreTable t;
    t.emptyTable();
    Deck& pile = *t.columns[0];
    Deck& other = *t.columns[1];
    EXPECT_EQ(pile.Pop(), nullptr) << "popping an empty pile gives none";
    EXPECT_EQ(pile.CardsCount(), 0);

    TestCard* a = t.put(&pile, 0, 1);
    TestCard* b = t.put(&pile, 1, 2);
    TestCard* c = t.put(&pile, 2, 3);
    // Belongs to another pile for the whole test, so it shows what each operation does with a card
    // it does not own: an amount of 0, no previous card, an empty run, and a Deck() link left
    // alone.
    TestCard* stranger = t.put(&other, 3, 4);
    EXPECT_EQ(a->Deck(), &pile);
    EXPECT_TRUE(a->IsDraggable) << "PushCard makes the card draggable";

    EXPECT_EQ(pile.CardsAmountFromCard(c), 1);
    EXPECT_EQ(pile.CardsAmountFromCard(a), 3);
    EXPECT_EQ(pile.CardsAmountFromCard(stranger), 0);
    EXPECT_EQ(pile.GetPreviousFromCard(a), nullptr);
    EXPECT_EQ(pile.GetPreviousFromCard(c), b);
    EXPECT_EQ(pile.GetPreviousFromCard(stranger), nullptr);

    EXPECT_TRUE(pile.PopFromCard(stranger).empty());
    EXPECT_EQ(pile.CardsCount(), 3) << "a card of another pile leaves this one unchanged";

    // Starting at the lowest card takes the whole pile. The returned order matters because the
    // same vector is pushed back below, and a reversed run would turn the pile upside down.
    std::vector<Card*> run = pile.PopFromCard(a);
    EXPECT_EQ(run, asCards({a, b, c})) << "bottom card first";
    EXPECT_FALSE(pile.HasCards());
    EXPECT_EQ(a->Deck(), nullptr);
    EXPECT_EQ(c->Deck(), nullptr);

    // Draggable::No and CardFace::Down are the opposite of what the cards had after put(), so the
    // next checks can pass only if the push applies its arguments to the cards.
    pile.PushCardArray(run, Draggable::No, CardFace::Down);
    EXPECT_EQ(pile.CardsArray, asCards({a, b, c}));
    EXPECT_FALSE(b->IsDraggable);
    EXPECT_EQ(b->CardStatus, CardFace::Down);
    // Mixes a member with a card of the other pile. Only b is taken out and loses its link; the
    // gap closes to a, c, and the foreign card stays linked to its own pile.
    pile.RemoveFromArray(asCards({b, stranger}));
    EXPECT_EQ(pile.CardsArray, asCards({a, c}));
    EXPECT_EQ(b->Deck(), nullptr);
    EXPECT_EQ(stranger->Deck(), &other);

    // Turned up first so that the reset has something to change. RestoreInitialState() empties the
    // array but leaves Deck() set, whereas Clear(), used on the other pile below, also drops the
    // link.
    c->CardStatus = CardFace::Up;
    pile.RestoreInitialState();
    EXPECT_FALSE(pile.HasCards());
    EXPECT_EQ(c->CardStatus, CardFace::Down) << "every card turned face down";
    EXPECT_EQ(c->Deck(), &pile) << "the card keeps its pile until pushed elsewhere";
    other.Clear();
    EXPECT_EQ(stranger->Deck(), nullptr);
}

TEST(DeckOperations, FanAndDrawingOrderFromACard) {
    CoreTable t;
    t.emptyTable();
    // A spacing of 30 makes the fan easy to follow: with b placed at y 900, the next card c lands
    // at 900 - 30 = 870.
    t.logic->SetSpace(DeckSpacesTypes::DECK_SPACE_VERTICAL_BOTTOM_OPENED, 30);
    Deck& pile = *t.columns[0];
    TestCard* a = t.put(&pile, 0, 1);
    TestCard* b = t.put(&pile, 1, 2);
    TestCard* c = t.put(&pile, 2, 3);
    pile.SetPositionFromCard(b, 400, 900);
    EXPECT_EQ(b->Position(), (Engine::Vector3{400, 900, 0}));
    EXPECT_EQ(c->Position(), (Engine::Vector3{400, 870, 0}));
    EXPECT_EQ(a->Position(), pile.Position()) << "cards below the run stay";

    // Puts the lowest card in front of the others, so SetCardsToTop() has to rebuild the order a,
    // b, c rather than find it already there. Sibling order decides what is drawn on top, hence
    // the last check that c is the final child of its parent.
    a->gameObject().setAsLastSibling();
    pile.SetCardsToTop(a);
    EXPECT_LT(a->gameObject().siblingIndex(), b->gameObject().siblingIndex());
    EXPECT_LT(b->gameObject().siblingIndex(), c->gameObject().siblingIndex());
    EXPECT_EQ(c->gameObject().siblingIndex(),
              static_cast<int>(c->gameObject().parent()->childCount()) - 1);
}

TEST(DeckOverlap, HorizontalMarginAndVerticalReach) {
    CoreTable t;
    t.emptyTable();
    Deck& target = *t.columns[3];
    Engine::Vector3 pile = target.Position();
    TestCard* dragged = t.put(t.columns[0], 0, 5);
    // The horizontal limit is 70 less than a card's width, while the vertical limit is the full
    // height. Both limits are inclusive: the table below tests the exact distance, which overlaps,
    // and one unit more, which does not.
    const float margin = kWidth - 70;
    struct Case {
        float dx, dy;
        bool overlaps;
    } cases[] = {
        {0, 0, true},           {margin, 0, true},       {-margin, 0, true},
        {margin + 1, 0, false}, {-margin - 1, 0, false}, {0, kHeight, true},
        {0, -kHeight, true},    {0, kHeight + 1, false}, {0, -kHeight - 1, false},
    };
    for (const Case& c : cases) {
        dragged->SetPosition(pile + Engine::Vector3{c.dx, c.dy, 0});
        EXPECT_EQ(target.OverlapWithCard(dragged), c.overlaps) << c.dx << "," << c.dy;
    }

    // The vertical test is made against the pile's top card.
    TestCard* top = t.put(&target, 1, 9);
    // Moves the top card 500 below the pile's own position, so the two reference points give
    // different answers. A card exactly kHeight below the top card overlaps, while one lying on
    // the pile's own position is 500 away from the top card and does not.
    top->SetPosition(pile + Engine::Vector3{0, -500, 0});
    dragged->SetPosition(pile + Engine::Vector3{0, -500 - kHeight, 0});
    EXPECT_TRUE(target.OverlapWithCard(dragged));
    dragged->SetPosition(pile);
    EXPECT_FALSE(target.OverlapWithCard(dragged));

    // A card of the pile itself never overlaps it, even lying exactly on it.
    top->SetPosition(pile);
    EXPECT_FALSE(target.OverlapWithCard(top));
}

TEST(DeckActiveCards, OnlyTheTopmostCardsOfStockFoundationAndWasteStayShown) {
    CoreTable t;
    t.emptyTable();
    struct Case {
        Deck* deck;
        int shown;
    } cases[] = {{t.pack, 2}, {t.aces[0], 4}, {t.waste, 4}, {t.columns[0], 6}};
    // Runs on across the piles, so the four groups of six use card objects 0 to 23 and no object
    // is placed twice.
    int next = 0;
    for (const Case& c : cases) {
        std::vector<TestCard*> pushed;
        for (int i = 0; i < 6; ++i)
            pushed.push_back(t.put(c.deck, next++, i));
        // The pushes alone are not relied on to hide anything; the states are checked after this
        // call. With 2 shown out of 6, cards 4 and 5 stay active, since i >= 6 - 2; with 6 shown
        // the limit is 0 and the whole column stays.
        c.deck->UpdateCardsActiveStatus();
        for (int i = 0; i < 6; ++i)
            EXPECT_EQ(pushed[static_cast<std::size_t>(i)]->gameObject().activeSelf(),
                      i >= 6 - c.shown)
                << "pile " << c.deck->gameObject().name() << " card " << i;
    }
}

TEST(DeckClick, OnlyTheStockSlotDeals) {
    CoreTable t;
    t.emptyTable();
    // The slots that must not deal are clicked first, so the count of 0 covers both of them and
    // the later 1 can come only from the stock.
    t.h.click(t.columns[0]->Position().xy());
    t.h.click(t.waste->Position().xy());
    EXPECT_EQ(t.logic->packClicks, 0);
    t.h.click(t.pack->Position().xy());
    EXPECT_EQ(t.logic->packClicks, 1);
}
