#pragma once

namespace Cardora::Controller {

// How many suits a Spider deal uses: its 104 cards are all spades, spades and hearts (four of
// each card), or two full packs of four suits.
enum class SpiderSuitsType {
    OneSuit = 0,
    TwoSuits = 1,
    FourSuits = 2,
};

} // namespace Cardora::Controller
