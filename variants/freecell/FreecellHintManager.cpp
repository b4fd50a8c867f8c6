/*
 * Lists the legal moves by trying each available card against the controller's piles. Limits on
 * how many cards may move are tested here, since the target's AcceptCard checks only rank, colour
 * or suit and room. A move that merely shuffles cards is marked as not automatic, and AutoComplete
 * mode drops it. The hint buttons are refreshed at the end even when nothing was found.
 */
#include "variants/freecell/FreecellHintManager.h"

#include "core/Card.h"
#include "core/CardLogic.h"
#include "core/Deck.h"
#include "variants/freecell/FreecellCardLogic.h"

namespace Cardora::Controller {

using Model::Enum::DeckType;

FreecellCardLogic* FreecellHintManager::FreecellLogic() const {
    return dynamic_cast<FreecellCardLogic*>(_cardLogicComponent);
}

void FreecellHintManager::GenerateHints(HintMode mode) {
    ClearHints();
    if (_cardLogicComponent && !IsAvailableForMoveCardArray.empty()) {
        // One capacity for the whole list: the position does not change while it is built.
        const FreecellCardLogic* logic = FreecellLogic();
        // Zero, used when the controller is not a Freecell one, rules out column moves, as a run
        // has at least one card.
        const int capacity = logic ? logic->GetSuperMovesAmount() : 0;
        for (Card* card : IsAvailableForMoveCardArray) {
            Deck* from = card->Deck();
            if (!from || from->Type == DeckType::DECK_TYPE_ACE)
                continue;
            Card* below = from->GetPreviousFromCard(card);
            const bool isTop = from->GetTopCard() == card;
            for (Deck* target : _cardLogicComponent->AllDeckArray) {
                switch (target->Type) {
                case DeckType::DECK_TYPE_BOTTOM:
                    // Here continue goes to the next target pile, not out of the switch. With one
                    // empty cell and no empty column the capacity is 2, so a run of three is
                    // skipped.
                    if (from->CardsAmountFromCard(card) > capacity)
                        continue;
                    break;
                case DeckType::DECK_TYPE_FREECELL:
                    if (!isTop)
                        continue;
                    break;
                case DeckType::DECK_TYPE_ACE:
                    break;
                default:
                    continue;
                }
                Card* top = target->GetTopCard();
                const bool toFoundation = target->Type == DeckType::DECK_TYPE_ACE;
                // Onto an empty column or cell (a card alone included) is only a shuffle, and
                // so is a move onto a parent equal to the card's own.
                const bool toEmptySpace = !top && !toFoundation;
                // A red 6 lying on one black 7 gains nothing on the other black 7, and
                // auto-complete could carry it back and forth forever.
                const bool sideways = below && top && below->Number == top->Number &&
                                      below->CardStatus == CardFace::Up &&
                                      top->CardColor == below->CardColor;
                const bool automatic = !toEmptySpace && !sideways;
                if (!automatic && mode == HintMode::AutoComplete)
                    continue;
                if (!target->AcceptCard(card))
                    continue;
                AddHint(card, target, top, automatic);
            }
        }
    }
    ShowHintButtons();
}

} // namespace Cardora::Controller
