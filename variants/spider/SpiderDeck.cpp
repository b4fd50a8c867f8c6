/*
 * Lays out a Spider pile, decides which cards it takes and which can be dragged, and finds a
 * completed run at the top of a column. CardsArray runs from the bottom card at the front to the
 * top card at the back. The card faces come first, the draggable flags of a column are worked out
 * from them, and both the tint and GetCompletedDeck read those flags. UpdateCardsPosition renews
 * faces, flags and tint in that order for a column.
 */
#include "variants/spider/SpiderDeck.h"

#include "core/Card.h"
#include "core/CardLogic.h"
#include "platform/GameObject.h"

namespace Cardora::Controller {

using Model::Enum::DeckType;

namespace {

// Cards per deal from the stock: one for each column.
constexpr int kStockGroup = 10;
// Foundations show only their topmost cards.
constexpr int kVisibleFoundationCards = 4;

float spacing(const CardLogic* logic, DeckSpacesTypes type) {
    return logic ? logic->GetSpaceFromDictionary(type) : 0.0f;
}

} // namespace

// Outside the stock, the top card is turned up under every layout, which is how a card uncovered
// by a move is revealed. Covered cards are turned down only by the Deal layout; otherwise they
// keep their faces.
void SpiderDeck::UpdateCardsPosition(PileLayout layout) {
    if (CardsArray.empty())
        return;
    const Engine::Vector3 pilePosition = Position();
    const float groupStep = spacing(CardLogicComponent, DeckSpacesTypes::DECK_PACK_HORIZONTAL);
    const int count = CardsCount();
    for (int i = 0; i < count; ++i) {
        Card* card = CardsArray[static_cast<std::size_t>(i)];
        card->gameObject().setAsLastSibling();
        if (Type == DeckType::DECK_TYPE_PACK) {
            // The group dealt next lies leftmost.
            float shift = groupStep * static_cast<float>(i / kStockGroup);
            card->SetPosition(pilePosition - Engine::Vector3{shift, 0, 0});
            card->RestoreBackView();
            continue;
        }
        if (Type == DeckType::DECK_TYPE_ACE)
            card->SetPosition(pilePosition);
        if (i == count - 1)
            card->CardStatus = CardFace::Up;
        else if (layout == PileLayout::Deal)
            card->CardStatus = CardFace::Down;
        card->UpdateCardImg();
    }
    if (Type == DeckType::DECK_TYPE_BOTTOM) {
        // Both calls read CardStatus, so they wait until the loop has set it for the whole column.
        UpdateDraggableStatus();
        hangColumn();
    }
    UpdateCardsActiveStatus();
}

void SpiderDeck::hangColumn() {
    const float opened =
        spacing(CardLogicComponent, DeckSpacesTypes::DECK_SPACE_VERTICAL_BOTTOM_OPENED);
    const float closed =
        spacing(CardLogicComponent, DeckSpacesTypes::DECK_SPACE_VERTICAL_BOTTOM_CLOSED);
    CardsArray.front()->SetPosition(Position());
    // Each step depends on the face of the card beneath. With steps of 40 and 20, two face-down
    // cards followed by two face-up ones lie 0, 20, 40 and 80 below the pile position.
    for (std::size_t i = 1; i < CardsArray.size(); ++i) {
        const Card* below = CardsArray[i - 1];
        Engine::Vector3 at = below->Position();
        float step = below->CardStatus == CardFace::Up ? opened : closed;
        CardsArray[i]->SetPosition({at.x, at.y - step, at.z});
    }
}

void SpiderDeck::UpdateCardsActiveStatus() {
    switch (Type) {
    case DeckType::DECK_TYPE_ACE:
    case DeckType::DECK_TYPE_WASTE: {
        int fromTop = 0;
        for (auto it = CardsArray.rbegin(); it != CardsArray.rend(); ++it, ++fromTop)
            (*it)->gameObject().setActive(fromTop < kVisibleFoundationCards);
        break;
    }
    case DeckType::DECK_TYPE_PACK:
        showStockGroups();
        break;
    default:
        for (Card* card : CardsArray)
            card->gameObject().setActive(true);
        break;
    }
}

// One card back per group of ten: the top card of each group, plus the bottom card, which
// lies under the top card of the first group and so shows nothing of its own.
void SpiderDeck::showStockGroups() {
    int shown = 0;
    // With 50 cards, index 0 passes as 0 >= 0 and shown becomes 1. Nothing more passes until index
    // 9, where 10 / 10 = 1; then 19, 29, 39 and 49 follow, so six cards are active.
    for (int i = 0; i < CardsCount(); ++i) {
        bool visible = (i + 1) / kStockGroup >= shown;
        CardsArray[static_cast<std::size_t>(i)]->gameObject().setActive(visible);
        if (visible)
            ++shown;
    }
}

// Foundations refuse every card here, because completed runs reach them through TryCompleteDeck
// and not through a drop.
bool SpiderDeck::AcceptCard(Card* card) {
    if (!card || Type != DeckType::DECK_TYPE_BOTTOM)
        return false;
    const Card* top = GetTopCard();
    return !top || card->Number == top->Number - 1;
}

void SpiderDeck::UpdateDraggableStatus() {
    switch (Type) {
    case DeckType::DECK_TYPE_BOTTOM: {
        if (CardsArray.empty())
            return;
        const Card* top = CardsArray.back();
        CardsArray.back()->IsDraggable = true;
        bool running = true;
        int lastRank = top->Number;
        // Once running is false it stays false, so one break bars everything beneath it. Take,
        // from the top down, the 5 and 6 of spades, the 7 of hearts and the 8 of spades: the 5 and
        // 6 can be dragged, the 7 fails on its suit, and the 8 fails with it.
        for (int i = CardsCount() - 2; i >= 0; --i) {
            Card* card = CardsArray[static_cast<std::size_t>(i)];
            running = running && card->CardStatus == CardFace::Up &&
                      card->CardType == top->CardType && card->Number == lastRank + 1;
            card->IsDraggable = running;
            if (running)
                lastRank = card->Number;
        }
        UpdateBackgroundColor();
        break;
    }
    case DeckType::DECK_TYPE_PACK:
        for (Card* card : CardsArray)
            card->IsDraggable = false;
        UpdateBackgroundColor();
        break;
    default:
        break;
    }
}

void SpiderDeck::UpdateBackgroundColor() {
    if (CardsArray.empty() || !CardLogicComponent)
        return;
    const CardLogic& logic = *CardLogicComponent;
    switch (Type) {
    case DeckType::DECK_TYPE_ACE:
    case DeckType::DECK_TYPE_PACK:
        for (Card* card : CardsArray)
            card->SetBackgroundColor(logic.DraggableColor);
        break;
    case DeckType::DECK_TYPE_BOTTOM:
        for (Card* card : CardsArray) {
            bool tinted =
                logic.HighlightDraggable && card->CardStatus == CardFace::Up && !card->IsDraggable;
            card->SetBackgroundColor(tinted ? logic.NondraggableColor : logic.DraggableColor);
        }
        break;
    default:
        break;
    }
}

std::vector<Card*> SpiderDeck::GetCompletedDeck() const {
    if (Type != DeckType::DECK_TYPE_BOTTOM || CardsArray.empty())
        return {};
    std::vector<Card*> run{CardsArray.back()};
    for (int i = CardsCount() - 2; i >= 0; --i) {
        Card* card = CardsArray[static_cast<std::size_t>(i)];
        // IsDraggable stands in for the tests of suit and face, so UpdateDraggableStatus must have
        // run since the column last changed.
        if (!card->IsDraggable || card->Number != run.back()->Number + 1)
            break;
        run.push_back(card);
    }
    // The ace needs no test of its own. Ranks climb by one from the top card, so thirteen cards
    // fit only from ace to king; a run starting at a two ends after twelve.
    if (static_cast<int>(run.size()) != kRunLength)
        return {};
    return run;
}

} // namespace Cardora::Controller
