/*
 * Deals the whole stock onto one pile and lets its top card be dragged to the foundation. A
 * finished drag is checked first, then carried out as an undoable move, and then followed by the
 * common work after a step.
 */
#include "tests/games/toy/ToyRules.h"

namespace Toy {

using namespace Cardora::Controller;
using Cardora::Model::Enum::DeckType;

void ToyCard::InitWithNumber(int cardNum) {
    ApplyStandardNumbering(cardNum, CardFace::Up);
}

// All cards share the pile's position. Making each the last sibling in array order leaves the last
// card drawn on top.
void ToyDeck::UpdateCardsPosition(PileLayout /*layout*/) {
    for (Card* card : CardsArray) {
        card->gameObject().setAsLastSibling();
        card->SetPosition(Position());
        card->UpdateCardImg();
    }
    UpdateDraggableStatus();
    UpdateCardsActiveStatus();
}

bool ToyDeck::AcceptCard(Card* card) {
    return Type == DeckType::DECK_TYPE_ACE && card && card->Deck() &&
           card->Deck()->GetTopCard() == card;
}

void ToyDeck::UpdateDraggableStatus() {
    for (Card* card : CardsArray)
        card->IsDraggable = Type == DeckType::DECK_TYPE_BOTTOM && card == GetTopCard();
}

void ToyCardLogic::OnNewGameStart() {
    CurrentMode = TempMode;
    IsGameStarted = true;
}

void ToyCardLogic::InitDeckCards() {
    Deck* pile = BottomDeckArray.front();
    // Empties the stock before the single layout call, so the cards are placed once, together.
    while (PackDeck->HasCards())
        pile->PushCard(PackDeck->Pop());
    pile->UpdateCardsPosition(PileLayout::Deal);
}

void ToyCardLogic::OnDragEnd(Card* card) {
    Deck* source = card ? card->Deck() : nullptr;
    Deck* foundation = AceDeckArray.front();
    // A null card yields a null source and ends here, before the overlap and acceptance checks use
    // it.
    if (!source || source == foundation || !foundation->OverlapWithCard(card) ||
        !foundation->AcceptCard(card))
        return;
    MoveRunWithUndo(card, source, foundation);
    ActionAfterEachStep();
}

void ToyHintManager::GenerateHints(HintMode /*mode*/) {
    ClearHints();
    ShowHintButtons();
}

} // namespace Toy
