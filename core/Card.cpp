/*
 * Turns pointer gestures on one card into moves of its run, and keeps the card's picture in step
 * with its number, face and appearance. A drag passes through onBeginDrag, onDrag and onEndDrag,
 * which share _isDragging, the last pointer sample and the saved IndexZ; a drag refused at the
 * start stays without effect in the later steps. At the release the rules controller may put the
 * card in another pile, so _deck is read again afterwards for the layout. Picture changes build a
 * path from the current state in GetTexture and hand it to SetBackgroundImg, so the state has to
 * be set first.
 */
#include "core/Card.h"

#include "core/AutoCompleteManager.h"
#include "core/CardLogic.h"
#include "core/CardNumbering.h"
#include "core/Config.h"
#include "core/Deck.h"
#include "platform/GameObject.h"
#include "platform/Runtime.h"
#include "presentation/CardShirtManager.h"
#include "presentation/motion/CardFlights.h"

#include <vector>

namespace Cardora::Controller {

using Model::Config::Public;
using Model::Enum::DeckType;

namespace {

// A drag sample at the origin stands for "no sample yet".
bool isUnset(Engine::Vector3 v) {
    // The limit applies to the squared length, so a vector shorter than 0.00001 units counts as
    // unset.
    return v.sqrMagnitude() < 1e-10f;
}

constexpr float kStarsDelaySeconds = 0.1f;
constexpr float kStarsBelowCard = 20.0f;
constexpr float kSettleSeconds = 0.16f;

// A card of a dragged run and where it was let go.
struct DroppedCard {
    Card* card;
    Engine::Vector2 at;
};

// Lists the card and those above it in pile order, with the positions they are drawn at now. A
// card without a pile, or one its pile does not list, gives a run of just itself.
std::vector<DroppedCard> droppedRun(Card& card) {
    std::vector<DroppedCard> run;
    const Deck* deck = card.Deck();
    const int from = deck ? deck->IndexOf(&card) : -1;
    if (from < 0)
        return {{&card, Presentation::CardFlights::drawnPosition(card.gameObject())}};
    for (std::size_t i = static_cast<std::size_t>(from); i < deck->CardsArray.size(); ++i) {
        Card* above = deck->CardsArray[i];
        run.push_back({above, Presentation::CardFlights::drawnPosition(above->gameObject())});
    }
    return run;
}

// Whether the drop was taken or refused, the run flies from where it was let go to where the
// piles now lay it.
void settleDropped(const CardLogic* logic, const std::vector<DroppedCard>& run) {
    // Without a flights object the cards simply stay where the piles have laid them.
    Presentation::CardFlights* flights = logic ? logic->Flights : nullptr;
    if (!flights)
        return;
    for (const DroppedCard& dropped : run)
        flights->fly(dropped.card->gameObject(), dropped.at, kSettleSeconds);
}

} // namespace

void Card::start() {
    IndexZ = gameObject().siblingIndex();
}

// The order matters: the colour is derived from the suit, and GetTexture reads suit, rank and
// face, so the picture comes last.
void Card::ApplyStandardNumbering(int cardNum, CardFace face) {
    CardNumber = cardNum;
    CardType = CardNumbering::SuitOf(cardNum);
    CardColor = CardNumbering::ColorOfSuit(CardType);
    Number = CardNumbering::RankOf(cardNum);
    CardStatus = face;
    SetBackgroundImg(GetTexture());
}

void Card::SetBackgroundImg(const std::string& path) {
    if (path == _cachedSpritePath)
        return;
    _cachedSpritePath = path;
    if (!BackgroundImage)
        return;
    // The controller's loader caches sprites by path. A card with no controller yet loads straight
    // from the runtime's resources, and with neither the image is left as it is.
    if (CardLogicComponent) {
        BackgroundImage->setSprite(CardLogicComponent->LoadSprite(path));
    } else if (Engine::Runtime* runtime = Engine::Runtime::current()) {
        BackgroundImage->setSprite(runtime->resources().loadSprite(path));
    }
}

std::string Card::GetTexture() const {
    const CardShirtManager* appearance =
        CardLogicComponent ? CardLogicComponent->Appearance : nullptr;
    // With no controller or no appearance object, the path is built from a default CardVisualData.
    CardVisualData visual = appearance ? appearance->VisualData() : CardVisualData({}, {});
    if (CardStatus == CardFace::Down)
        return Public::PATH_TO_CARD_BACKS_IN_RESOURCES + visual.Back;
    // A face path is the fronts folder, the chosen front set, a slash, the suit name and the rank
    // without padding, so the queen of hearts ends in the heart name followed by 12.
    return Public::PATH_TO_CARD_FRONTS_IN_RESOURCES + visual.Front + "/" + GetTypeName() +
           std::to_string(Number);
}

std::string Card::GetTypeName() const {
    switch (CardType) {
    case Suit::Spade:
        return Public::SpadeTextureName;
    case Suit::Heart:
        return Public::HeartTextureName;
    case Suit::Club:
        return Public::ClubTextureName;
    case Suit::Diamond:
        return Public::DiamondTextureName;
    default:
        return {};
    }
}

void Card::RestoreBackView() {
    CardStatus = CardFace::Down;
    SetBackgroundImg(GetTexture());
}

void Card::UpdateCardImg() {
    SetBackgroundImg(GetTexture());
}

void Card::SetPosition(Engine::Vector3 position) {
    transform().setPosition(position);
}

Engine::Vector3 Card::Position() const {
    return transform().position();
}

void Card::SetBackgroundColor(Engine::Color color) {
    if (BackgroundImage)
        BackgroundImage->setColor(color);
}

// True while auto-complete runs or when the card is not draggable. Each drag step asks again,
// because either state can change between two events.
bool Card::ignoresGestures() const {
    const AutoCompleteManager* autoComplete =
        CardLogicComponent ? CardLogicComponent->AutoCompleteComponent : nullptr;
    return (autoComplete && autoComplete->IsAutoCompleteActive) || !IsDraggable;
}

void Card::onBeginDrag(Engine::PointerEventData&) {
    if (ignoresGestures())
        return;
    _isDragging = true;
    // No pointer position is known until the first onDrag, so a drag that ends without a move
    // reports none to the rules controller.
    _hasDragPointer = false;
    // Saved before the pile is asked to bring the run to the top, so that onEndDrag can put back
    // the index the card had at rest.
    IndexZ = gameObject().siblingIndex();
    if (_deck)
        _deck->SetCardsToTop(this);
    if (Engine::ParticleEffect* stars =
            CardLogicComponent ? CardLogicComponent->ParticleStars : nullptr) {
        stars->gameObject().setParent(&gameObject());
        // As first sibling the effect comes before the card's other children in drawing order.
        stars->gameObject().setAsFirstSibling();
        _starsRoutine = startCoroutine(playStarsAfterDelay());
    }
}

Engine::Routine Card::playStarsAfterDelay() {
    co_await Engine::WaitForSeconds{kStarsDelaySeconds};
    // Checked again after the wait, since the controller or its effect may have been unset in the
    // meantime.
    if (CardLogicComponent && CardLogicComponent->ParticleStars)
        CardLogicComponent->ParticleStars->play();
}

void Card::onDrag(Engine::PointerEventData& event) {
    // A drag whose beginning was refused moves nothing.
    if (!_isDragging || ignoresGestures())
        return;
    const Engine::RectTransform& plane = CardRect ? *CardRect : transform();
    Engine::Vector3 world;
    if (!Engine::screenPointToWorldPointInRectangle(plane, event.position, event.camera, world))
        return;
    // The sample is recorded even when the card does not move yet, so HasDragPointer turns true
    // with the first usable event.
    _newPosition = world;
    _dragPointerWorld = world.xy();
    _hasDragPointer = true;
    if (!isUnset(_lastMousePosition)) {
        // The card moves by the pointer's step rather than jumping to the pointer, which keeps the
        // grip offset. With the last sample at (100, 50), the new one at (130, 40) and the card at
        // (90, 60), it goes to (120, 50) and the stars to (120, 30). The first sample of a drag
        // has no predecessor and only sets the starting point.
        Engine::Vector3 moved = Position() + (_newPosition - _lastMousePosition);
        SetPosition(moved);
        if (Engine::ParticleEffect* stars =
                CardLogicComponent ? CardLogicComponent->ParticleStars : nullptr)
            stars->transform().setPosition({moved.x, moved.y - kStarsBelowCard, moved.z});
        if (_deck)
            _deck->SetPositionFromCard(this, moved.x, moved.y);
    }
    _lastMousePosition = _newPosition;
}

void Card::onEndDrag(Engine::PointerEventData&) {
    if (!_isDragging || ignoresGestures())
        return;
    gameObject().setSiblingIndex(IndexZ);
    // Cleared so that the next drag starts with a fresh sample; otherwise its first step would
    // span the distance from this release point.
    _lastMousePosition = {0, 0, 0};
    // The delayed start is cancelled before the effect is stopped, or a drag shorter than the
    // delay could still start the stars after the release.
    if (_starsRoutine)
        stopCoroutine(_starsRoutine);
    if (CardLogicComponent && CardLogicComponent->ParticleStars)
        CardLogicComponent->ParticleStars->stop();
    // The positions must be read before OnDragEnd and the layout below, because both can move the
    // cards and the place of release would be lost.
    const std::vector<DroppedCard> dropped = droppedRun(*this);
    if (CardLogicComponent)
        CardLogicComponent->OnDragEnd(this);
    // _deck is now the target pile if the drop was taken and the old pile if not, so a refused run
    // is laid back home by this same call.
    if (_deck)
        _deck->UpdateCardsPosition(PileLayout::Update);
    settleDropped(CardLogicComponent, dropped);
    // The drag state is cleared last because OnDragEnd reads DragPointerWorld and HasDragPointer
    // to find the pile under the pointer.
    _isDragging = false;
    _hasDragPointer = false;
}

void Card::onPointerClick(Engine::PointerEventData& event) {
    // The release that ends a drag is also a click on the card; it must not move it again.
    if (_isDragging || !_deck)
        return;
    const AutoCompleteManager* autoComplete =
        CardLogicComponent ? CardLogicComponent->AutoCompleteComponent : nullptr;
    if (autoComplete && autoComplete->IsAutoCompleteActive)
        return;
    // A tap does not ask for IsDraggable, so cards that cannot be dragged, such as those in the
    // stock, still respond. A stock card passes the event on to its pile instead of trying to
    // place itself.
    switch (_deck->Type) {
    case DeckType::DECK_TYPE_BOTTOM:
    case DeckType::DECK_TYPE_ACE:
    case DeckType::DECK_TYPE_WASTE:
    case DeckType::DECK_TYPE_FREECELL:
        OnTapToPlace();
        break;
    case DeckType::DECK_TYPE_PACK:
        _deck->onPointerClick(event);
        break;
    case DeckType::DECK_TYPE_EMPTY:
        break;
    }
}

} // namespace Cardora::Controller
