#include "core/UndoPerformer.h"

#include "ads/AdRequests.h"
#include "core/Card.h"
#include "core/CardLogic.h"
#include "core/Deck.h"
#include "core/GameManager.h"
#include "core/HintManager.h"
#include "platform/Application.h"
#include "platform/GameObject.h"
#include "platform/Log.h"
#include "platform/PreferencesStore.h"

#include <algorithm>

namespace Cardora::Controller {

namespace {
constexpr int kUndosPerReward = 2;
}

UndoStates UndoPerformer::MakeSnapshot(const std::vector<Deck*>& allDeckArray, bool isTemp) {
    UndoStates state;
    state.IsTemp = isTemp;
    for (const Deck* deck : allDeckArray) {
        DeckRecord record;
        record.DeckNum = deck->DeckNum;
        for (const Card* card : deck->CardsArray) {
            CardRecord c;
            c.CardType = card->CardType;
            c.CardNumber = card->CardNumber;
            c.Number = card->Number;
            c.CardStatus = card->CardStatus;
            c.CardColor = card->CardColor;
            c.IsDraggable = card->IsDraggable;
            c.IndexZ = card->IndexZ;
            c.SiblingIndex = card->gameObject().siblingIndex();
            c.DeckNum = deck->DeckNum;
            c.Position = card->transform().localPosition();
            record.CardsRecord.push_back(c);
        }
        state.DecksRecord.push_back(std::move(record));
    }
    return state;
}

void UndoPerformer::AddUndoState(const std::vector<Deck*>& allDeckArray, bool isTemp) {
    StatesData().States.push_back(MakeSnapshot(allDeckArray, isTemp));
}

bool UndoPerformer::IsHasUndoState() const {
    bool history = !StatesData().States.empty();
    return IsCountable ? (AvailableUndoCounts != 0 && history) : history;
}

void UndoPerformer::showCounts(bool visible) {
    if (!_undoAvailableCountsText)
        return;
    _undoAvailableCountsText->setText(std::to_string(AvailableUndoCounts));
    _undoAvailableCountsText->gameObject().setActive(visible);
}

void UndoPerformer::ActivateUndoButton() {
    bool has = IsHasUndoState();
    bool history = !StatesData().States.empty();
    if (IsCountable) {
        if (AvailableUndoCounts == 0 && history && _undoButtonAnim)
            _undoButtonAnim->setBool(_undoBtnAnimationKey, true);
        if (_undoButton)
            _undoButton->setInteractable(history);
    } else if (_undoButton) {
        _undoButton->setInteractable(has);
    }
    showCounts(has && IsCountable);
}

void UndoPerformer::ResetUndoStates() {
    if (_undoButtonAnim)
        _undoButtonAnim->setBool(_undoBtnAnimationKey, false);
    AvailableUndoCounts = DefaultUndoCounts;
    StatesData().States.clear();
    ActivateUndoButton();
}

void UndoPerformer::UpdateUndoCounts() {
    if (!IsCountable)
        return;
    if (_undoButtonAnim)
        _undoButtonAnim->setBool(_undoBtnAnimationKey, false);
    AvailableUndoCounts = DefaultUndoCounts;
    showCounts(true);
}

void UndoPerformer::InitCardsNumberArray() {
    if (_cardLogicComponent)
        _cardLogicComponent->CardNumberArray = StatesData().CardsNums;
}

void UndoPerformer::DeleteLastGame() {
    Engine::prefs().deleteKey(LastGameKey());
}

void UndoPerformer::DarUndos(Oskel::AdResult result, const std::string&, double) {
    if (result != Oskel::AdResult::Rewarded)
        return;
    Engine::Log::info("**************************************Reward Undo");
    if (!IsCountable)
        return;
    if (_undoButtonAnim)
        _undoButtonAnim->setBool(_undoBtnAnimationKey, false);
    AvailableUndoCounts += kUndosPerReward;
    showCounts(true);
}

void UndoPerformer::Undo(bool removeOnlyState) {
    std::vector<UndoStates>& states = StatesData().States;
    if (states.empty())
        return;
    if (removeOnlyState) {
        states.pop_back();
        ActivateUndoButton();
        return;
    }
    if (IsCountable) {
        if (AvailableUndoCounts == 0) {
            if (Oskel::AdRequests::IsRewardedVideoReady())
                Oskel::AdRequests::ShowRewardedVideo(
                    [this](Oskel::AdResult result, const std::string& type, double amount) {
                        DarUndos(result, type, amount);
                    });
            return;
        }
        // A negative allowance is not counted down: undo is then unlimited.
        if (AvailableUndoCounts > 0) {
            --AvailableUndoCounts;
            if (_undoAvailableCountsText)
                _undoAvailableCountsText->setText(std::to_string(AvailableUndoCounts));
        }
    }
    if (!RestoreSnapshot(states.back()))
        return;
    if (_hintComponent)
        _hintComponent->UpdateAvailableForDragCards(false);
    if (_gameMgrComponent)
        _gameMgrComponent->CardMove();
    states.pop_back();
    ActivateUndoButton();
}

bool UndoPerformer::RestoreSnapshot(const UndoStates& state) {
    CardLogic* logic = _cardLogicComponent;
    if (!logic || !logic->PackDeck)
        return false;
    for (Deck* deck : logic->AllDeckArray)
        deck->Clear();
    Deck* pack = logic->PackDeck;
    pack->PushCardArray(logic->CardsArray, false, 0);
    for (const DeckRecord& record : state.DecksRecord) {
        auto found = std::find_if(logic->AllDeckArray.begin(), logic->AllDeckArray.end(),
                                  [&](const Deck* d) { return d->DeckNum == record.DeckNum; });
        if (found == logic->AllDeckArray.end()) {
            Engine::Log::error("UndoPerformer: a snapshot names pile " +
                               std::to_string(record.DeckNum) + ", which this table lacks");
            return false;
        }
        Deck* deck = *found;
        // One card from the stock per record; for the stock's own record (it comes last) this
        // leaves the remaining cards where they are.
        for (std::size_t i = 0; i < record.CardsRecord.size(); ++i) {
            if (Card* card = pack->Pop()) {
                card->SetDeck(deck);
                deck->CardsArray.push_back(card);
            }
        }
        std::size_t count = std::min(deck->CardsArray.size(), record.CardsRecord.size());
        for (std::size_t i = 0; i < count; ++i) {
            Card* card = deck->CardsArray[i];
            const CardRecord& r = record.CardsRecord[i];
            card->CardType = r.CardType;
            card->CardNumber = r.CardNumber;
            card->Number = r.Number;
            card->CardStatus = r.CardStatus;
            card->CardColor = r.CardColor;
            card->IsDraggable = r.IsDraggable;
            card->IndexZ = r.IndexZ;
            card->transform().setLocalPosition(r.Position);
            card->gameObject().setSiblingIndex(r.SiblingIndex);
        }
        deck->UpdateCardsPosition(false);
    }
    return true;
}

} // namespace Cardora::Controller
