#include "core/AutoCompleteManager.h"

#include "core/Card.h"
#include "core/CardLogic.h"
#include "core/Deck.h"
#include "core/HintManager.h"
#include "core/TableContext.h"
#include "platform/Input.h"
#include "platform/RequiredLinks.h"

#include <algorithm>

namespace Cardora::Controller {

void AutoCompleteManager::Bind(const TableContext& table) {
    HintComponent = &table.hints;
    CardLogicComponent = &table.logic;
}

void AutoCompleteManager::awake() {
    // The rules controller is asked only whether every pile is clear.
    Engine::checkLinks(
        "AutoCompleteManager",
        {Engine::link("HintComponent", HintComponent),
         {"CardLogicComponent",
          CardLogicComponent != nullptr || Mode != AutoCompleteMode::OnlyWhenAllDecksClear}});
}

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
    // The new sequence takes over from the current position: no need to restore the lists.
    stopSequence();
    _autoCompleteCoroutine = startCoroutine(AutoComplete());
}

void AutoCompleteManager::stopSequence() {
    if (_autoCompleteCoroutine.id() != 0)
        stopCoroutine(_autoCompleteCoroutine);
}

void AutoCompleteManager::StopAutoComplete() {
    bool interrupted = _autoCompleteCoroutine.isRunning();
    stopSequence();
    if (!interrupted)
        return;
    IsAutoCompleteActive = false;
    if (HintComponent)
        HintComponent->UpdateAvailableForDragCards(HintMode::Normal);
}

void AutoCompleteManager::onDisable() {
    IsAutoCompleteActive = false;
}

void AutoCompleteManager::update() {
    if (Engine::Input::getKeyDown(Engine::KeyCode::A))
        CompleteGame();
}

// Each safe move is a real move whose bookkeeping regenerates the lists in auto-complete mode,
// so the loop always plays the first safe move of the position it finds. With no safe move
// left it may draw from the stock, as the game allows; a whole pass through stock and waste
// that brings no move ends it, so it cannot draw for ever.
Engine::Routine AutoCompleteManager::AutoComplete() {
    if (!HintComponent)
        co_return;
    HintManager* hints = HintComponent;
    auto flying = [hints] { return hints->IsHintProcess; };
    IsAutoCompleteActive = true;
    hints->UpdateAvailableForAutoCompleteCards();
    // Draws made since the last move, and how many a pass allows (-1: not drawing).
    int draws = 0;
    int drawLimit = -1;
    while (true) {
        if (!hints->IsHasHint()) {
            if (drawLimit < 0)
                drawLimit = hints->AutoCompleteDrawLimit();
            if (draws >= drawLimit)
                break;
            ++draws;
            hints->DrawForAutoComplete();
            co_await Engine::WaitForSeconds{HintSetTransitionTime};
            continue;
        }
        draws = 0;
        drawLimit = -1;
        // A card already in flight (a restart, a hint shown just before) lands first; a
        // request now would be ignored.
        if (hints->IsHintProcess) {
            co_await Engine::WaitWhile{flying};
            continue;
        }
        Card* card = hints->GetCurrentHintCard(HintMode::AutoComplete);
        if (!card)
            break;
        const Deck* from = card->Deck();
        hints->HintAndSet(HintSetTransitionTime);
        if (hints->IsHintProcess)
            co_await Engine::WaitWhile{flying};
        // A move that did not happen (refused, or its flight cut short) would be offered again
        // at once, for ever: end here and let the button offer what is left.
        if (card->Deck() == from)
            break;
    }
    IsAutoCompleteActive = false;
    hints->UpdateAvailableForDragCards(HintMode::Normal);
}

} // namespace Cardora::Controller
