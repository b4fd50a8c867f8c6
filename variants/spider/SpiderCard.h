#pragma once

#include "core/Card.h"
#include "variants/spider/SpiderSuitsType.h"

namespace Cardora::Controller {

// A Spider card. Its suit and colour follow the running game's suit mode: with one suit every
// card is a black spade, with two suits half the cards are red hearts, with four suits the 104
// cards are two full packs. Dealt face down; a tap moves it to a place the hint list offers.
class SpiderCard : public Card {
public:
    // What a card number is under a suit mode.
    struct Identity {
        Suit CardType = Suit::Spade;
        SuitColor CardColor = SuitColor::Black;
        int Number = 0;
    };
    static Identity IdentityOf(int cardNum, SpiderSuitsType mode);

    void InitWithNumber(int cardNum) override;
    void OnTapToPlace() override;
};

} // namespace Cardora::Controller
