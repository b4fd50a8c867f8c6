/*
 * Deals the card face up and passes a tap to the hint manager; without card logic or that manager,
 * a tap does nothing.
 */
#include "variants/freecell/FreecellCard.h"

#include "core/CardLogic.h"
#include "core/HintManager.h"

namespace Cardora::Controller {

void FreecellCard::InitWithNumber(int cardNum) {
    ApplyStandardNumbering(cardNum, CardFace::Up);
}

void FreecellCard::OnTapToPlace() {
    if (CardLogicComponent && CardLogicComponent->HintManagerComponent)
        CardLogicComponent->HintManagerComponent->HintAndSetByClick(this);
}

} // namespace Cardora::Controller
