/*
 * Collects the draggable cards, keeps the moves a derived generator lists for them, and runs a
 * chosen move as a coroutine that flies the card. Requests from the button, a tap or auto-complete
 * become a HintData and pass through Hint, which starts HintTranslate unless a flight is already
 * running. The lists store raw card and pile pointers with positions taken at generation time, so
 * they must be rebuilt after the table changes. CurrentHintIndex carries the button's place in the
 * cycle between flights, while _flyingCard and _strandedCard let an interrupted flight be tidied
 * up on the next update.
 */
#include "core/HintManager.h"

#include "ads/AdRequests.h"
#include "core/AutoCompleteManager.h"
#include "core/Card.h"
#include "core/CardLogic.h"
#include "core/Deck.h"
#include "core/TableContext.h"
#include "platform/Application.h"
#include "platform/GameObject.h"
#include "platform/Log.h"
#include "platform/PreferencesStore.h"
#include "platform/RequiredLinks.h"
#include "platform/Time.h"
#include "presentation/AudioController.h"

#include <algorithm>

namespace Cardora::Controller {

using Model::Enum::DeckType;

namespace {
// Every this many hint-button presses (counted from 0) ask for an interstitial.
constexpr int kPressesPerInterstitial = 4;
// Replaces a zero or negative duration because HintTranslate divides by it: a 0.016 s frame then
// gives t = 16, which is clamped to 1.
constexpr float kShortestFlight = 1e-3f; // seconds
} // namespace

// Stores addresses only, so both controllers must outlive their use here.
void HintManager::Bind(const TableContext& table) {
    _cardLogicComponent = &table.logic;
    _autoCompleteComponent = &table.autoComplete;
}

void HintManager::awake() {
    // Without auto-complete the hints still work; its button is just never offered.
    Engine::checkLinks("HintManager", {Engine::link("_cardLogicComponent", _cardLogicComponent)});
}

std::vector<Card*> HintManager::draggableCards(HintMode mode) const {
    // A foundation's top card may be dragged back down, but never by auto-complete.
    const bool takeFoundationTops = mode == HintMode::Normal;
    std::vector<Card*> cards;
    if (!_cardLogicComponent)
        return cards;
    for (Card* card : _cardLogicComponent->CardsArray) {
        if (!card || !card->IsDraggable)
            continue;
        // A card without a pile is still collected; the test below concerns foundation cards
        // alone.
        Deck* deck = card->Deck();
        if (deck && deck->Type == DeckType::DECK_TYPE_ACE &&
            (!takeFoundationTops || deck->GetTopCard() != card))
            continue;
        cards.push_back(card);
    }
    return cards;
}

// The mode only filters the collected cards; the lists are generated in Normal mode either way.
// Collecting comes first so that a generator finds the current cards in
// IsAvailableForMoveCardArray.
void HintManager::UpdateAvailableForDragCards(HintMode mode) {
    IsAvailableForMoveCardArray = draggableCards(mode);
    GenerateHints(HintMode::Normal);
}

void HintManager::UpdateAvailableForAutoCompleteCards() {
    IsAvailableForMoveCardArray = draggableCards(HintMode::AutoComplete);
    GenerateHints(HintMode::AutoComplete);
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

// The card should not be null: the lookup would be skipped and the hint at CurrentHintIndex played
// instead.
void HintManager::HintAndSetByClick(Card* card) {
    Hint(HintData(TapToPlaceTranslateTime, HintType::CardClick, card, false));
}

void HintManager::HintAndSet(float time) {
    Hint(HintData(time, HintType::AutoComplete, nullptr, false));
}

void HintManager::Hint(HintData data) {
    // Tested before the press is counted, so a refused press neither moves the counter nor makes a
    // sound. Checking Hints covers auto-complete too, because AddHint puts each automatic move in
    // both lists.
    if (Hints.empty() || IsHintProcess || !gameObject().activeInHierarchy())
        return;
    if (data.HintButtonPressed) {
        Engine::PreferencesStore& store = Engine::prefs();
        // The first press ever stores 0, presses two to four store 1 to 3, and the fifth reaches
        // 4, asks for the interstitial and resets the counter to 0. From then on every fourth
        // press asks.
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
        if (_cardLogicComponent)
            _cardLogicComponent->PlaySound(AudioController::AudioType::Hint);
    }
    if (HintCoroutine.id() != 0) {
        IsHintProcess = false;
        stopCoroutine(HintCoroutine);
    }
    HintCoroutine = startCoroutine(HintTranslate(data));
}

Card* HintManager::GetCurrentHintCard(HintMode mode) const {
    // Takes the front of the list, not the entry at CurrentHintIndex, so cycling with the button
    // does not change the answer.
    const std::vector<Model::HintElement>& list =
        mode == HintMode::AutoComplete ? AutoCompleteHints : Hints;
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
    // Must run before the handle is reset, or the card in the air would be forgotten. A repeated
    // call with no flight running leaves an earlier _strandedCard in place.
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
    // Emptied first so the card is laid back once; its pile is looked up now, in case it changed
    // since the flight stopped.
    _strandedCard.reset();
    if (Deck* pile = card->Deck())
        pile->UpdateCardsPosition(PileLayout::Update);
}

void HintManager::onDisable() {
    ResetHint();
}

void HintManager::onDestroy() {
    ResetHint();
}

void HintManager::ClearHints() {
    CurrentHintIndex = 0;
    Hints.clear();
    AutoCompleteHints.clear();
}

void HintManager::AddHint(Card* card, Deck* target, Card* top, bool automatic) {
    // With a top card the spacing is subtracted: a top at y = 2.0 and a spacing of 0.3 give a
    // landing at y = 1.7. Without one, `target` must be valid, since its own position is used.
    Engine::Vector3 to = top ? top->Position() - GetHintSpace(top) : target->Position();
    Model::HintElement element(card, card->Position(), to, target);
    if (automatic)
        AutoCompleteHints.push_back(element);
    Hints.push_back(element);
}

// Call after the last AddHint, because both buttons follow the lists as they stand. Auto-complete
// is also offered with no safe move when drawing is allowed.
void HintManager::ShowHintButtons() {
    ActivateHintButton(!Hints.empty());
    ActivateAutoCompleteHintButton(IsHasAutoCompleteHint() || AutoCompleteDrawLimit() > 0);
}

void HintManager::DrawForAutoComplete() {
    if (_cardLogicComponent)
        _cardLogicComponent->OnClickPack();
}

int HintManager::ChooseHint(const std::vector<Model::HintElement>& list, const HintData& data) {
    auto found = std::find_if(list.begin(), list.end(),
                              [&](const Model::HintElement& e) { return e.HintCard == data.Card; });
    return found == list.end() ? -1 : static_cast<int>(found - list.begin());
}

Engine::Routine HintManager::HintTranslate(HintData data) {
    IsHintProcess = true;
    const bool automatic = data.Type == HintType::AutoComplete;
    // A reference, so after the flight its size is that of any regenerated list.
    std::vector<Model::HintElement>& list = automatic ? AutoCompleteHints : Hints;
    if (automatic)
        CurrentHintIndex = 0;
    if (data.Card) {
        const int chosen = ChooseHint(list, data);
        if (chosen < 0) {
            if (_cardLogicComponent)
                _cardLogicComponent->PlaySound(AudioController::AudioType::Error);
            Engine::Log::warning(
                "After double tap! This Card: " + std::to_string(data.Card->CardNumber) +
                " is not available for complete to ace pack.");
            IsHintProcess = false;
            CurrentHintIndex = 0;
            co_return;
        }
        CurrentHintIndex = chosen;
    }
    // Also ends an auto-complete request whose list is empty, although Hints had moves.
    if (CurrentHintIndex < 0 || CurrentHintIndex >= static_cast<int>(list.size())) {
        IsHintProcess = false;
        CurrentHintIndex = 0;
        co_return;
    }
    // A copy: the move at the end regenerates the lists.
    const Model::HintElement hint = list[static_cast<std::size_t>(CurrentHintIndex)];
    Card* card = hint.HintCard;
    Deck* origin = card->Deck();
    OnHintChosen(data, origin);
    if (origin) {
        origin->UpdateCardsPosition(PileLayout::Update);
        // Read before SetCardsToTop, so a shown hint can give the card its old sibling index back.
        CurrentHintSiblingIndex = card->gameObject().siblingIndex();
        origin->SetCardsToTop(card);
    }
    _flyingCard = card;
    // A zero or negative duration (a scene setting) lands the card in one frame.
    const float duration = data.HintTime > 0 ? data.HintTime : kShortestFlight;
    float t = 0;
    while (t < 1) {
        // Time advances before the card is placed: at 0.75 s and 0.25 s frames, k is 1/3, 2/3,
        // then 1.
        t += Engine::Time::deltaTime() / duration;
        float k = std::clamp(t, 0.0f, 1.0f);
        card->SetPosition(hint.FromPosition + (hint.ToPosition - hint.FromPosition) * k);
        co_await Engine::WaitForEndOfFrame{};
        // Asked again each frame, since the player may move the card to another pile in
        // mid-flight.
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
            holder->UpdateCardsPosition(PileLayout::Update);
    } else if (data.Type == HintType::Hint) {
        // Back home even when a move made meanwhile left no hint to cycle through; a card
        // must not stay in mid-air.
        if (holder)
            holder->UpdateCardsPosition(PileLayout::Update);
        card->SetPosition(hint.FromPosition);
        card->gameObject().setSiblingIndex(CurrentHintSiblingIndex);
        // With three hints, index 2 wraps to 0; the check for an empty list prevents a modulo by
        // zero.
        if (!list.empty())
            CurrentHintIndex = (CurrentHintIndex + 1) % static_cast<int>(list.size());
    } else if (!PlaysOnLanding(*card)) {
        if (holder)
            holder->UpdateCardsPosition(PileLayout::Update);
    } else if (_cardLogicComponent) {
        // Ends the move as a drag would. The pile is looked up afterwards because the call may
        // have changed it.
        _cardLogicComponent->OnDragEnd(card);
        // As after a drag, the pile that holds the card lays itself out, so a move that did not
        // land leaves no card in mid-air.
        if (Deck* landed = card->Deck())
            landed->UpdateCardsPosition(PileLayout::Update);
    }
    // Cleared last, so a request made during the landing is still refused while the flag is set.
    IsHintProcess = false;
}

} // namespace Cardora::Controller
