#include "variants/klondike/KlondikeHintManager.h"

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

void KlondikeHintManager::GenerateHints(bool isAutoComplete) {
    CurrentHintIndex = 0;
    Hints.clear();
    AutoCompleteHints.clear();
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
            bool sideways = below && top && below->Number == top->Number && below->CardStatus == 1;
            if ((headsOwnPileToEmptyColumn || sideways) && !fromWaste) {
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

Engine::Routine KlondikeHintManager::HintTranslate(HintData data) {
    IsHintProcess = true;
    const bool automatic = data.Type == HintType::AutoComplete;
    std::vector<Model::HintElement>& list = automatic ? AutoCompleteHints : Hints;
    if (automatic)
        CurrentHintIndex = 0;
    if (data.Card) {
        auto found = std::find_if(list.begin(), list.end(), [&](const Model::HintElement& e) {
            return e.HintCard == data.Card;
        });
        if (found == list.end()) {
            if (_cardLogicComponent)
                _cardLogicComponent->PlaySound(AudioController::AudioType::Error);
            Engine::Log::warning(
                "After double tap! This Card: " + std::to_string(data.Card->CardNumber) +
                " is not available for complete to ace pack.");
            IsHintProcess = false;
            CurrentHintIndex = 0;
            co_return;
        }
        CurrentHintIndex = static_cast<int>(found - list.begin());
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
    } else if (_cardLogicComponent) {
        _cardLogicComponent->OnDragEnd(card);
        // As after a drag, the pile that holds the card lays itself out, so a move that did not
        // land leaves no card in mid-air.
        if (Deck* landed = card->Deck())
            landed->UpdateCardsPosition(false);
    }
    IsHintProcess = false;
}

} // namespace Cardora::Controller
