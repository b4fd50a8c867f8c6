#include "variants/spider/SpiderHintManager.h"

#include "core/Card.h"
#include "core/CardLogic.h"
#include "core/Deck.h"
#include "platform/GameObject.h"
#include "platform/Log.h"
#include "platform/Time.h"

#include <algorithm>

namespace Cardora::Controller {

using Model::Enum::DeckType;

namespace {
constexpr float kShortestFlight = 1e-3f; // seconds
} // namespace

void SpiderHintManager::GenerateHints(bool isAutoComplete) {
    CurrentHintIndex = 0;
    Hints.clear();
    AutoCompleteHints.clear();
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
            bool sideways = below && top && below->CardStatus == 1 && below->Number == top->Number;
            if (toEmptyColumn || sideways) {
                if (isAutoComplete)
                    continue;
                automatic = false;
            }
            if (!target->AcceptCard(card))
                continue;
            Engine::Vector3 to = top ? top->Position() - GetHintSpace(top) : target->Position();
            Model::HintElement element(card, card->Position(), to, target);
            if (automatic)
                AutoCompleteHints.push_back(element);
            Hints.push_back(element);
        }
    }
    ActivateHintButton(!Hints.empty());
    ActivateAutoCompleteHintButton(IsHasAutoCompleteHint());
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

Engine::Routine SpiderHintManager::HintTranslate(HintData data) {
    IsHintProcess = true;
    const bool automatic = data.Type == HintType::AutoComplete;
    std::vector<Model::HintElement>& list = automatic ? AutoCompleteHints : Hints;
    if (automatic)
        CurrentHintIndex = 0;
    const bool tap = data.Type == HintType::CardClick && data.Card;
    bool seriesFinished = false;
    if (tap)
        CurrentHintIndex = chooseTapTarget(list, data.Card, seriesFinished);
    if (data.Card && CurrentHintIndex < 0) {
        if (_cardLogicComponent)
            _cardLogicComponent->PlaySound(AudioController::AudioType::Error);
        Engine::Log::warning(
            "After double tap! This Card: " + std::to_string(data.Card->CardNumber) +
            " is not available for complete to ace pack.");
        IsHintProcess = false;
        CurrentHintIndex = 0;
        co_return;
    }
    if (CurrentHintIndex < 0 || CurrentHintIndex >= static_cast<int>(list.size())) {
        IsHintProcess = false;
        CurrentHintIndex = 0;
        co_return;
    }
    // A copy: the move at the end regenerates the lists.
    const Model::HintElement hint = list[static_cast<std::size_t>(CurrentHintIndex)];
    Card* card = hint.HintCard;
    Deck* origin = card->Deck();
    if (tap) {
        if (seriesFinished) {
            clearTapMemory();
        } else if (!_lastHintCard.first) {
            _lastHintCard.first = data.Card;
            _lastHintCard.second.assign(1, origin);
        } else if (!visited(origin)) {
            _lastHintCard.second.emplace_back(origin);
        }
    }
    if (origin) {
        origin->UpdateCardsPosition(false);
        CurrentHintSiblingIndex = card->gameObject().siblingIndex();
        origin->SetCardsToTop(card);
    }
    _flyingCard = card;
    // A zero or negative duration (a scene setting) lands the card in one frame.
    const float duration = data.HintTime > 0 ? data.HintTime : kShortestFlight;
    float t = 0;
    while (t < 1) {
        t += Engine::Time::deltaTime() / duration;
        float k = std::clamp(t, 0.0f, 1.0f);
        card->SetPosition(hint.FromPosition + (hint.ToPosition - hint.FromPosition) * k);
        co_await Engine::WaitForEndOfFrame{};
        if (Deck* holder = card->Deck()) {
            Engine::Vector3 at = card->Position();
            holder->SetPositionFromCard(card, at.x, at.y);
        }
    }
    _flyingCard.reset();
    Deck* holder = card->Deck();
    if (holder != origin) {
        // The player moved the card during its flight: that move stands, and the card only
        // needs its place on its new pile.
        if (holder)
            holder->UpdateCardsPosition(false);
    } else if (data.Type == HintType::Hint) {
        // Back home even when a move made meanwhile left no hint to cycle through; a card
        // must not stay in mid-air.
        if (holder)
            holder->UpdateCardsPosition(false);
        card->SetPosition(hint.FromPosition);
        card->gameObject().setSiblingIndex(CurrentHintSiblingIndex);
        if (!list.empty())
            CurrentHintIndex = (CurrentHintIndex + 1) % static_cast<int>(list.size());
    } else if (!card->IsDraggable) {
        // A deal from the stock during the flight covered the card with one that is not part
        // of its run: dropping it now would carry that card along.
        if (holder)
            holder->UpdateCardsPosition(false);
    } else if (_cardLogicComponent) {
        // The drop completes a king-to-ace run, when it makes one, as a drag would.
        _cardLogicComponent->OnDragEnd(card);
        // As after a drag, the pile that holds the card lays itself out, so a move that did not
        // land leaves no card in mid-air.
        if (Deck* landed = card->Deck())
            landed->UpdateCardsPosition(false);
    }
    IsHintProcess = false;
}

} // namespace Cardora::Controller
