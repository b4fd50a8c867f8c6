#pragma once

// A card's suit and colour. The values are the codes that saved games, undo records and the
// driver's state hold, so they never change.

namespace Cardora::Controller {

enum class Suit { Spade = 0, Heart = 1, Club = 2, Diamond = 3 };

// Red for hearts and diamonds, black for spades and clubs.
enum class SuitColor { Black = 0, Red = 1 };

constexpr int CodeOf(Suit suit) {
    return static_cast<int>(suit);
}
constexpr int CodeOf(SuitColor color) {
    return static_cast<int>(color);
}

} // namespace Cardora::Controller
