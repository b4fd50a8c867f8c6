#pragma once

// The standard numbering of a pack: card number n has suit n / 13 (0 spade, 1 heart, 2 club,
// 3 diamond), rank n mod 13 + 1 (1 ace ... 13 king) and is red exactly for hearts and
// diamonds.

#include "core/Config.h"

namespace Cardora::Controller::CardNumbering {

constexpr int SuitOf(int cardNumber) {
    return cardNumber / Model::Config::Public::CARD_NUMS_OF_SUIT;
}
constexpr int RankOf(int cardNumber) {
    return cardNumber % Model::Config::Public::CARD_NUMS_OF_SUIT + 1;
}
// 1 red, 0 black.
constexpr int ColorOfSuit(int suit) {
    return (suit == 1 || suit == 3) ? 1 : 0;
}

} // namespace Cardora::Controller::CardNumbering
