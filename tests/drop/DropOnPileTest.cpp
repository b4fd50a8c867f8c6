// The drop operations a keyboard plays with: TakesDrop answers what a drop would do without
// doing it, and DropOnPile plays exactly the drop the pointer would, or nothing at all.

#include "tests/drop/DropTables.h"

#include <gtest/gtest.h>

using namespace DropTest;

namespace {

// What a move leaves behind that the player or a saved game can see.
struct Outcome {
    // One list of card numbers for each pile, in the order of AllDeckArray, so a card that ends on
    // another pile makes two outcomes differ.
    std::vector<std::vector<int>> piles;
    std::vector<std::string> sounds;
    int score = 0;
    int steps = 0;
    std::size_t undoSteps = 0;
    // Compares member by member, and C++20 derives the != that EXPECT_NE needs from it. A field
    // added to the struct joins the comparisons without further work.
    bool operator==(const Outcome&) const = default;
};

template <class Table>
Outcome outcomeOf(Table& t) {
    // The values must follow the member order of Outcome. Score and steps are both int, so
    // swapping them would still compile. The piles start empty and are filled by the loop.
    Outcome o{{},
              t.sounds(),
              t.session->ScoreCount(),
              t.session->StepCount(),
              t.undo->StatesData().States.size()};
    for (const Deck* deck : t.logic->AllDeckArray)
        o.piles.push_back(Table::numbers(deck));
    return o;
}

struct Move {
    const char* what;
    int card;
    // The target's DeckNum.
    int deck;
    bool takes;
};

enum class Through { DropOnPile, Pointer };

// The move played on a fresh table, and what it left. Through DropOnPile, TakesDrop must give
// the expected answer and change nothing, and DropOnPile the same answer.
template <class Table, class SetUp>
Outcome play(SetUp setUp, const Move& m, Through through) {
    Table t;
    setUp(t);
    settle(t);
    Card* card = t.card(m.card);
    // The move's deck number is used as an index, so AllDeckArray must hold the piles in DeckNum
    // order and the number must lie within it.
    Deck* target = t.logic->AllDeckArray[static_cast<std::size_t>(m.deck)];
    // The pointer's route returns without looking at m.takes; expectMoves judges its outcome by
    // comparing it with the other route's.
    if (through == Through::Pointer) {
        t.dragOnto(card, target);
        return outcomeOf(t);
    }
    // Taken once the table has settled, so the comparisons below measure only what TakesDrop and
    // DropOnPile do.
    const Outcome before = outcomeOf(t);
    EXPECT_EQ(t.logic->TakesDrop(card, target), m.takes) << m.what;
    EXPECT_EQ(outcomeOf(t), before) << m.what << ": TakesDrop changes nothing";
    EXPECT_EQ(t.logic->DropOnPile(card, target), m.takes) << m.what;
    const Outcome after = outcomeOf(t);
    if (m.takes)
        EXPECT_NE(after, before) << m.what;
    else
        EXPECT_EQ(after, before) << m.what << ": a refused drop changes nothing";
    return after;
}

// DropOnPile leaves the game exactly as the pointer's drop of the same card on the same pile.
template <class Table, class SetUp>
void expectMoves(SetUp setUp, std::initializer_list<Move> moves) {
    for (const Move& m : moves) {
        const Outcome keyed = play<Table>(setUp, m, Through::DropOnPile);
        // Only taken moves are compared with the pointer. A pointer drop on a pile that refuses it
        // can play the error sound, while a refused DropOnPile must leave even the sounds
        // unchanged.
        if (m.takes) {
            EXPECT_EQ(keyed, play<Table>(setUp, m, Through::Pointer)) << m.what;
        }
    }
}

} // namespace

TEST(DropOnPile, KlondikePlaysWhatTheDropPlays) {
    using namespace KlondikeTest;
    // DeckNums: foundations 0-3, columns 4-10, waste 11, stock 12.
    auto setUp = [](KlondikeTable& t) {
        t.deal(KlondikeTable::identity());
        t.clearTable();
        t.place(t.aces[0], numberOf(kHearts, 1));
        // The 9 goes down first and the 8 on top of it, so the 8 can receive the waste's 7, and
        // moving the 9 takes both cards along.
        t.place(t.columns[0], numberOf(kSpades, 9));
        t.place(t.columns[0], numberOf(kHearts, 8));
        t.place(t.columns[1], numberOf(kClubs, 3));
        t.place(t.columns[2], numberOf(kHearts, 2));
        t.place(t.columns[3], numberOf(kDiamonds, 10));
        t.place(t.waste, numberOf(kClubs, 7));
    };
    // Each row starts from a fresh table, which is why the two of hearts can go to the foundation
    // in one row and onto the three in another.
    expectMoves<KlondikeTable>(
        setUp, {
                   {"a two onto its ace, with its points", numberOf(kHearts, 2), 0, true},
                   {"the waste's 7 onto the red 8", numberOf(kClubs, 7), 4, true},
                   {"a red two onto the black three", numberOf(kHearts, 2), 5, true},
                   {"the 9 with the 8 onto the 10", numberOf(kSpades, 9), 7, true},
                   {"a three onto the 8", numberOf(kClubs, 3), 4, false},
                   {"a card onto its own pile", numberOf(kClubs, 3), 5, false},
                   {"a card onto the waste", numberOf(kClubs, 3), 11, false},
                   {"a card onto the stock", numberOf(kClubs, 3), 12, false},
               });
}

TEST(DropOnPile, SpiderPlaysWhatTheDropPlaysWithTheCompletedRun) {
    using namespace SpiderTest;
    // DeckNums: foundations 0-7, columns 8-17, stock 18.
    auto setUp = [](SpiderTable& t) {
        t.logic->SetSuitsImmediately(SpiderSuitsType::FourSuits);
        t.deal();
        t.clearTable();
        // King down to 2 is twelve cards, and the ace on the next column is the thirteenth.
        // Whatever completing the run does to piles, score and undo steps must come out the same
        // by both routes.
        t.placeRun(t.columns[0], kSpades, 13, 2);
        t.place(t.columns[1], numberOf(kSpades, 1));
        t.place(t.columns[2], numberOf(kHearts, 5));
        // The same rank as the 9 inside the spade run, so the second row tries to move eight
        // cards, 9 down to 2, onto DeckNum 11.
        t.place(t.columns[3], numberOf(kClubs, 9));
    };
    expectMoves<SpiderTable>(
        setUp, {
                   {"the ace that completes a run", numberOf(kSpades, 1), 8, true},
                   {"a run onto a card of its own rank", numberOf(kSpades, 9), 11, false},
                   {"the ace onto a 5", numberOf(kSpades, 1), 10, false},
                   {"a card onto a foundation", numberOf(kSpades, 1), 0, false},
               });
}

TEST(DropOnPile, FreecellKeepsToItsCellsAndItsMoveCapacity) {
    using namespace FreecellTest;
    // DeckNums: foundations 0-3, columns 4-11, cells 12-15.
    auto setUp = [](FreecellTable& t, int fullCells) {
        t.deal(FreecellTable::identity());
        t.clearTable();
        t.place(t.columns[0], numberOf(kSpades, 5));
        t.place(t.columns[0], numberOf(kHearts, 4));
        t.place(t.columns[1], numberOf(kHearts, 6));
        // Clubs 11 down to 6 fill columns 2 to 7. With no column empty, only the free cells decide
        // how many cards can move together.
        for (int k = 2; k < 8; ++k)
            t.place(t.columns[static_cast<std::size_t>(k)], numberOf(kClubs, 13 - k));
        // Fills cells from the first one on, with diamonds from the king down; four is the most
        // there is room for.
        for (int k = 0; k < fullCells; ++k)
            t.place(t.cells[static_cast<std::size_t>(k)], numberOf(kDiamonds, 13 - k));
    };
    // play passes the set-up nothing but the table, so the number of full cells is bound here.
    auto withCellsFree = [&](FreecellTable& t) { setUp(t, 0); };
    // By the usual rule, four free cells and no empty column let 4 + 1 = 5 cards move, enough for
    // the 5 with the 4 on it. A cell holds one card, so the same run is refused at DeckNum 12.
    expectMoves<FreecellTable>(
        withCellsFree,
        {
            {"a top card into a cell", numberOf(kHearts, 4), 12, true},
            {"a run of two into a cell", numberOf(kSpades, 5), 12, false},
            {"a run of two onto the 6, four cells free", numberOf(kSpades, 5), 5, true},
            {"a four onto a foundation", numberOf(kHearts, 4), 0, false},
        });
    auto withCellsFull = [&](FreecellTable& t) { setUp(t, 4); };
    // With no cell free the capacity falls to 0 + 1 = 1, so the run of two that moved before is
    // now refused. DeckNum 12 holds the king of diamonds.
    expectMoves<FreecellTable>(
        withCellsFull,
        {
            {"a run of two onto the 6, no cell free", numberOf(kSpades, 5), 5, false},
            {"a card into a full cell", numberOf(kHearts, 4), 12, false},
        });
}

// A cell the running game does not use is no pile of play.
TEST(DropOnPile, AFreeCellOutOfPlayTakesNothing) {
    using namespace FreecellTest;
    FreecellTable t(true);
    t.logic->TempFreecellAmountType = FreecellAmountType::TwoFreeCell;
    t.deal(FreecellTable::identity());
    Card* top = t.columns[0]->GetTopCard();
    // With two cells in play, cells[1] is the last one used and cells[3] lies beyond them. The yes
    // here moves nothing, so the same card can be tried again below.
    EXPECT_TRUE(t.logic->TakesDrop(top, t.cells[1]));
    EXPECT_FALSE(t.logic->TakesDrop(top, t.cells[3]));
    EXPECT_FALSE(t.logic->DropOnPile(top, t.cells[3]));
    EXPECT_EQ(top->Deck(), t.columns[0]);
}
