#pragma once

#include "core/Card.h"

namespace Cardora::Controller {

// A Klondike card: the standard numbering, dealt face down; a tap moves it to the first place
// the hint list offers for it.
class KlondikeCard : public Card {
public:
    void InitWithNumber(int cardNum) override;
    void OnTapToPlace() override;
};

} // namespace Cardora::Controller
