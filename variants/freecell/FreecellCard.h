#pragma once

#include "core/Card.h"

namespace Cardora::Controller {

// A Freecell card: the standard numbering, face up for its whole life; a tap moves it to the
// first place the hint list offers for it.
class FreecellCard : public Card {
public:
    void InitWithNumber(int cardNum) override;
    void OnTapToPlace() override;
};

} // namespace Cardora::Controller
