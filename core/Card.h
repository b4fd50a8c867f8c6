#pragma once

// One card widget of the table. A card carries its identity in the deal (CardNumber, suit,
// rank, colour), whether it lies face up and may be dragged, and the pile that holds it.
// Cards are never created during play: the rules controller renumbers the fixed set of card
// widgets at every deal and moves them between piles.
//
// The gesture: dragging a draggable card takes every card above it in its pile along (with a
// trail of stars); at the end of the drag the rules controller decides where the run goes and
// the pile that holds the card afterwards lays itself out. A tap asks the game to move the card
// to its best place; a tap on the stock deals from it. Cards ignore both while auto-complete
// plays.

#include "core/CardFace.h"
#include "core/Suit.h"
#include "platform/Component.h"
#include "platform/Coroutine.h"
#include "platform/Image.h"
#include "platform/Input.h"
#include "platform/Math.h"

#include <string>

namespace Cardora::Controller {

class CardLogic;
class Deck;

class Card : public Engine::Component,
             public Engine::PointerClickHandler,
             public Engine::BeginDragHandler,
             public Engine::DragHandler,
             public Engine::EndDragHandler {
public:
    Suit CardType = Suit::Spade;
    // The card's number within the deal.
    int CardNumber = 0;
    // Rank 1 (ace) .. 13 (king).
    int Number = 0;
    CardFace CardStatus = CardFace::Down;
    SuitColor CardColor = SuitColor::Black;
    bool IsDraggable = false;
    // Saved drawing order: the card's index among the children of its parent widget.
    int IndexZ = 0;

    // Set by the table scene (and again when the controller initialises its cards).
    CardLogic* CardLogicComponent = nullptr;
    Engine::Image* BackgroundImage = nullptr;
    Engine::RectTransform* CardRect = nullptr;

    // The pile that holds the card, or null.
    Controller::Deck* Deck() const { return _deck; }
    void SetDeck(Controller::Deck* deck) { _deck = deck; }

    // Numbers the card (suit, rank, colour, initial face status) and shows its picture.
    virtual void InitWithNumber(int cardNum) = 0;
    // What a tap on a card of the table does.
    virtual void OnTapToPlace() = 0;

    // Shows the sprite at `path` unless it is the one shown already.
    void SetBackgroundImg(const std::string& path);
    // The image path for the current face status and appearance choices.
    std::string GetTexture() const;
    // The suit's name in face image paths; empty for a code outside the four suits.
    std::string GetTypeName() const;
    // Turns the card face down and shows its back.
    void RestoreBackView();
    void UpdateCardImg();
    void SetPosition(Engine::Vector3 position);
    Engine::Vector3 Position() const;
    void SetBackgroundColor(Engine::Color color);

    // The path of the picture the card shows now; empty before the first one.
    const std::string& CachedSpritePath() const { return _cachedSpritePath; }
    bool IsDragging() const { return _isDragging; }
    // The pointer's last world point in the running drag; HasDragPointer is false before the
    // drag's first move and after its end.
    Engine::Vector2 DragPointerWorld() const { return _dragPointerWorld; }
    bool HasDragPointer() const { return _hasDragPointer; }

    void onBeginDrag(Engine::PointerEventData& event) override;
    void onDrag(Engine::PointerEventData& event) override;
    void onEndDrag(Engine::PointerEventData& event) override;
    void onPointerClick(Engine::PointerEventData& event) override;

protected:
    void start() override;

    // The standard numbering of a pack with the given initial face status; then the picture.
    void ApplyStandardNumbering(int cardNum, CardFace face);

private:
    bool ignoresGestures() const;
    Engine::Routine playStarsAfterDelay();

    Engine::Vector3 _lastMousePosition{0, 0, 0};
    Engine::Vector3 _newPosition{0, 0, 0};
    bool _isDragging = false;
    Engine::Vector2 _dragPointerWorld{0, 0};
    bool _hasDragPointer = false;
    Controller::Deck* _deck = nullptr;
    std::string _cachedSpritePath;
    Engine::CoroutineHandle _starsRoutine;
};

} // namespace Cardora::Controller
