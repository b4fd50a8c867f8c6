/*
 * Lays out the piles of a Klondike table, judges which card a pile takes and marks which cards can
 * be dragged. UpdateCardsPosition settles faces and drag flags card by card, then spaces a column
 * by those faces. In a column it frees only the top card; UpdateDraggableStatus extends that to
 * the run beneath, and reads the faces, so it must come after the layout.
 */
#include "variants/klondike/KlondikeDeck.h"

#include "core/Card.h"
#include "core/CardLogic.h"
#include "platform/GameObject.h"

namespace Cardora::Controller {

using Model::Enum::DeckType;

namespace {
constexpr int kAce = 1;
constexpr int kKing = 13;
} // namespace

void KlondikeDeck::UpdateCardsPosition(PileLayout layout) {
    Engine::Vector3 pilePosition = Position();
    int count = CardsCount();
    for (int i = 0; i < count; ++i) {
        Card* card = CardsArray[static_cast<std::size_t>(i)];
        card->gameObject().setAsLastSibling();
        if (Type == DeckType::DECK_TYPE_PACK) {
            card->IsDraggable = false;
            card->SetPosition(pilePosition);
            card->RestoreBackView();
            continue;
        }
        placeForType(card, i, pilePosition);
        // Outside the stock the top card is turned up on every layout, so a column card uncovered
        // by a move opens here. A deal closes the cards under it; otherwise they keep their face.
        if (i == count - 1) {
            card->CardStatus = CardFace::Up;
            card->IsDraggable = true;
        } else if (layout == PileLayout::Deal) {
            card->CardStatus = CardFace::Down;
            card->IsDraggable = false;
        }
        card->UpdateCardImg();
    }
    // Runs after the loop because the steps depend on the final faces, and needs at least one card
    // because it reads front().
    if (Type == DeckType::DECK_TYPE_BOTTOM && count > 0)
        hangColumn(pilePosition);
    UpdateCardsActiveStatus();
}

void KlondikeDeck::placeForType(Card* card, int index, Engine::Vector3 pilePosition) {
    switch (Type) {
    case DeckType::DECK_TYPE_ACE:
        card->SetPosition(pilePosition);
        break;
    case DeckType::DECK_TYPE_WASTE: {
        // At most the top three waste cards fan out, whatever the draw rule.
        float step = CardLogicComponent ? CardLogicComponent->GetSpaceFromDictionary(
                                              DeckSpacesTypes::DECK_SPACE_HORIONTAL_WASTE)
                                        : 0.0f;
        int count = CardsCount();
        int fromTop = count - 1 - index;
        card->IsDraggable = false;
        // With five cards the shifts are 0, 0, 0, step and 2 * step; with two they are 0 and step.
        float shift = 0;
        if (count == 2 && fromTop == 0)
            shift = step;
        else if (count >= 3 && fromTop == 0)
            shift = 2 * step;
        else if (count >= 3 && fromTop == 1)
            shift = step;
        card->SetPosition(pilePosition + Engine::Vector3{shift, 0, 0});
        if (fromTop == 0 && count >= 2)
            card->IsDraggable = true;
        break;
    }
    default:
        break;
    }
}

void KlondikeDeck::hangColumn(Engine::Vector3 pilePosition) {
    float opened = 0;
    float closed = 0;
    if (CardLogicComponent) {
        opened = CardLogicComponent->GetSpaceFromDictionary(
            DeckSpacesTypes::DECK_SPACE_VERTICAL_BOTTOM_OPENED);
        closed = CardLogicComponent->GetSpaceFromDictionary(
            DeckSpacesTypes::DECK_SPACE_VERTICAL_BOTTOM_CLOSED);
    }
    CardsArray.front()->SetPosition(pilePosition);
    for (std::size_t i = 1; i < CardsArray.size(); ++i) {
        const Card* below = CardsArray[i - 1];
        Engine::Vector3 at = below->Position();
        // The covered card sets the gap. With closed half of opened, a column dealt down, down, up
        // has its last card one opened step below the pile.
        float step = below->CardStatus == CardFace::Up ? opened : closed;
        CardsArray[i]->SetPosition({at.x, at.y - step, at.z});
    }
}

bool KlondikeDeck::AcceptCard(Card* card) {
    if (!card)
        return false;
    Card* top = GetTopCard();
    switch (Type) {
    case DeckType::DECK_TYPE_ACE: {
        // Only single cards go to a foundation.
        bool single = card->Deck() && card->Deck()->GetTopCard() == card;
        if (!single)
            return false;
        if (!top)
            return card->Number == kAce;
        return card->CardType == top->CardType && card->Number == top->Number + 1;
    }
    // Only the card itself is matched, not the run lying on it: a black 7 takes a red 6.
    case DeckType::DECK_TYPE_BOTTOM:
        if (!top)
            return card->Number == kKing;
        return card->CardColor != top->CardColor && card->Number == top->Number - 1;
    default:
        return false;
    }
}

void KlondikeDeck::UpdateDraggableStatus() {
    if (Type != DeckType::DECK_TYPE_BOTTOM || CardsArray.empty())
        return;
    CardsArray.back()->IsDraggable = true;
    // Once broken, the run stays broken: with face-up 9, 7, 6, 5 from bottom to top, the 5, 6 and
    // 7 can be dragged, the 9 and all under it cannot.
    bool running = true;
    int lastRank = CardsArray.back()->Number;
    for (int i = CardsCount() - 2; i >= 0; --i) {
        Card* card = CardsArray[static_cast<std::size_t>(i)];
        running = running && card->CardStatus == CardFace::Up && card->Number == lastRank + 1;
        card->IsDraggable = running;
        if (running)
            lastRank = card->Number;
    }
}

} // namespace Cardora::Controller
