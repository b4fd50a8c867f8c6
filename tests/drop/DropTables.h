#pragma once

// The three games' production tables for the drop tests, and a drop with the pointer and the
// card each at a chosen place: the press lands on the card as far from its position as the
// pointer ends from where the card ends.

#include "core/Card.h"
#include "core/Deck.h"
#include "platform/Harness.h"
#include "platform/Math.h"
#include "tests/variants_freecell/FreecellTable.h"
#include "tests/variants_klondike/KlondikeTable.h"
#include "tests/variants_spider/SpiderTable.h"

#include <string>
#include <vector>

namespace DropTest {

using Cardora::Controller::Card;
using Cardora::Controller::Deck;

// Card numbers of one pack (Spider's first): suit * 13 + rank - 1.
constexpr int numberOf(int suit, int rank) {
    return suit * 13 + rank - 1;
}
inline constexpr int kSpades = 0, kHearts = 1, kClubs = 2, kDiamonds = 3;

// Where the harness's drag leaves the pointer: this far above the point it was sent to.
inline float pointerLift(Engine::Harness& h) {
    return h.runtime().input().dragThreshold() + 1;
}

// A drag of `card` let go with the card's position at `cardAt` and the pointer at `pointerAt`.
template <class Table>
void dropAt(Table& t, Card* card, Engine::Vector2 cardAt, Engine::Vector2 pointerAt) {
    const Engine::Vector2 to = pointerAt - Engine::Vector2{0, pointerLift(t.h)};
    const Engine::Vector2 from = to - (cardAt - card->Position().xy());
    t.h.drag(from, to);
}

// A hand-set table after a deal, with nothing moving and no sound left over.
template <class Table>
void settle(Table& t) {
    t.h.seconds(2.0);
    t.clearSounds();
}

} // namespace DropTest
