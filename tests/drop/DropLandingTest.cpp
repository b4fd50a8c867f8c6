// Where a dropped run lands: a drop the overlap rule takes lands as it always has; a drop the
// rule refuses lands on the pile under the pointer when that pile takes it; otherwise the run
// goes home, with the error sound when a pile it was aimed at refused it.

#include "tests/drop/DropTables.h"

#include <gtest/gtest.h>

using namespace DropTest;

namespace {

constexpr int kHome = 0;
// As `aimedAt`: the offsets are world positions.
constexpr int kNoPile = -1;

struct Case {
    const char* what;
    // The card and the pointer end at these offsets from this pile's drop point.
    int aimedAt;
    Engine::Vector2 card;
    Engine::Vector2 pointer;
    int lands;
    std::vector<std::string> sounds;
};

// `piles[kHome]` holds `card` on top.
template <class Table>
void expectLanding(Table& t, Card* card, const std::vector<Deck*>& piles, const Case& c) {
    const Engine::Vector3 homePosition = card->Position();
    const int moves = t.session->StepCount();
    const Engine::Vector2 origin =
        c.aimedAt == kNoPile ? Engine::Vector2{0, 0}
                             : piles[static_cast<std::size_t>(c.aimedAt)]->DropPoint().xy();
    t.clearSounds();
    dropAt(t, card, origin + c.card, origin + c.pointer);
    EXPECT_EQ(card->Deck(), piles[static_cast<std::size_t>(c.lands)]) << c.what;
    EXPECT_EQ(t.sounds(), c.sounds) << c.what;
    EXPECT_EQ(t.session->StepCount(), moves + (c.lands == kHome ? 0 : 1)) << c.what;
    if (c.lands == kHome) {
        EXPECT_EQ(card->Position(), homePosition) << c.what << ": laid back on its pile";
    }
}

const std::vector<std::string> kMove{"Audio/move"};
const std::vector<std::string> kError{"Audio/error"};
const std::vector<std::string> kSilent{};

} // namespace

// The narrow columns: the overlap rule takes a card up to 20 units beside a column 90 wide.
TEST(DropLanding, SpiderTakesAnOffCentreDropOnTheColumnUnderThePointer) {
    using namespace SpiderTest;
    // Piles: 0 home (a black 5), 1 a red 6 (takes it), 2 a black 9 (refuses it).
    const Case cases[] = {
        {"centred on the 6", 1, {0, 0}, {0, 0}, 1, kMove},
        {"18 right of the 6, as the overlap rule takes it", 1, {18, 0}, {18, 0}, 1, kMove},
        {"30 right of the 6, the pointer over its column", 1, {30, 0}, {30, 0}, 1, kMove},
        {"30 left of the 6, the pointer over its column", 1, {-30, 0}, {-30, 0}, 1, kMove},
        {"30 right of the 9, the pointer over its column", 2, {30, 0}, {30, 0}, kHome, kError},
        {"in the gap right of the 6, over no pile", 1, {53, 0}, {53, 0}, kHome, kError},
    };
    for (const Case& c : cases) {
        SpiderTable t;
        t.logic->SetSuitsImmediately(SpiderSuitsType::FourSuits);
        t.deal();
        t.clearTable();
        Card* five = t.place(t.columns[0], numberOf(kSpades, 5));
        t.place(t.columns[1], numberOf(kHearts, 6));
        t.place(t.columns[2], numberOf(kClubs, 9));
        settle(t);
        expectLanding(t, five, {t.columns[0], t.columns[1], t.columns[2]}, c);
    }
}

// Wide columns: the overlap rule takes a card up to 74 units beside a column 144 wide, which
// reaches over the next column.
TEST(DropLanding, KlondikeKeepsTheOverlapRulesColumnAndFallsBackToThePointers) {
    using namespace KlondikeTest;
    // Piles: 0 home (a black 5), 1 and 2 red 6s, 3 a red 8, 4 empty (kings only).
    const Case cases[] = {
        {"centred on the first 6", 1, {0, 0}, {0, 0}, 1, kMove},
        {"70 right of the first 6, the pointer over the second", 1, {70, 0}, {100, 0}, 1, kMove},
        {"80 right of the second 6, over the 8 that refuses it, the pointer over the 6",
         2,
         {80, 0},
         {60, 0},
         2,
         kMove},
        {"centred on the 8", 3, {0, 0}, {0, 0}, kHome, kError},
        {"50 left of the empty column, the pointer over it", 4, {-50, 0}, {-20, 0}, kHome, kError},
    };
    for (const Case& c : cases) {
        KlondikeTable t;
        t.deal(KlondikeTable::identity());
        t.clearTable();
        Card* five = t.place(t.columns[0], numberOf(kSpades, 5));
        t.place(t.columns[1], numberOf(kHearts, 6));
        t.place(t.columns[2], numberOf(kDiamonds, 6));
        t.place(t.columns[3], numberOf(kHearts, 8));
        settle(t);
        expectLanding(t, five,
                      {t.columns[0], t.columns[1], t.columns[2], t.columns[3], t.columns[4]}, c);
    }
}

// Cards 124 wide: the overlap rule takes a card up to 54 units beside a pile.
TEST(DropLanding, FreecellTakesAnOffCentreDropOnTheCellOrColumnUnderThePointer) {
    using namespace FreecellTest;
    // Piles: 0 home (a black 5), 1 a red 6, 2 a black 9, 3 an empty free cell.
    const Case cases[] = {
        {"centred on the 6", 1, {0, 0}, {0, 0}, 1, kMove},
        {"60 right of the 6, the pointer over it", 1, {60, 0}, {40, 0}, 1, kMove},
        {"60 right of the free cell, the pointer over it", 3, {60, 0}, {40, 0}, 3, kSilent},
        {"60 right of the 9, the pointer over it", 2, {60, 0}, {40, 0}, kHome, kError},
        {"on the empty table under the columns", kNoPile, {540, 300}, {540, 300}, kHome, kSilent},
    };
    for (const Case& c : cases) {
        FreecellTable t(true);
        t.deal(FreecellTable::identity());
        t.clearTable();
        Card* five = t.place(t.columns[0], numberOf(kSpades, 5));
        t.place(t.columns[1], numberOf(kHearts, 6));
        t.place(t.columns[2], numberOf(kClubs, 9));
        for (int k = 3; k < 8; ++k)
            t.place(t.columns[static_cast<std::size_t>(k)], numberOf(kDiamonds, 13 - k));
        settle(t);
        expectLanding(t, five, {t.columns[0], t.columns[1], t.columns[2], t.cells[0]}, c);
    }
}

// The waste's cards keep their silent way home over empty table.
TEST(DropLanding, AKlondikeWasteCardOverEmptyTableGoesBackSilently) {
    using namespace KlondikeTest;
    KlondikeTable t;
    t.deal(KlondikeTable::identity());
    t.clearTable();
    Card* five = t.place(t.waste, numberOf(kClubs, 5));
    settle(t);
    const Case over{"over the empty table", kNoPile, {540, 300}, {540, 300}, kHome, kSilent};
    expectLanding(t, five, {t.waste}, over);
}
