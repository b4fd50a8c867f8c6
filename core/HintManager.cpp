#include "core/HintManager.h"

#include "ads/AdRequests.h"
#include "core/AutoCompleteManager.h"
#include "core/Card.h"
#include "core/CardLogic.h"
#include "core/Deck.h"
#include "platform/Application.h"
#include "platform/GameObject.h"
#include "platform/Log.h"
#include "platform/PreferencesStore.h"
#include "presentation/AudioController.h"

namespace Cardora::Controller {

using Model::Enum::DeckType;

namespace {
// Every this many hint-button presses (counted from 0) ask for an interstitial.
constexpr int kPressesPerInterstitial = 4;
} // namespace

std::vector<Card*> HintManager::draggableCards(bool takeFoundationTops) const {
    std::vector<Card*> cards;
    if (!_cardLogicComponent)
        return cards;
    for (Card* card : _cardLogicComponent->CardsArray) {
        if (!card || !card->IsDraggable)
            continue;
        Deck* deck = card->Deck();
        if (deck && deck->Type == DeckType::DECK_TYPE_ACE &&
            (!takeFoundationTops || deck->GetTopCard() != card))
            continue;
        cards.push_back(card);
    }
    return cards;
}

void HintManager::UpdateAvailableForDragCards(bool isAutoComplete) {
    IsAvailableForMoveCardArray = draggableCards(!isAutoComplete);
    GenerateHints(false);
}

void HintManager::UpdateAvailableForAutoCompleteCards() {
    IsAvailableForMoveCardArray = draggableCards(false);
    GenerateHints(true);
}

Engine::Vector3 HintManager::GetHintSpace(Card* targetCard) const {
    if (targetCard && targetCard->Deck() &&
        targetCard->Deck()->Type == DeckType::DECK_TYPE_BOTTOM && _cardLogicComponent)
        return {0,
                _cardLogicComponent->GetSpaceFromDictionary(
                    DeckSpacesTypes::DECK_SPACE_VERTICAL_BOTTOM_OPENED),
                0};
    return {0, 0, 0};
}

void HintManager::HintButtonAction() {
    Hint(HintData(HintTranslateTime, HintType::Hint, nullptr, true));
}

void HintManager::HintAndSetByClick(Card* card) {
    Hint(HintData(TapToPlaceTranslateTime, HintType::CardClick, card, false));
}

void HintManager::HintAndSet(float time) {
    Hint(HintData(time, HintType::AutoComplete, nullptr, false));
}

void HintManager::Hint(HintData data) {
    if (Hints.empty() || IsHintProcess || !gameObject().activeInHierarchy())
        return;
    if (data.HintButtonPressed) {
        Engine::PreferencesStore& store = Engine::prefs();
        if (!store.hasKey(kHintCounterKey)) {
            store.setInt(kHintCounterKey, 0);
        } else {
            int presses = store.getInt(kHintCounterKey) + 1;
            store.setInt(kHintCounterKey, presses);
            if (presses >= kPressesPerInterstitial) {
                Engine::Log::info("****************************************Intersitial hint");
                Oskel::AdRequests::ShowInterstitial(presses, nullptr, Oskel::InterstitialKind::Any);
                store.setInt(kHintCounterKey, 0);
            }
        }
        if (AudioController::Instance)
            AudioController::Instance->Play(AudioController::AudioType::Hint);
    }
    if (HintCoroutine.id() != 0) {
        IsHintProcess = false;
        stopCoroutine(HintCoroutine);
    }
    HintCoroutine = startCoroutine(HintTranslate(data));
}

Card* HintManager::GetCurrentHintCard(bool isAutoComplete) const {
    const std::vector<Model::HintElement>& list = isAutoComplete ? AutoCompleteHints : Hints;
    return list.empty() ? nullptr : list.front().HintCard;
}

void HintManager::ActivateHintButton(bool isActive) {
    if (_hintButton)
        _hintButton->setInteractable(isActive);
}

void HintManager::ActivateAutoCompleteHintButton(bool isActive) {
    if (!_autoCompleteComponent)
        return;
    if (isActive)
        _autoCompleteComponent->ActivateAutoCompleteAvailability();
    else
        _autoCompleteComponent->DeactivateAutoCompleteAvailability();
}

void HintManager::ResetHint() {
    if (HintCoroutine.isRunning())
        _strandedCard = _flyingCard;
    if (HintCoroutine.id() != 0)
        stopCoroutine(HintCoroutine);
    _flyingCard.reset();
    IsHintProcess = false;
}

void HintManager::update() {
    Card* card = _strandedCard.get();
    if (!card)
        return;
    _strandedCard.reset();
    if (Deck* pile = card->Deck())
        pile->UpdateCardsPosition(false);
}

void HintManager::onDisable() {
    ResetHint();
}

void HintManager::onDestroy() {
    ResetHint();
}

} // namespace Cardora::Controller
