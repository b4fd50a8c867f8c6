#pragma once

// A pile of cards: an ordered list from the bottom card (index 0) to the top card. A pile
// owns the order of its cards, not the cards; a card is in at most one pile, and its Deck()
// names that pile while it is there. Each game derives its own pile with the layout, the
// acceptance rules and the draggable status of its cards.

#include "core/CardFace.h"
#include "core/DeckType.h"
#include "platform/Component.h"
#include "platform/Image.h"
#include "platform/Input.h"
#include "platform/Math.h"

#include <span>
#include <string>
#include <vector>

namespace Cardora::Controller {

class Card;
class CardLogic;

// Whether cards pushed onto a pile may be dragged.
enum class Draggable { No, Yes };

// The first layout of a deal turns every card below the top one face down; any later layout
// keeps their faces.
enum class PileLayout { Deal, Update };

class Deck : public Engine::Component, public Engine::PointerClickHandler {
public:
    // Set by the table scene.
    CardLogic* CardLogicComponent = nullptr;
    // Index of the pile in the controller's AllDeckArray; undo records name piles by it.
    int DeckNum = 0;
    Model::Enum::DeckType Type = Model::Enum::DeckType::DECK_TYPE_EMPTY;
    std::vector<Card*> CardsArray;
    // The empty-slot picture of the pile; set by the table scene.
    Engine::Image* _backgroundImage = nullptr;

    bool HasCards() const { return !CardsArray.empty(); }
    int CardsCount() const { return static_cast<int>(CardsArray.size()); }

    // Shows "Sprites/Decks/" + name as the empty-slot picture.
    void SetBackgroundImg(const std::string& str);
    // The card goes on top, face up and draggable; its picture follows at the next layout.
    void PushCard(Card* card);
    void PushCardArray(std::span<Card* const> cards, Draggable draggable, CardFace face);
    // The top card, taken off; null on an empty pile.
    Card* Pop();
    void Clear();
    void RemoveFromArray(std::span<Card* const> cards);
    // Takes off `card` and every card above it, returned bottom first; empty when the card is
    // not in the pile.
    std::vector<Card*> PopFromCard(Card* card);
    // The length of the run from `card` to the top; 0 when the card is not in the pile.
    int CardsAmountFromCard(Card* card) const;
    // Places `card` and the cards above it in a downward fan from (x, y).
    void SetPositionFromCard(Card* card, float x, float y);
    // Brings `card` and the cards above it to the front of the drawing order.
    void SetCardsToTop(Card* card);
    Card* GetTopCard() const;
    Card* GetPreviousFromCard(Card* fromCard) const;
    // Whether a dragged card (of another pile) lies over this pile as a drop target.
    bool OverlapWithCard(Card* card) const;
    // Whether the world point lies in the pile's area: one card wide, from the top of its slot
    // down to the bottom edge of its top card on a column (columns fan downward), or the slot
    // alone on other piles.
    bool AreaHolds(Engine::Vector2 world) const;
    // Turns every card face down and empties the list (the cards keep their Deck() until they
    // are pushed elsewhere).
    void RestoreInitialState();

    Engine::Vector3 Position() const;
    // Where a card dropped on this pile lies: its top card's position, or its own when empty.
    Engine::Vector3 DropPoint() const;
    int IndexOf(const Card* card) const;

    virtual void UpdateCardsPosition(PileLayout layout) = 0;
    // Shows only the topmost cards of foundations (4), waste (4) and stock (2).
    virtual void UpdateCardsActiveStatus();
    virtual bool AcceptCard(Card* card) = 0;
    virtual void UpdateDraggableStatus() = 0;
    virtual void UpdateBackgroundColor() = 0;

    // A click on the stock's slot deals from it; other piles ignore clicks.
    void onPointerClick(Engine::PointerEventData& event) override;
};

} // namespace Cardora::Controller
