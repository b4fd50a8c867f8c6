#include "variants/klondike/KlondikeHintManager.h"

#include "core/Card.h"
#include "core/CardLogic.h"
#include "core/Deck.h"

namespace Cardora::Controller {

using Model::Enum::DeckType;

void KlondikeHintManager::GenerateHints(HintMode mode) {
    ClearHints();
    if (!_cardLogicComponent)
        return;
    for (Card* card : IsAvailableForMoveCardArray) {
        Deck* from = card->Deck();
        if (!from || from->Type == DeckType::DECK_TYPE_ACE)
            continue;
        bool fromWaste = from->Type == DeckType::DECK_TYPE_WASTE;
        Card* below = from->GetPreviousFromCard(card);
        for (Deck* target : _cardLogicComponent->AllDeckArray) {
            if (target->Type != DeckType::DECK_TYPE_ACE &&
                target->Type != DeckType::DECK_TYPE_BOTTOM)
                continue;
            Card* top = target->GetTopCard();
            bool automatic = true;
            bool headsOwnPileToEmptyColumn =
                !below && !top && target->Type == DeckType::DECK_TYPE_BOTTOM;
            bool sideways =
                below && top && below->Number == top->Number && below->CardStatus == CardFace::Up;
            if ((headsOwnPileToEmptyColumn || sideways) && !fromWaste) {
                if (mode == HintMode::AutoComplete)
                    continue;
                automatic = false;
            }
            if (!target->AcceptCard(card))
                continue;
            AddHint(card, target, top, automatic);
        }
    }
    ShowHintButtons();
}

} // namespace Cardora::Controller
