#include "core/AutoCompleteManager.h"

#include "core/Card.h"
#include "core/CardLogic.h"
#include "core/Deck.h"
#include "core/HintManager.h"
#include "platform/Input.h"

#include <algorithm>

namespace Cardora::Controller {

void AutoCompleteManager::showButton(bool shown) {
    if (AutoCompleteHintButtonObj)
        AutoCompleteHintButtonObj->setActive(shown);
}

void AutoCompleteManager::SetEnableAutoCompleteFeature(bool state) {
    _autoCompleteFeatureEnable = state;
    showButton(state && _isCanComplete && CheckAvailabilityByMode());
}

void AutoCompleteManager::ActivateAutoCompleteAvailability() {
    _isCanComplete = true;
    if (_autoCompleteFeatureEnable)
        showButton(CheckAvailabilityByMode());
}

void AutoCompleteManager::DeactivateAutoCompleteAvailability() {
    _isCanComplete = false;
    if (_autoCompleteFeatureEnable)
        showButton(false);
}

bool AutoCompleteManager::CheckAvailabilityByMode() const {
    if (Mode != AutoCompleteMode::OnlyWhenAllDecksClear)
        return true;
    if (!CardLogicComponent)
        return false;
    for (const Deck* deck : CardLogicComponent->BottomDeckArray)
        if (std::any_of(deck->CardsArray.begin(), deck->CardsArray.end(),
                        [](const Card* card) { return !card->IsDraggable; }))
            return false;
    const Deck* pack = CardLogicComponent->PackDeck;
    const Deck* waste = CardLogicComponent->WasteDeck;
    return pack && !pack->HasCards() && (!waste || waste->CardsCount() < 2);
}

void AutoCompleteManager::CompleteGame() {
    if (!_isCanComplete)
        return;
    _isCanComplete = false;
    StopAutoComplete();
    _autoCompleteCoroutine = startCoroutine(AutoComplete());
}

void AutoCompleteManager::StopAutoComplete() {
    if (_autoCompleteCoroutine.id() != 0)
        stopCoroutine(_autoCompleteCoroutine);
}

void AutoCompleteManager::update() {
    if (Engine::Input::getKeyDown(Engine::KeyCode::A))
        CompleteGame();
}

Engine::Routine AutoCompleteManager::AutoComplete() {
    if (!HintComponent)
        co_return;
    IsAutoCompleteActive = true;
    HintComponent->UpdateAvailableForAutoCompleteCards();
    while (HintComponent->IsHasHint()) {
        HintComponent->HintAndSet(HintSetTransitionTime);
        HintManager* hints = HintComponent;
        co_await Engine::WaitWhile{[hints] { return hints->IsHintProcess; }};
    }
    IsAutoCompleteActive = false;
    HintComponent->UpdateAvailableForDragCards(false);
}

} // namespace Cardora::Controller
