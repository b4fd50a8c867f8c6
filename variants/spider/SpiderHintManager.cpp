/*
 * Lists the moves open to the available cards and picks the one a tap plays. For a tap, ChooseHint
 * must come before OnHintChosen: the first selects the move and sets _tapSeriesFinished, the
 * second reads that flag and updates the tap memory. The memory holds the piles the card has left,
 * so a destination enters it only when a later tap takes the card away again.
 */
#include "variants/spider/SpiderHintManager.h"

#include "core/Card.h"
#include "core/CardLogic.h"
#include "core/Deck.h"

#include <algorithm>

namespace Cardora::Controller {

using Model::Enum::DeckType;

void SpiderHintManager::GenerateHints(HintMode mode) {
    ClearHints();
    if (!_cardLogicComponent)
        return;
    for (Card* card : IsAvailableForMoveCardArray) {
        Deck* from = card->Deck();
        if (!from || from->Type == DeckType::DECK_TYPE_ACE)
            continue;
        Card* below = from->GetPreviousFromCard(card);
        for (Deck* target : _cardLogicComponent->AllDeckArray) {
            if (target->Type != DeckType::DECK_TYPE_ACE &&
                target->Type != DeckType::DECK_TYPE_BOTTOM)
                continue;
            Card* top = target->GetTopCard();
            bool automatic = true;
            bool toEmptyColumn = !top && target->Type == DeckType::DECK_TYPE_BOTTOM;
            // A seven going from a face-up eight to another eight is sideways. If the card beneath
            // the seven is face down, the move is not, since it uncovers that card.
            bool sideways =
                below && top && below->CardStatus == CardFace::Up && below->Number == top->Number;
            if (toEmptyColumn || sideways) {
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

std::vector<Deck*> SpiderHintManager::TapSeriesPiles() const {
    std::vector<Deck*> piles;
    for (const Engine::Handle<Deck>& deck : _lastHintCard.second)
        if (Deck* pile = deck.get())
            piles.push_back(pile);
    return piles;
}

bool SpiderHintManager::visited(const Deck* deck) const {
    return std::any_of(_lastHintCard.second.begin(), _lastHintCard.second.end(),
                       [deck](const Engine::Handle<Deck>& d) { return d == deck; });
}

void SpiderHintManager::clearTapMemory() {
    _lastHintCard.first.reset();
    _lastHintCard.second.clear();
}

// Say a card starts on column A and can lie on A, B and C. The first tap plays B and records A;
// the second plays C and records B. On the third, A and B have both been visited, so it plays A
// with finished set, and OnHintChosen clears the memory.
int SpiderHintManager::chooseTapTarget(const std::vector<Model::HintElement>& list, Card* card,
                                       bool& finished) {
    finished = false;
    if (_lastHintCard.first.get() != card)
        clearTapMemory();
    auto ofCard = [card](const Model::HintElement& e) { return e.HintCard == card; };
    auto next = std::find_if(list.begin(), list.end(), [&](const Model::HintElement& e) {
        return ofCard(e) && !visited(e.DestinationDeck);
    });
    if (next == list.end()) {
        // Every destination has been visited: back to the first, and the series ends.
        next = std::find_if(list.begin(), list.end(), ofCard);
        if (next == list.end())
            return -1;
        finished = true;
    }
    return static_cast<int>(next - list.begin());
}

// Choices other than a card tap keep CurrentHintIndex and leave the tap memory as it is.
int SpiderHintManager::ChooseHint(const std::vector<Model::HintElement>& list,
                                  const HintData& data) {
    if (data.Type != HintType::CardClick)
        return CurrentHintIndex;
    return chooseTapTarget(list, data.Card, _tapSeriesFinished);
}

void SpiderHintManager::OnHintChosen(const HintData& data, Deck* origin) {
    if (data.Type != HintType::CardClick || !data.Card)
        return;
    if (_tapSeriesFinished) {
        clearTapMemory();
    } else if (!_lastHintCard.first) {
        _lastHintCard.first = data.Card;
        _lastHintCard.second.assign(1, origin);
    } else if (!visited(origin)) {
        _lastHintCard.second.emplace_back(origin);
    }
}

// A six of spades covered by a nine is no longer draggable, so the answer is false. Covered by the
// five of spades it still heads a run, and the answer is true.
bool SpiderHintManager::PlaysOnLanding(const Card& card) const {
    // A deal from the stock during the flight covered the card with one that is not part of its
    // run: dropping it now would carry that card along. Otherwise the drop completes a
    // king-to-ace run, when it makes one, as a drag would.
    return card.IsDraggable;
}

} // namespace Cardora::Controller
