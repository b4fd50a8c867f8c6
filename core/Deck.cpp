/*
 * Keeps the ordered card list of a pile and answers the geometric questions of dragging and
 * clicking. Pushing and taking off change the list and the card's link to its pile together, while
 * positions, drawing order and visibility are separate steps that the caller runs afterwards.
 * Operations that start from a given card find it through IndexOf and do nothing, or return an
 * empty result, when the pile does not hold it.
 */
#include "core/Deck.h"

#include "core/Card.h"
#include "core/CardLogic.h"
#include "core/Config.h"
#include "platform/GameObject.h"

#include <algorithm>
#include <cmath>

namespace Cardora::Controller {

using Model::Config::Public;
using Model::Enum::DeckType;

namespace {

// How far (in world units) a dropped card may sit beside a pile horizontally, less than a
// whole card width, so that a drop lands on one column and not on its neighbour.
constexpr float kHorizontalDropMargin = 70.0f;

} // namespace

void Deck::SetBackgroundImg(const std::string& str) {
    if (!_backgroundImage || !CardLogicComponent)
        return;
    _backgroundImage->setSprite(
        CardLogicComponent->LoadSprite(Public::PATH_TO_DECKS_IN_RESOURCES + str));
}

// Take the card off its old pile before pushing it here. Pop, Clear and RemoveFromArray set the
// card's pile to null, so a removal after the push would wipe out the new link.
void Deck::PushCard(Card* card) {
    if (!card)
        return;
    card->SetDeck(this);
    card->IsDraggable = true;
    card->CardStatus = CardFace::Up;
    CardsArray.push_back(card);
}

void Deck::PushCardArray(std::span<Card* const> cards, Draggable draggable, CardFace face) {
    for (Card* card : cards) {
        if (!card)
            continue;
        card->SetDeck(this);
        card->IsDraggable = draggable == Draggable::Yes;
        card->CardStatus = face;
        CardsArray.push_back(card);
    }
}

Card* Deck::Pop() {
    if (CardsArray.empty())
        return nullptr;
    Card* card = CardsArray.back();
    CardsArray.pop_back();
    card->SetDeck(nullptr);
    return card;
}

void Deck::Clear() {
    for (Card* card : CardsArray)
        card->SetDeck(nullptr);
    CardsArray.clear();
}

// The span must not view this pile's own CardsArray: erase shifts the elements under it, and the
// loop would pass over cards. Cards not in the pile are skipped.
void Deck::RemoveFromArray(std::span<Card* const> cards) {
    for (Card* card : cards) {
        auto it = std::find(CardsArray.begin(), CardsArray.end(), card);
        if (it == CardsArray.end())
            continue;
        (*it)->SetDeck(nullptr);
        CardsArray.erase(it);
    }
}

std::vector<Card*> Deck::PopFromCard(Card* card) {
    int index = IndexOf(card);
    if (index < 0)
        return {};
    std::vector<Card*> run;
    // Popping yields the top card first, hence the reversal below. For A B C D and card B, index
    // is 1, the pops give D C B, and the result is B C D.
    while (static_cast<int>(CardsArray.size()) > index)
        run.push_back(Pop());
    std::reverse(run.begin(), run.end());
    return run;
}

int Deck::CardsAmountFromCard(Card* card) const {
    int index = IndexOf(card);
    return index < 0 ? 0 : CardsCount() - index;
}

void Deck::SetPositionFromCard(Card* card, float x, float y) {
    int index = IndexOf(card);
    if (index < 0 || !CardLogicComponent)
        return;
    float step = CardLogicComponent->GetSpaceFromDictionary(
        DeckSpacesTypes::DECK_SPACE_VERTICAL_BOTTOM_OPENED);
    // The face-up step is used for the whole run, whatever the faces: from y = 400 with a step of
    // 30 the cards lie at 400, 370 and 340.
    for (int i = index, j = 0; i < CardsCount(); ++i, ++j)
        CardsArray[static_cast<std::size_t>(i)]->SetPosition(
            {x, y - step * static_cast<float>(j), 0});
}

void Deck::SetCardsToTop(Card* card) {
    int index = IndexOf(card);
    if (index < 0)
        return;
    // Runs from the lower card to the top one, so the top card becomes the last sibling and is
    // drawn over the rest.
    for (std::size_t i = static_cast<std::size_t>(index); i < CardsArray.size(); ++i)
        CardsArray[i]->gameObject().setAsLastSibling();
}

Card* Deck::GetTopCard() const {
    return CardsArray.empty() ? nullptr : CardsArray.back();
}

Card* Deck::GetPreviousFromCard(Card* fromCard) const {
    int index = IndexOf(fromCard);
    return index > 0 ? CardsArray[static_cast<std::size_t>(index - 1)] : nullptr;
}

bool Deck::OverlapWithCard(Card* card) const {
    if (!card || card->Deck() == this || !CardLogicComponent)
        return false;
    float w = CardLogicComponent->DeckWidth();
    float h = CardLogicComponent->DeckHeight();
    Engine::Vector3 pile = Position();
    Card* top = GetTopCard();
    float dx = pile.x;
    float ty = top ? top->Position().y : pile.y;
    Engine::Vector3 c = card->Position();
    // The card may be off to either side by at most its width less the margin: with a width of 100
    // that is 30 units. Vertically the top card counts, not the slot, and one card height of
    // distance is allowed.
    bool horizontal = (dx <= c.x && dx + w >= c.x + kHorizontalDropMargin) ||
                      (dx >= c.x && dx <= c.x + w - kHorizontalDropMargin);
    bool vertical = (ty >= c.y && ty <= c.y + h) || (ty <= c.y && ty + h >= c.y);
    return horizontal && vertical;
}

bool Deck::AreaHolds(Engine::Vector2 world) const {
    if (!CardLogicComponent)
        return false;
    const Engine::Vector3 slotBottomLeft = transform().worldCorners()[0];
    const float left = slotBottomLeft.x;
    const float top = slotBottomLeft.y + CardLogicComponent->DeckHeight();
    float bottom = slotBottomLeft.y;
    // A column's area grows downward with its fan. With the slot from 500 to 650 and the top
    // card's lower edge at 200, it spans 200 to 650; min keeps it from ever being smaller than the
    // slot.
    if (Type == DeckType::DECK_TYPE_BOTTOM)
        if (Card* card = GetTopCard())
            bottom = std::min(bottom, card->transform().worldCorners()[0].y);
    return world.x >= left && world.x <= left + CardLogicComponent->DeckWidth() &&
           world.y >= bottom && world.y <= top;
}

void Deck::RestoreInitialState() {
    for (Card* card : CardsArray)
        card->RestoreBackView();
    CardsArray.clear();
}

Engine::Vector3 Deck::Position() const {
    return transform().position();
}

Engine::Vector3 Deck::DropPoint() const {
    Card* top = GetTopCard();
    return top ? top->Position() : Position();
}

int Deck::IndexOf(const Card* card) const {
    auto it = std::find(CardsArray.begin(), CardsArray.end(), card);
    return it == CardsArray.end() ? -1 : static_cast<int>(it - CardsArray.begin());
}

void Deck::UpdateCardsActiveStatus() {
    int visible = 0;
    switch (Type) {
    case DeckType::DECK_TYPE_PACK:
        visible = 2;
        break;
    case DeckType::DECK_TYPE_ACE:
    case DeckType::DECK_TYPE_WASTE:
        visible = 4;
        break;
    default:
        // Cards are switched on explicitly here, since one that was hidden deep in another pile
        // would otherwise stay hidden.
        for (Card* card : CardsArray)
            card->gameObject().setActive(true);
        return;
    }
    // Counts down from the top card: in a waste of six, indices 5 to 2 are shown, and 1 and 0 are
    // hidden.
    int fromTop = 0;
    for (auto it = CardsArray.rbegin(); it != CardsArray.rend(); ++it, ++fromTop)
        (*it)->gameObject().setActive(fromTop < visible);
}

void Deck::onPointerClick(Engine::PointerEventData&) {
    if (Type == DeckType::DECK_TYPE_PACK && CardLogicComponent)
        CardLogicComponent->OnClickPack();
}

} // namespace Cardora::Controller
