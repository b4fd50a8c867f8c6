#include "variants/klondike/KlondikeUndoPerformer.h"

#include "core/HintManager.h"
#include "core/UndoDataCheck.h"
#include "core/UndoDataJson.h"
#include "platform/Application.h"
#include "platform/Json.h"
#include "platform/Log.h"
#include "platform/PreferencesStore.h"
#include "variants/klondike/KlondikeCardLogic.h"

#include <vector>

namespace Cardora::Controller {

using Model::Enum::DeckRule;

namespace {

constexpr const char* kLogPrefix = "KlondikeUndoPerformer: ";

void write(Engine::Json::Writer& out, const KlondikeUndoData& data) {
    out.beginObject();
    UndoDataJson::WriteFields(out, data);
    out.field("Rule", static_cast<int>(data.Rule));
    out.endObject();
}

void read(Engine::Json::Value in, KlondikeUndoData& data, UndoDataJson::ReadProblem* problem) {
    UndoDataJson::ReadFields(in, data, problem);
    Engine::Json::Value rule = in["Rule"];
    bool known = rule.isInt() && (rule.asInt() == static_cast<int>(DeckRule::ONE_RULE) ||
                                  rule.asInt() == static_cast<int>(DeckRule::THREE_RULE));
    if (!known && problem)
        problem->Note("Rule",
                      in.has("Rule") ? "is not 0 (draw one) or 1 (draw three)" : "is missing");
    data.Rule = known ? static_cast<DeckRule>(rule.asInt()) : DeckRule::ONE_RULE;
}

} // namespace

KlondikeCardLogic* KlondikeUndoPerformer::Logic() const {
    return dynamic_cast<KlondikeCardLogic*>(_cardLogicComponent);
}

void KlondikeUndoPerformer::SetStatesData(const UndoData& data) {
    if (const auto* klondike = dynamic_cast<const KlondikeUndoData*>(&data)) {
        _statesData = *klondike;
        return;
    }
    static_cast<UndoData&>(_statesData) = data;
}

std::string KlondikeUndoPerformer::ToJson(const KlondikeUndoData& data) {
    Engine::Json::Writer out;
    write(out, data);
    return out.take();
}

std::optional<KlondikeUndoData> KlondikeUndoPerformer::FromJson(std::string_view text,
                                                                std::string* problem) {
    Engine::Json::Document doc = Engine::Json::Document::parse(text);
    if (!doc.ok()) {
        if (problem)
            *problem = "it is not JSON: " + doc.error();
        return std::nullopt;
    }
    KlondikeUndoData data;
    UndoDataJson::ReadProblem found;
    read(doc.root(), data, &found);
    if (found.Found()) {
        if (problem)
            *problem = found.Describe();
        return std::nullopt;
    }
    return data;
}

void KlondikeUndoPerformer::SaveGame(int time, int steps, int score) {
    _statesData.IsCountable = IsCountable;
    _statesData.AvailableUndoCounts = AvailableUndoCounts;
    _statesData.Steps = steps;
    _statesData.Time = time;
    _statesData.Score = score;
    if (KlondikeCardLogic* logic = Logic()) {
        _statesData.CardsNums = logic->CardNumberArray;
        _statesData.Rule = logic->CurrentRule;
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

KlondikeUndoPerformer::StoredGame KlondikeUndoPerformer::readSavedGame() const {
    StoredGame stored;
    Engine::PreferencesStore& store = Engine::prefs();
    if (!store.hasKey(kLastGameKey)) {
        stored.absent = true;
        stored.problem = "there is none";
        return stored;
    }
    std::optional<KlondikeUndoData> saved =
        FromJson(store.getString(kLastGameKey), &stored.problem);
    if (!saved)
        return stored;
    if (saved->States.empty()) {
        stored.absent = true;
        stored.problem = "it holds no position";
        return stored;
    }
    if (_cardLogicComponent)
        stored.problem = UndoDataCheck::SavedGameProblem(*saved, SavedGameShape());
    if (stored.problem.empty())
        stored.record = std::move(saved);
    return stored;
}

bool KlondikeUndoPerformer::IsHasGame() {
    StoredGame stored = readSavedGame();
    if (!stored.record && !stored.absent)
        Engine::Log::warning(std::string(kLogPrefix) + "the saved game is not offered (" +
                             stored.problem + ")");
    return stored.record.has_value();
}

void KlondikeUndoPerformer::dealInstead(const StoredGame& stored) {
    std::string line = std::string(kLogPrefix) + "the saved game cannot be continued (" +
                       stored.problem + "); a new game is dealt";
    if (stored.absent)
        Engine::Log::warning(line);
    else
        Engine::Log::error(line);
    _statesData = KlondikeUndoData{};
    if (_cardLogicComponent)
        _cardLogicComponent->Shuffle(false);
    ResetUndoStates();
}

void KlondikeUndoPerformer::LoadGame() {
    StoredGame stored = readSavedGame();
    // The piles must be set up as the saved game expects them before anything is moved.
    if (stored.record)
        stored.problem = RestoreProblem(stored.record->States.back());
    if (!stored.record || !stored.problem.empty()) {
        dealInstead(stored);
        return;
    }
    _statesData = std::move(*stored.record);
    IsCountable = _statesData.IsCountable;
    AvailableUndoCounts = _statesData.AvailableUndoCounts;
    if (KlondikeCardLogic* logic = Logic()) {
        logic->TempRule = _statesData.Rule;
        logic->CurrentRule = _statesData.Rule;
        // A later replay deals the same cards.
        InitCardsNumberArray();
    }
    RestoreSnapshot(_statesData.States.back());
    std::erase_if(_statesData.States, [](const UndoStates& s) { return s.IsTemp; });
    if (_hintComponent)
        _hintComponent->UpdateAvailableForDragCards(false);
    ActivateUndoButton();
}

} // namespace Cardora::Controller
