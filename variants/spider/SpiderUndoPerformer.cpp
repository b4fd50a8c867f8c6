#include "variants/spider/SpiderUndoPerformer.h"

#include "core/CardLogic.h"
#include "core/Deck.h"
#include "core/HintManager.h"
#include "core/UndoDataCheck.h"
#include "core/UndoDataJson.h"
#include "platform/Application.h"
#include "platform/Json.h"
#include "platform/Log.h"
#include "platform/PreferencesStore.h"
#include "variants/spider/SpiderCard.h"
#include "variants/spider/SpiderCardLogic.h"

#include <vector>

namespace Cardora::Controller {

namespace {

constexpr const char* kLogPrefix = "SpiderUndoPerformer: ";

const char* modeName(SpiderSuitsType mode) {
    switch (mode) {
    case SpiderSuitsType::OneSuit:
        return "one suit";
    case SpiderSuitsType::TwoSuits:
        return "two suits";
    case SpiderSuitsType::FourSuits:
        return "four suits";
    }
    return "an unknown suit mode";
}

void write(Engine::Json::Writer& out, const SpiderUndoData& data) {
    out.beginObject();
    UndoDataJson::WriteFields(out, data);
    out.field("SuitsType", static_cast<int>(data.SuitsType));
    out.endObject();
}

void read(Engine::Json::Value in, SpiderUndoData& data, UndoDataJson::ReadProblem* problem) {
    UndoDataJson::ReadFields(in, data, problem);
    Engine::Json::Value suits = in["SuitsType"];
    bool known = suits.isInt() && suits.asInt() >= static_cast<int>(SpiderSuitsType::OneSuit) &&
                 suits.asInt() <= static_cast<int>(SpiderSuitsType::FourSuits);
    if (!known && problem)
        problem->Note("SuitsType", in.has("SuitsType")
                                       ? "is not 0 (one suit), 1 (two suits) or 2 (four suits)"
                                       : "is missing");
    data.SuitsType = known ? static_cast<SpiderSuitsType>(suits.asInt()) : SpiderSuitsType::OneSuit;
}

} // namespace

SpiderCardLogic* SpiderUndoPerformer::Logic() const {
    return dynamic_cast<SpiderCardLogic*>(_cardLogicComponent);
}

void SpiderUndoPerformer::SetStatesData(const UndoData& data) {
    if (const auto* spider = dynamic_cast<const SpiderUndoData*>(&data)) {
        _statesData = *spider;
        return;
    }
    static_cast<UndoData&>(_statesData) = data;
}

void SpiderUndoPerformer::retintPiles() {
    if (!_cardLogicComponent)
        return;
    for (Deck* deck : _cardLogicComponent->AllDeckArray)
        deck->UpdateBackgroundColor();
}

void SpiderUndoPerformer::Undo(bool removeOnlyState) {
    UndoPerformer::Undo(removeOnlyState);
    if (!removeOnlyState)
        retintPiles();
}

std::string SpiderUndoPerformer::ToJson(const SpiderUndoData& data) {
    Engine::Json::Writer out;
    write(out, data);
    return out.take();
}

std::optional<SpiderUndoData> SpiderUndoPerformer::FromJson(std::string_view text,
                                                            std::string* problem) {
    Engine::Json::Document doc = Engine::Json::Document::parse(text);
    if (!doc.ok()) {
        if (problem)
            *problem = "it is not JSON: " + doc.error();
        return std::nullopt;
    }
    SpiderUndoData data;
    UndoDataJson::ReadProblem found;
    read(doc.root(), data, &found);
    if (found.Found()) {
        if (problem)
            *problem = found.Describe();
        return std::nullopt;
    }
    return data;
}

std::string SpiderUndoPerformer::CardIdentityProblem(const SpiderUndoData& data) {
    for (std::size_t i = 0; i < data.States.size(); ++i) {
        for (const DeckRecord& deck : data.States[i].DecksRecord) {
            for (const CardRecord& card : deck.CardsRecord) {
                SpiderCard::Identity expected =
                    SpiderCard::IdentityOf(card.CardNumber, data.SuitsType);
                if (card.CardType == expected.CardType && card.CardColor == expected.CardColor &&
                    card.Number == expected.Number)
                    continue;
                return "States[" + std::to_string(i) + "]: card " +
                       std::to_string(card.CardNumber) + " is recorded as suit " +
                       std::to_string(card.CardType) + ", rank " + std::to_string(card.Number) +
                       ", colour " + std::to_string(card.CardColor) + ", but " +
                       modeName(data.SuitsType) + " makes it suit " +
                       std::to_string(expected.CardType) + ", rank " +
                       std::to_string(expected.Number) + ", colour " +
                       std::to_string(expected.CardColor);
            }
        }
    }
    return {};
}

void SpiderUndoPerformer::SaveGame(int time, int steps, int score) {
    _statesData.IsCountable = IsCountable;
    _statesData.AvailableUndoCounts = AvailableUndoCounts;
    _statesData.Steps = steps;
    _statesData.Time = time;
    _statesData.Score = score;
    if (SpiderCardLogic* logic = Logic()) {
        _statesData.CardsNums = logic->CardNumberArray;
        _statesData.SuitsType = logic->CurrentSpiderSuitsType;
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

SpiderUndoPerformer::StoredGame SpiderUndoPerformer::readSavedGame() const {
    StoredGame stored;
    Engine::PreferencesStore& store = Engine::prefs();
    if (!store.hasKey(kLastGameKey)) {
        stored.absent = true;
        stored.problem = "there is none";
        return stored;
    }
    std::optional<SpiderUndoData> saved = FromJson(store.getString(kLastGameKey), &stored.problem);
    if (!saved)
        return stored;
    if (saved->States.empty()) {
        stored.absent = true;
        stored.problem = "it holds no position";
        return stored;
    }
    if (_cardLogicComponent)
        stored.problem = UndoDataCheck::SavedGameProblem(*saved, SavedGameShape());
    // Only numbers known to be cards of the deal are looked up.
    if (stored.problem.empty())
        stored.problem = CardIdentityProblem(*saved);
    if (stored.problem.empty())
        stored.record = std::move(saved);
    return stored;
}

bool SpiderUndoPerformer::IsHasGame() {
    StoredGame stored = readSavedGame();
    if (!stored.record && !stored.absent)
        Engine::Log::warning(std::string(kLogPrefix) + "the saved game is not offered (" +
                             stored.problem + ")");
    return stored.record.has_value();
}

void SpiderUndoPerformer::dealInstead(const StoredGame& stored) {
    std::string line = std::string(kLogPrefix) + "the saved game cannot be continued (" +
                       stored.problem + "); a new game is dealt";
    if (stored.absent)
        Engine::Log::warning(line);
    else
        Engine::Log::error(line);
    _statesData = SpiderUndoData{};
    if (_cardLogicComponent)
        _cardLogicComponent->Shuffle(false);
    ResetUndoStates();
}

void SpiderUndoPerformer::LoadGame() {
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
    if (SpiderCardLogic* logic = Logic()) {
        // Both modes: the session adopts the chosen one right after, and a replay keeps it.
        logic->SetSuitsImmediately(_statesData.SuitsType);
        InitCardsNumberArray();
    }
    RestoreSnapshot(_statesData.States.back());
    std::erase_if(_statesData.States, [](const UndoStates& s) { return s.IsTemp; });
    retintPiles();
    if (_hintComponent)
        _hintComponent->UpdateAvailableForDragCards(false);
    ActivateUndoButton();
}

} // namespace Cardora::Controller
