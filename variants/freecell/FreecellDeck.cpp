/*
 * Lays out one Freecell pile, decides which cards it takes and which of its own cards may be
 * picked up. The pile's Type selects the branch in each method, so columns, cells and foundations
 * share one class. A column is laid out in order: draw order and faces, then the draggable run and
 * its tint, then the hanging positions. AcceptCard judges only the offered card and the pile's
 * top; callers limit how many cards travel together.
 */
#include "variants/freecell/FreecellDeck.h"

#include "core/Card.h"
#include "core/CardLogic.h"
#include "platform/GameObject.h"

namespace Cardora::Controller {

using Model::Enum::DeckType;

namespace {
constexpr int kAce = 1;
} // namespace

void FreecellDeck::UpdateCardsPosition(PileLayout /*layout*/) {
    Engine::Vector3 pilePosition = Position();
    // Going from the bottom card up and sending each one last among its siblings leaves the top
    // card drawn over the others.
    for (Card* card : CardsArray) {
        card->gameObject().setAsLastSibling();
        if (Type != DeckType::DECK_TYPE_BOTTOM)
            card->SetPosition(pilePosition);
        card->UpdateCardImg();
    }
    // An empty column must stay out of this branch, because hangColumn reads the front card
    // without checking.
    if (Type == DeckType::DECK_TYPE_BOTTOM && HasCards()) {
        UpdateDraggableStatus();
        hangColumn();
    }
    UpdateCardsActiveStatus();
}

void FreecellDeck::hangColumn() {
    float opened = 0;
    float closed = 0;
    if (CardLogicComponent) {
        opened = CardLogicComponent->GetSpaceFromDictionary(
            DeckSpacesTypes::DECK_SPACE_VERTICAL_BOTTOM_OPENED);
        closed = CardLogicComponent->GetSpaceFromDictionary(
            DeckSpacesTypes::DECK_SPACE_VERTICAL_BOTTOM_CLOSED);
    }
    CardsArray.front()->SetPosition(Position());
    // The step depends on the face of the card beneath, not of the card being placed. With an
    // opened space of 30, three face-up cards sit at y, y - 30 and y - 60.
    for (std::size_t i = 1; i < CardsArray.size(); ++i) {
        const Card* below = CardsArray[i - 1];
        Engine::Vector3 at = below->Position();
        float step = below->CardStatus == CardFace::Up ? opened : closed;
        CardsArray[i]->SetPosition({at.x, at.y - step, at.z});
    }
}

bool FreecellDeck::AcceptCard(Card* card) {
    if (!card)
        return false;
    Card* top = GetTopCard();
    switch (Type) {
    // Emptiness is the whole test for a cell; that the card comes alone is for the caller to
    // check, as GenerateHints does.
    case DeckType::DECK_TYPE_FREECELL:
        return !top;
    case DeckType::DECK_TYPE_ACE: {
        bool single = card->Deck() && card->Deck()->GetTopCard() == card;
        if (!single)
            return false;
        if (!top)
            return card->Number == kAce;
        return card->CardType == top->CardType && card->Number == top->Number + 1;
    }
    case DeckType::DECK_TYPE_BOTTOM:
        if (!top)
            return true;
        return card->CardColor != top->CardColor && card->Number == top->Number - 1;
    default:
        return false;
    }
}

void FreecellDeck::UpdateDraggableStatus() {
    switch (Type) {
    case DeckType::DECK_TYPE_BOTTOM: {
        if (CardsArray.empty())
            return;
        const Card* last = CardsArray.back();
        CardsArray.back()->IsDraggable = true;
        // Once a card breaks the order, running stays false and locks everything deeper. From the
        // top, red 5, black 6, black 7, red 8: the 5 and 6 can be dragged, the 7 and 8 cannot.
        bool running = true;
        for (int i = CardsCount() - 2; i >= 0; --i) {
            Card* card = CardsArray[static_cast<std::size_t>(i)];
            running = running && card->CardStatus == CardFace::Up &&
                      card->Number == last->Number + 1 && card->CardColor != last->CardColor;
            card->IsDraggable = running;
            if (running)
                last = card;
        }
        UpdateBackgroundColor();
        return;
    }
    case DeckType::DECK_TYPE_FREECELL:
        for (Card* card : CardsArray)
            card->IsDraggable = true;
        return;
    case DeckType::DECK_TYPE_ACE:
        // Cards never leave a foundation.
        for (Card* card : CardsArray)
            card->IsDraggable = false;
        return;
    default:
        return;
    }
}

void FreecellDeck::UpdateBackgroundColor() {
    if (CardsArray.empty() || !CardLogicComponent)
        return;
    const CardLogic& logic = *CardLogicComponent;
    switch (Type) {
    case DeckType::DECK_TYPE_FREECELL:
    case DeckType::DECK_TYPE_ACE:
        for (Card* card : CardsArray)
            card->SetBackgroundColor(logic.DraggableColor);
        return;
    case DeckType::DECK_TYPE_BOTTOM:
        for (Card* card : CardsArray) {
            bool dimmed = !card->IsDraggable && logic.HighlightDraggable;
            card->SetBackgroundColor(dimmed ? logic.NondraggableColor : logic.DraggableColor);
        }
        return;
    default:
        return;
    }
}

} // namespace Cardora::Controller
