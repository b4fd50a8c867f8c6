#pragma once

// The deal shown: once a new deal is laid out, its cards fly from the stock (a table without a
// stock in view: from below the table) to their places one after another, in the order they
// are dealt, row by row across the piles. The cards already lie in their places; only their
// drawing moves, and a click or key lands them all.

namespace Cardora::Controller {

class CardLogic;

namespace DealFlights {

inline constexpr float kFlightSeconds = 0.25f;
// The gap between two cards, shortened so the whole deal stays within kLongestDealSeconds.
inline constexpr float kLongestGapSeconds = 0.04f;
inline constexpr float kLongestDealSeconds = 1.5f;
// Every this many cards, the one landing is heard.
inline constexpr int kCardsPerSound = 7;

void play(CardLogic& logic);

} // namespace DealFlights
} // namespace Cardora::Controller
