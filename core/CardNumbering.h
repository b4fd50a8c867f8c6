#pragma once

// The standard numbering of a pack: card number n has suit n / 13 (spade, heart, club,
// diamond), rank n mod 13 + 1 (1 ace ... 13 king) and is red exactly for hearts and diamonds.

#include "core/Config.h"
#include "core/Suit.h"

namespace Cardora::Controller::CardNumbering {

constexpr int kPackSuits = 4;

// The suit code n / 13; beyond one pack it is no suit of the enumeration.
constexpr Suit SuitOf(int cardNumber) {
    return static_cast<Suit>(cardNumber / Model::Config::Public::CARD_NUMS_OF_SUIT);
}
// The suit in a run of packs that repeat the same suit order (two packs in Spider).
constexpr Suit PackSuitOf(int cardNumber) {
    return static_cast<Suit>(cardNumber / Model::Config::Public::CARD_NUMS_OF_SUIT % kPackSuits);
}
constexpr int RankOf(int cardNumber) {
    return cardNumber % Model::Config::Public::CARD_NUMS_OF_SUIT + 1;
}
constexpr SuitColor ColorOfSuit(Suit suit) {
    return (suit == Suit::Heart || suit == Suit::Diamond) ? SuitColor::Red : SuitColor::Black;
}

} // namespace Cardora::Controller::CardNumbering
