#include "variants/freecell/FreecellUndoPerformer.h"

#include "core/Deck.h"
#include "core/HintManager.h"
#include "core/UndoDataCheck.h"
#include "core/UndoDataJson.h"
#include "platform/Application.h"
#include "platform/Json.h"
#include "platform/Log.h"
#include "platform/PreferencesStore.h"
#include "variants/freecell/FreecellCardLogic.h"

#include <algorithm>
#include <utility>

namespace Cardora::Controller {

namespace {

constexpr const char* kLogPrefix = "FreecellUndoPerformer: ";

void write(Engine::Json::Writer& out, const FreecellUndoData& data) {
    out.beginObject();
    UndoDataJson::WriteFields(out, data);
    out.field("AmountType", static_cast<int>(data.AmountType));
    out.field("Difficulty", static_cast<int>(data.Difficulty));
    out.endObject();
}

bool isAmount(int value) {
    return value == static_cast<int>(FreecellAmountType::OneFreeCell) ||
           value == static_cast<int>(FreecellAmountType::TwoFreeCell) ||
           value == static_cast<int>(FreecellAmountType::FourFreeCell);
}

bool isDifficulty(int value) {
    return value == static_cast<int>(FreecellDifficultyType::Random) ||
           value == static_cast<int>(FreecellDifficultyType::Easy);
}

void read(Engine::Json::Value in, FreecellUndoData& data, UndoDataJson::ReadProblem* problem) {
    UndoDataJson::ReadFields(in, data, problem);
    Engine::Json::Value amount = in["AmountType"];
    bool known = amount.isInt() && isAmount(amount.asInt());
    if (!known && problem)
        problem->Note("AmountType", in.has("AmountType") ? "is not 1, 2 or 4" : "is missing");
    data.AmountType =
        known ? static_cast<FreecellAmountType>(amount.asInt()) : FreecellAmountType::FourFreeCell;

    Engine::Json::Value difficulty = in["Difficulty"];
    known = difficulty.isInt() && isDifficulty(difficulty.asInt());
    if (!known && problem)
        problem->Note("Difficulty",
                      in.has("Difficulty") ? "is not 0 (random) or 1 (easy)" : "is missing");
    data.Difficulty = known ? static_cast<FreecellDifficultyType>(difficulty.asInt())
                            : FreecellDifficultyType::Random;
}

} // namespace

FreecellCardLogic* FreecellUndoPerformer::Logic() const {
    return dynamic_cast<FreecellCardLogic*>(_cardLogicComponent);
}

void FreecellUndoPerformer::SetStatesData(const UndoData& data) {
    if (const auto* freecell = dynamic_cast<const FreecellUndoData*>(&data)) {
        _statesData = *freecell;
        return;
    }
    static_cast<UndoData&>(_statesData) = data;
}

void FreecellUndoPerformer::Undo(bool removeOnlyState) {
    UndoPerformer::Undo(removeOnlyState);
    if (removeOnlyState || !_cardLogicComponent)
        return;
    for (Deck* deck : _cardLogicComponent->AllDeckArray)
        deck->UpdateBackgroundColor();
}

TableShape FreecellUndoPerformer::TableFor(FreecellAmountType cells) const {
    TableShape shape;
    const FreecellCardLogic* logic = Logic();
    if (!logic)
        return shape;
    shape.CardCount = logic->CardNums();
    std::size_t inPlay = std::min(static_cast<std::size_t>(cells), logic->FreecellDeckArray.size());
    std::size_t piles = logic->AceDeckArray.size() + logic->BottomDeckArray.size() + inPlay;
    for (std::size_t i = 0; i < piles; ++i)
        shape.DeckNums.push_back(static_cast<int>(i));
    return shape;
}

TableShape FreecellUndoPerformer::SavedGameShape() const {
    return TableFor(FreecellAmountType::FourFreeCell);
}

std::string FreecellUndoPerformer::ToJson(const FreecellUndoData& data) {
    Engine::Json::Writer out;
    write(out, data);
    return out.take();
}

std::optional<FreecellUndoData> FreecellUndoPerformer::FromJson(std::string_view text,
                                                                std::string* problem) {
    Engine::Json::Document doc = Engine::Json::Document::parse(text);
    if (!doc.ok()) {
        if (problem)
            *problem = "it is not JSON: " + doc.error();
        return std::nullopt;
    }
    FreecellUndoData data;
    UndoDataJson::ReadProblem found;
    read(doc.root(), data, &found);
    if (found.Found()) {
        if (problem)
            *problem = found.Describe();
        return std::nullopt;
    }
    return data;
}

void FreecellUndoPerformer::SaveGame(int time, int steps, int score) {
    _statesData.IsCountable = IsCountable;
    _statesData.AvailableUndoCounts = AvailableUndoCounts;
    _statesData.Steps = steps;
    _statesData.Time = time;
    _statesData.Score = score;
    if (FreecellCardLogic* logic = Logic()) {
        _statesData.CardsNums = logic->CardNumberArray;
        _statesData.AmountType = logic->CurrentFreecellAmountType;
        _statesData.Difficulty = logic->CurrentDifficultyType;
    }
    // A saved game only grows within a deal: with room for the last one and more, the text is
    // written without regrowing its buffer.
    Engine::Json::Writer out(_lastSaveBytes + _lastSaveBytes / 8);
    write(out, _statesData);
    if (!out.complete()) {
        Engine::Log::error(std::string(kLogPrefix) + "the game could not be written; the "
                                                     "previous saved game is kept");
        return;
    }
    Engine::prefs().setString(kLastGameKey, out.text());
    _lastSaveBytes = out.text().size();
}

FreecellUndoPerformer::StoredGame FreecellUndoPerformer::readSavedGame() const {
    StoredGame stored;
    Engine::PreferencesStore& store = Engine::prefs();
    if (!store.hasKey(kLastGameKey)) {
        stored.absent = true;
        stored.problem = "there is none";
        return stored;
    }
    std::optional<FreecellUndoData> saved =
        FromJson(store.getString(kLastGameKey), &stored.problem);
    if (!saved)
        return stored;
    if (saved->States.empty()) {
        stored.absent = true;
        stored.problem = "it holds no position";
        return stored;
    }
    if (!Logic()) {
        stored.problem = "the table has no Freecell rules controller";
        return stored;
    }
    // A one-cell game numbers 13 piles, a four-cell game 16: a record naming a cell its own
    // game did not have is damaged, even though this table has the slot.
    stored.problem = UndoDataCheck::SavedGameProblem(*saved, TableFor(saved->AmountType));
    if (stored.problem.empty())
        stored.record = std::move(saved);
    return stored;
}

bool FreecellUndoPerformer::IsHasGame() {
    StoredGame stored = readSavedGame();
    if (!stored.record && !stored.absent)
        Engine::Log::warning(std::string(kLogPrefix) + "the saved game is not offered (" +
                             stored.problem + ")");
    return stored.record.has_value();
}

void FreecellUndoPerformer::dealInstead(const StoredGame& stored) {
    std::string line = std::string(kLogPrefix) + "the saved game cannot be continued (" +
                       stored.problem + "); a new game is dealt";
    if (stored.absent)
        Engine::Log::warning(line);
    else
        Engine::Log::error(line);
    _statesData = FreecellUndoData{};
    if (_cardLogicComponent)
        _cardLogicComponent->Shuffle(false);
    ResetUndoStates();
}

void FreecellUndoPerformer::adoptOptions(FreecellAmountType cells,
                                         FreecellDifficultyType difficulty) {
    FreecellCardLogic* logic = Logic();
    logic->SetFreecellAmountImmediately(cells);
    logic->SetFreecellDifficultyImmediately(difficulty);
    logic->InitAllDeckArray();
}

void FreecellUndoPerformer::LoadGame() {
    StoredGame stored = readSavedGame();
    if (!stored.record) {
        dealInstead(stored);
        return;
    }
    // The pile list must be the saved game's (its cells in play, the others hidden and
    // emptied) before a card is moved; if the table still cannot take the position, the
    // options in force before are put back for the fresh deal.
    FreecellCardLogic* logic = Logic();
    const FreecellAmountType cellsBefore = logic->CurrentFreecellAmountType;
    const FreecellDifficultyType difficultyBefore = logic->CurrentDifficultyType;
    adoptOptions(stored.record->AmountType, stored.record->Difficulty);
    stored.problem = RestoreProblem(stored.record->States.back());
    if (!stored.problem.empty()) {
        adoptOptions(cellsBefore, difficultyBefore);
        stored.record.reset();
        dealInstead(stored);
        return;
    }
    _statesData = std::move(*stored.record);
    IsCountable = _statesData.IsCountable;
    AvailableUndoCounts = _statesData.AvailableUndoCounts;
    // A later replay deals the same cards.
    InitCardsNumberArray();
    RestoreSnapshot(_statesData.States.back());
    std::erase_if(_statesData.States, [](const UndoStates& s) { return s.IsTemp; });
    if (_hintComponent)
        _hintComponent->UpdateAvailableForDragCards(false);
    ActivateUndoButton();
}

} // namespace Cardora::Controller
