#include "variants/klondike/KlondikeHintManager.h"

#include "core/Card.h"
#include "core/CardLogic.h"
#include "core/Deck.h"
#include "variants/klondike/KlondikeCardLogic.h"

#include <algorithm>
#include <vector>

namespace Cardora::Controller {

using Model::Enum::DeckType;

namespace {

constexpr int kAce = 1;
constexpr int kKing = 13;

// Whether a foundation or a column would take `card` once it lies on top of the waste.
bool fitsOnTable(const Card& card, const CardLogic& logic) {
    for (const Deck* deck : logic.AllDeckArray) {
        const Card* top = deck->GetTopCard();
        if (deck->Type == DeckType::DECK_TYPE_ACE) {
            if (top ? card.CardType == top->CardType && card.Number == top->Number + 1
                    : card.Number == kAce)
                return true;
        } else if (deck->Type == DeckType::DECK_TYPE_BOTTOM) {
            if (top ? card.CardColor != top->CardColor && card.Number == top->Number - 1
                    : card.Number == kKing)
                return true;
        }
    }
    return false;
}

} // namespace

int KlondikeHintManager::AutoCompleteDrawLimit() const {
    if (!_cardLogicComponent)
        return 0;
    const CardLogic& logic = *_cardLogicComponent;
    if (!logic.PackDeck || !logic.WasteDeck)
        return 0;
    // A face-down tableau card is the player's to uncover: drawing then would play the game.
    for (const Deck* column : logic.BottomDeckArray)
        if (std::any_of(column->CardsArray.begin(), column->CardsArray.end(),
                        [](const Card* card) { return card->CardStatus != CardFace::Up; }))
            return 0;
    // Every card drawn once, and the turn of the waste back into the stock: a whole pass.
    const int pass = logic.PackDeck->CardsCount() + logic.WasteDeck->CardsCount() + 1;
    // Clicks the stock through that pass on copies, as the stock's click would: drawing helps
    // only when some card it brings to the top of the waste could be placed.
    const auto* klondike = dynamic_cast<const KlondikeCardLogic*>(&logic);
    const int perClick =
        klondike && klondike->CurrentRule == Model::Enum::DeckRule::THREE_RULE ? 3 : 1;
    std::vector<const Card*> stock(logic.PackDeck->CardsArray.begin(),
                                   logic.PackDeck->CardsArray.end());
    std::vector<const Card*> waste(logic.WasteDeck->CardsArray.begin(),
                                   logic.WasteDeck->CardsArray.end());
    auto topFits = [&] { return !waste.empty() && fitsOnTable(*waste.back(), logic); };
    for (int click = 0; click < pass; ++click) {
        if (stock.empty()) {
            // The waste's top card goes to the bottom of the stock.
            stock.assign(waste.rbegin(), waste.rend());
            waste.clear();
            continue;
        }
        for (int k = 0; k < perClick && !stock.empty(); ++k) {
            waste.push_back(stock.back());
            stock.pop_back();
        }
        if (topFits())
            return pass;
    }
    return 0;
}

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
