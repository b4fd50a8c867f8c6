/*
 * Keeps the undo history, puts the table back to an earlier snapshot, and saves and continues
 * games through the preferences store. StatesData() gives the record these share: AddUndoState
 * appends to its States, Undo restores and pops the last one, SaveGame writes it out and LoadGame
 * replaces it. Undo and LoadGame both rebuild the table with RestoreSnapshot, which first asks
 * RestoreProblem. Stored text is judged by readSavedGame, and a refused one is kept aside; when
 * that fails, _holdsRejectedGame stops SaveGame and DeleteLastGame from destroying it.
 */
#include "core/UndoPerformer.h"

#include "ads/AdRequests.h"
#include "core/AutoCompleteManager.h"
#include "core/Card.h"
#include "core/CardLogic.h"
#include "core/Deck.h"
#include "core/GameManager.h"
#include "core/HintManager.h"
#include "core/RejectedSavedGame.h"
#include "core/Saturating.h"
#include "core/TableContext.h"
#include "core/UndoDataJson.h"
#include "platform/Application.h"
#include "platform/GameObject.h"
#include "platform/Json.h"
#include "platform/Log.h"
#include "platform/PreferencesStore.h"
#include "platform/RequiredLinks.h"

#include <algorithm>
#include <functional>
#include <span>
#include <utility>

namespace Cardora::Controller {

namespace {
constexpr int kUndosPerReward = 2;
}

void UndoPerformer::Bind(const TableContext& table) {
    _cardLogicComponent = &table.logic;
    _gameMgrComponent = &table.session;
    _hintComponent = &table.hints;
}

void UndoPerformer::awake() {
    // Without hints an undo restores the table all the same; the lists follow at the next move.
    Engine::checkLinks("UndoPerformer", {Engine::link("_cardLogicComponent", _cardLogicComponent),
                                         Engine::link("_gameMgrComponent", _gameMgrComponent)});
}

// Only reads the piles, so it can be taken at any moment without changing the table or the
// history.
UndoStates UndoPerformer::MakeSnapshot(const std::vector<Deck*>& allDeckArray, SnapshotKind kind) {
    UndoStates state;
    state.IsTemp = kind == SnapshotKind::Temporary;
    state.DecksRecord.reserve(allDeckArray.size());
    for (const Deck* deck : allDeckArray) {
        DeckRecord record;
        record.DeckNum = deck->DeckNum;
        record.CardsRecord.reserve(deck->CardsArray.size());
        for (const Card* card : deck->CardsArray) {
            CardRecord c;
            c.CardType = CodeOf(card->CardType);
            c.CardNumber = card->CardNumber;
            c.Number = card->Number;
            c.CardStatus = CodeOf(card->CardStatus);
            c.CardColor = CodeOf(card->CardColor);
            c.IsDraggable = card->IsDraggable;
            c.IndexZ = card->IndexZ;
            c.SiblingIndex = card->gameObject().siblingIndex();
            // Taken from the pile being walked, not from the card, so that a card's record agrees
            // with its pile's record; cardProblem refuses a saved game where the two differ.
            c.DeckNum = deck->DeckNum;
            c.Position = card->transform().localPosition();
            record.CardsRecord.push_back(c);
        }
        state.DecksRecord.push_back(std::move(record));
    }
    return state;
}

// The newest snapshot is at the back, where Undo looks. It is restored as it stands, so it has to
// be taken before the move it is meant to take back.
void UndoPerformer::AddUndoState(const std::vector<Deck*>& allDeckArray, SnapshotKind kind) {
    StatesData().States.push_back(MakeSnapshot(allDeckArray, kind));
}

bool UndoPerformer::IsHasUndoState() const {
    bool history = !StatesData().States.empty();
    // Only an allowance of exactly 0 blocks a counted game: with history, 3 gives true, 0 gives
    // false and -1, which means unlimited, gives true.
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
    // In a counted game the button follows the history alone. With an allowance of 0 it stays
    // pressable, because pressing it then is how the player asks for a rewarded video; the
    // animation marks that state.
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
    // Allowance and history are both set before ActivateUndoButton, which works out the button and
    // the counter from them.
    AvailableUndoCounts = DefaultUndoCounts;
    StatesData().States.clear();
    ActivateUndoButton();
}

// Refills the allowance but leaves the history alone, unlike ResetUndoStates.
void UndoPerformer::UpdateUndoCounts() {
    if (!IsCountable)
        return;
    if (_undoButtonAnim)
        _undoButtonAnim->setBool(_undoBtnAnimationKey, false);
    AvailableUndoCounts = DefaultUndoCounts;
    showCounts(true);
}

// The reverse of RecordTableFields: the recorded deal goes back to the rules controller, so a
// replay can use it.
void UndoPerformer::InitCardsNumberArray() {
    if (_cardLogicComponent)
        _cardLogicComponent->CardNumberArray = StatesData().CardsNums;
}

void UndoPerformer::DeleteLastGame() {
    // The key still holds the only copy of a text that could not be continued, so deleting it
    // would lose that game for good.
    if (_holdsRejectedGame) {
        Engine::Log::warning(LogPrefix() + "the rejected saved game under \"" + LastGameKey() +
                             "\" could not be kept anywhere else, so it is not deleted");
        return;
    }
    Engine::prefs().deleteKey(LastGameKey());
}

void UndoPerformer::DarUndos(Oskel::AdResult result, const std::string&, double) {
    // Any result other than a reward leaves the allowance as it was.
    if (result != Oskel::AdResult::Rewarded)
        return;
    Engine::Log::info("**************************************Reward Undo");
    if (!IsCountable)
        return;
    if (_undoButtonAnim)
        _undoButtonAnim->setBool(_undoBtnAnimationKey, false);
    // The sum stops at the limit of int instead of overflowing; in the usual case an allowance of
    // 0 becomes 2.
    AvailableUndoCounts = Model::saturatingAdd(AvailableUndoCounts, kUndosPerReward);
    showCounts(true);
}

// Both components are optional, and a missing one counts as not moving anything.
bool UndoPerformer::cardsAreMoving() const {
    if (_hintComponent && _hintComponent->IsHintProcess)
        return true;
    const AutoCompleteManager* autoComplete =
        _cardLogicComponent ? _cardLogicComponent->AutoCompleteComponent : nullptr;
    return autoComplete && autoComplete->IsAutoCompleteActive;
}

void UndoPerformer::Undo(UndoAction action) {
    std::vector<UndoStates>& states = StatesData().States;
    if (states.empty())
        return;
    // Forgets the newest snapshot without restoring it. This costs no allowance and is not held
    // back by moving cards, since the table is not touched.
    if (action == UndoAction::DropSnapshot) {
        states.pop_back();
        ActivateUndoButton();
        return;
    }
    // A flight ends by placing (or playing) its card; a table restored under it would get that
    // move applied to whichever card the object has become.
    if (cardsAreMoving())
        return;
    // Checked before the allowance is counted: a refused undo costs nothing.
    if (std::string problem = RestoreProblem(states.back()); !problem.empty()) {
        Engine::Log::error("UndoPerformer: the last snapshot cannot be restored (" + problem +
                           "); the table is left as it is");
        return;
    }
    if (IsCountable) {
        // A press at 0 undoes nothing, whether or not a video is ready. The reward only raises the
        // allowance, and the player has to press again to use it.
        if (AvailableUndoCounts == 0) {
            if (Oskel::AdRequests::IsRewardedVideoReady()) {
                // The video may report after the table is gone.
                Engine::Handle<UndoPerformer> self(this);
                Oskel::AdRequests::ShowRewardedVideo(
                    [self](Oskel::AdResult result, const std::string& type, double amount) {
                        if (UndoPerformer* performer = self.get())
                            performer->DarUndos(result, type, amount);
                    });
            }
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
        _hintComponent->UpdateAvailableForDragCards(HintMode::Normal);
    if (_gameMgrComponent)
        _gameMgrComponent->CardMove();
    // The snapshot is popped only now because RestoreSnapshot reads it in place, and a failed
    // restore must leave it in the history. ActivateUndoButton follows so that it sees the
    // shortened history.
    states.pop_back();
    ActivateUndoButton();
}

// The pile numbers and deal size that a saved game is measured against, usable even before
// AllDeckArray is filled.
TableShape UndoPerformer::SavedGameShape() const {
    TableShape shape;
    const CardLogic* logic = _cardLogicComponent;
    if (!logic)
        return shape;
    shape.CardCount = logic->CardNums();
    if (!logic->AllDeckArray.empty()) {
        for (const Deck* deck : logic->AllDeckArray)
            shape.DeckNums.push_back(deck->DeckNum);
        return shape;
    }
    // With AllDeckArray still empty, the piles are counted and taken to be numbered from 0 without
    // gaps: 4 ace piles, 7 bottom piles, a waste and a stock make 13, so the numbers are 0 to 12.
    std::size_t piles = logic->AceDeckArray.size() + logic->BottomDeckArray.size() +
                        (logic->WasteDeck ? 1 : 0) + (logic->PackDeck ? 1 : 0);
    for (std::size_t i = 0; i < piles; ++i)
        shape.DeckNums.push_back(static_cast<int>(i));
    return shape;
}

std::string UndoPerformer::RestoreProblem(const UndoStates& state) const {
    const CardLogic* logic = _cardLogicComponent;
    if (!logic || !logic->PackDeck)
        return "the table has no rules controller or no stock";
    auto cards = static_cast<std::size_t>(logic->CardNums());
    // CardsArray may hold more widgets than the deal uses. Only the first CardNums() must exist,
    // and those are the ones RestoreSnapshot puts on the stock.
    if (logic->CardsArray.size() < cards ||
        std::any_of(logic->CardsArray.begin(), logic->CardsArray.begin() + logic->CardNums(),
                    [](const Card* card) { return card == nullptr; }))
        return "the table lacks card widgets for its deal";
    TableShape shape;
    shape.CardCount = logic->CardNums();
    // Unlike SavedGameShape, this takes only the real piles. While AllDeckArray is empty, a
    // snapshot that records any pile is refused.
    for (const Deck* deck : logic->AllDeckArray)
        shape.DeckNums.push_back(deck->DeckNum);
    return UndoDataCheck::FitProblem(state, shape);
}

bool UndoPerformer::RestoreSnapshot(const UndoStates& state) {
    // The check runs before the first Clear(), so a false result means the table has not been
    // changed.
    if (std::string problem = RestoreProblem(state); !problem.empty()) {
        Engine::Log::error("UndoPerformer: a snapshot cannot be restored (" + problem + ")");
        return false;
    }
    CardLogic* logic = _cardLogicComponent;
    Deck* pack = logic->PackDeck;
    for (Deck* deck : logic->AllDeckArray)
        deck->Clear();
    // A game may keep its stock out of AllDeckArray (it only holds the cards of the deal).
    if (std::find(logic->AllDeckArray.begin(), logic->AllDeckArray.end(), pack) ==
        logic->AllDeckArray.end())
        pack->Clear();
    // The whole deal is gathered on the stock and then dealt out again by record. Which widget
    // ends up on which pile does not matter, because suit, number, face and position are all
    // overwritten from the record below.
    pack->PushCardArray(std::span<Card* const>(logic->CardsArray.data(),
                                               static_cast<std::size_t>(logic->CardNums())),
                        Draggable::No, CardFace::Down);
    for (const DeckRecord& record : state.DecksRecord) {
        // The search result is used without a test because FitProblem has already refused any pile
        // number that is not in AllDeckArray.
        Deck* deck = *std::find_if(logic->AllDeckArray.begin(), logic->AllDeckArray.end(),
                                   [&](const Deck* d) { return d->DeckNum == record.DeckNum; });
        // One card from the stock per record; for the stock's own record (it comes last) this
        // leaves the remaining cards where they are.
        for (std::size_t i = 0; i < record.CardsRecord.size(); ++i) {
            Card* card = pack->Pop();
            card->SetDeck(deck);
            deck->CardsArray.push_back(card);
        }
        for (std::size_t i = 0; i < record.CardsRecord.size(); ++i) {
            Card* card = deck->CardsArray[i];
            const CardRecord& r = record.CardsRecord[i];
            // The codes were checked against the enumerations before the restore began.
            card->CardType = static_cast<Suit>(r.CardType);
            card->CardNumber = r.CardNumber;
            card->Number = r.Number;
            card->CardStatus = static_cast<CardFace>(r.CardStatus);
            card->CardColor = static_cast<SuitColor>(r.CardColor);
            card->IsDraggable = r.IsDraggable;
            card->IndexZ = r.IndexZ;
            card->transform().setLocalPosition(r.Position);
            card->gameObject().setSiblingIndex(r.SiblingIndex);
        }
        deck->UpdateCardsPosition(PileLayout::Update);
    }
    // The stock's slot shows whether the waste can be turned again, which the restore may have
    // changed.
    logic->SetPackDeckBg();
    return true;
}

// WriteFields writes members only, so the enclosing object is opened and closed here.
void UndoPerformer::WriteRecord(Engine::Json::Writer& out) const {
    out.beginObject();
    UndoDataJson::WriteFields(out, StatesData());
    out.endObject();
}

std::unique_ptr<UndoData> UndoPerformer::ReadRecord(std::string_view text,
                                                    std::string* problem) const {
    auto data = std::make_unique<UndoData>();
    // On failure the record may be partly filled; it is dropped here, and the caller gets null
    // with the reason in `problem`.
    if (!UndoDataJson::ReadSavedGame(text, *data, problem))
        return nullptr;
    return data;
}

// Brings the deal into the record just before it is written. Without a rules controller the record
// keeps the deal it had.
void UndoPerformer::RecordTableFields() {
    if (_cardLogicComponent)
        StatesData().CardsNums = _cardLogicComponent->CardNumberArray;
}

std::string UndoPerformer::SavedGameProblem(const UndoData& saved) const {
    // With no table to compare against, nothing is refused at this point; RestoreProblem still
    // refuses the game when it comes to be loaded.
    if (!_cardLogicComponent)
        return {};
    return UndoDataCheck::SavedGameProblem(saved, SavedGameShape());
}

std::string UndoPerformer::LoadProblem(const UndoData& saved) {
    // Needs at least one snapshot. readSavedGame ensures that, as it yields no record when States
    // is empty.
    return RestoreProblem(saved.States.back());
}

void UndoPerformer::AdoptRecord(UndoData&& record) {
    SetStatesData(record);
}

void UndoPerformer::ClearRecord() {
    SetStatesData(UndoData{});
}

void UndoPerformer::ApplyRecordOptions() {
    InitCardsNumberArray();
}

void UndoPerformer::SaveGame(int time, int steps, int score) {
    UndoData& data = StatesData();
    // The live allowance and the counters are copied into the record first, since WriteRecord
    // writes only what the record holds.
    data.IsCountable = IsCountable;
    data.AvailableUndoCounts = AvailableUndoCounts;
    data.Steps = steps;
    data.Time = time;
    data.Score = score;
    RecordTableFields();
    // A saved game only grows within a deal: with room for the last one and more, the text is
    // written without regrowing its buffer.
    Engine::Json::Writer out(_lastSaveBytes + _lastSaveBytes / 8);
    WriteRecord(out);
    // An incomplete text is never stored, so the last good saved game stays under the key.
    if (!out.complete()) {
        Engine::Log::error(LogPrefix() + "the game could not be written; the "
                                         "previous saved game is kept");
        return;
    }
    // Storing would overwrite the only copy of the rejected game, so the current one goes unsaved
    // instead.
    if (_holdsRejectedGame) {
        Engine::Log::error(LogPrefix() + "the game is not saved: the rejected saved game under \"" +
                           LastGameKey() + "\" could not be kept anywhere else");
        return;
    }
    Engine::prefs().setString(LastGameKey(), out.text());
    // Remembered only after storing; it sizes the next writer's buffer, so 8000 bytes now reserve
    // 9000 next time.
    _lastSaveBytes = out.text().size();
}

// Gives one of three results: `record` is set when the game can be offered; `absent` is set when
// there is nothing worth keeping; with neither, the game is rejected, and `text` and `problem` say
// what was found and why it was refused.
UndoPerformer::StoredGame UndoPerformer::readSavedGame() const {
    StoredGame stored;
    std::optional<Engine::PreferenceValue> value = Engine::prefs().get(LastGameKey());
    if (!value) {
        stored.absent = true;
        stored.problem = "there is none";
        return stored;
    }
    switch (value->kind) {
    case Engine::PreferenceKind::String:
        stored.text = std::move(value->stringValue);
        break;
    case Engine::PreferenceKind::Int:
        // A number under this key is still someone's stored value, so it is turned into text that
        // keepRejected can put aside.
        stored.text = std::to_string(value->intValue);
        stored.problem = "it is a whole number, not a saved game's text";
        return stored;
    case Engine::PreferenceKind::Float:
        stored.text = std::to_string(value->floatValue);
        stored.problem = "it is a decimal number, not a saved game's text";
        return stored;
    }
    std::unique_ptr<UndoData> saved = ReadRecord(stored.text, &stored.problem);
    if (!saved)
        return stored;
    // A record without snapshots has no table to show. It counts as absent, so it is not kept
    // aside, and later code may call States.back().
    if (saved->States.empty()) {
        stored.absent = true;
        stored.problem = "it holds no position";
        return stored;
    }
    stored.problem = SavedGameProblem(*saved);
    // The record is handed over only when no problem was found, so callers can test the pointer
    // alone.
    if (stored.problem.empty())
        stored.record = std::move(saved);
    return stored;
}

// More than a query: a rejected game is also logged and kept aside here, before a new game can be
// saved over it.
bool UndoPerformer::IsHasGame() {
    StoredGame stored = readSavedGame();
    if (!stored.record && !stored.absent) {
        Engine::Log::warning(LogPrefix() + "the saved game is not offered (" + stored.problem +
                             ")");
        keepRejected(stored);
    }
    return stored.record != nullptr;
}

void UndoPerformer::keepRejected(const StoredGame& stored) {
    // Offering and then continuing read the same text; it is kept once.
    if (_keptRejectedText == stored.text)
        return;
    // Noted before the attempt, so a failed one is not repeated for the same text. The failure is
    // remembered in _holdsRejectedGame instead.
    _keptRejectedText = stored.text;
    if (!RejectedSavedGame::keepAside(LastGameKey(), stored.text, stored.problem).ok)
        _holdsRejectedGame = true;
}

void UndoPerformer::dealInstead(const StoredGame& stored) {
    std::string line = LogPrefix() + "the saved game cannot be continued (" + stored.problem +
                       "); a new game is dealt";
    // Having nothing to continue is only a warning, while a game that exists but is refused is an
    // error.
    if (stored.absent)
        Engine::Log::warning(line);
    else
        Engine::Log::error(line);
    // The old record is cleared before the shuffle, and ResetUndoStates comes last to give the new
    // deal an empty history, the default allowance and a matching button.
    ClearRecord();
    if (_cardLogicComponent)
        _cardLogicComponent->Shuffle(Deal::New);
    ResetUndoStates();
}

void UndoPerformer::LoadGame() {
    StoredGame stored = readSavedGame();
    // The piles must be set up as the saved game expects them before anything is moved.
    if (stored.record)
        stored.problem = LoadProblem(*stored.record);
    // Two tests meet here: readSavedGame may have refused the text, or LoadProblem may have found
    // that the table cannot take the last snapshot. Either way a new game is dealt and the refused
    // text is kept aside.
    if (!stored.record || !stored.problem.empty()) {
        if (!stored.absent)
            keepRejected(stored);
        dealInstead(stored);
        return;
    }
    AdoptRecord(std::move(*stored.record));
    // Fetched after AdoptRecord, because the record held before it has been replaced.
    UndoData& data = StatesData();
    IsCountable = data.IsCountable;
    AvailableUndoCounts = data.AvailableUndoCounts;
    // A later replay deals the same cards.
    ApplyRecordOptions();
    // The last snapshot is restored before the temporary ones are erased, since it may be
    // temporary itself. With A, B and a temporary C, the table shows C and the history keeps A and
    // B, so the first undo leads to B.
    RestoreSnapshot(data.States.back());
    std::erase_if(data.States, [](const UndoStates& s) { return s.IsTemp; });
    OnGameRestored();
    if (_hintComponent)
        _hintComponent->UpdateAvailableForDragCards(HintMode::Normal);
    // Comes after the erase, so the button reflects only the snapshots that can still be undone.
    ActivateUndoButton();
}

} // namespace Cardora::Controller
