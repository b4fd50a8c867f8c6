/*
 * Deals Klondike cards face down and hands a tap to the hint manager to place the card; without
 * one a tap does nothing.
 */
#include "variants/klondike/KlondikeCard.h"

#include "core/CardLogic.h"
#include "core/HintManager.h"

namespace Cardora::Controller {

void KlondikeCard::InitWithNumber(int cardNum) {
    ApplyStandardNumbering(cardNum, CardFace::Down);
}

void KlondikeCard::OnTapToPlace() {
    if (CardLogicComponent && CardLogicComponent->HintManagerComponent)
        CardLogicComponent->HintManagerComponent->HintAndSetByClick(this);
}

} // namespace Cardora::Controller
