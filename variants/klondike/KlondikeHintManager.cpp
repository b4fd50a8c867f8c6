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
    Deck* pile = card->Deck();
    if (pile) {
        pile->UpdateCardsPosition(false);
        CurrentHintSiblingIndex = card->gameObject().siblingIndex();
        pile->SetCardsToTop(card);
    }
    float t = 0;
    while (t < 1) {
        t += Engine::Time::deltaTime() / data.HintTime;
        float k = std::clamp(t, 0.0f, 1.0f);
        card->SetPosition(hint.FromPosition + (hint.ToPosition - hint.FromPosition) * k);
        co_await Engine::WaitForEndOfFrame{};
        if (Deck* holder = card->Deck()) {
            Engine::Vector3 at = card->Position();
            holder->SetPositionFromCard(card, at.x, at.y);
        }
    }
    if (!Hints.empty() && data.Type == HintType::Hint) {
        if (Deck* holder = card->Deck())
            holder->UpdateCardsPosition(false);
        card->SetPosition(hint.FromPosition);
        card->gameObject().setSiblingIndex(CurrentHintSiblingIndex);
        CurrentHintIndex = (CurrentHintIndex + 1) % static_cast<int>(list.size());
    }
    if ((data.Type == HintType::CardClick || automatic) && _cardLogicComponent) {
        _cardLogicComponent->OnDragEnd(card);
        // As after a drag, the pile that holds the card lays itself out, so a move that did not
        // land leaves no card in mid-air.
        if (Deck* holder = card->Deck())
            holder->UpdateCardsPosition(false);
    }
    IsHintProcess = false;
}

} // namespace Cardora::Controller
