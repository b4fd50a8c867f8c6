#include "variants/klondike/KlondikeUndoPerformer.h"

#include "core/HintManager.h"
#include "core/UndoDataJson.h"
#include "platform/Application.h"
#include "platform/Json.h"
#include "platform/Log.h"
#include "platform/PreferencesStore.h"
#include "variants/klondike/KlondikeCardLogic.h"

namespace Cardora::Controller {

using Model::Enum::DeckRule;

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
    out.beginObject();
    UndoDataJson::WriteFields(out, data);
    out.field("Rule", static_cast<int>(data.Rule));
    out.endObject();
    return out.take();
}

std::optional<KlondikeUndoData> KlondikeUndoPerformer::FromJson(std::string_view text) {
    Engine::Json::Document doc = Engine::Json::Document::parse(text);
    if (!doc.ok() || !doc.root().isObject()) {
        Engine::Log::error("KlondikeUndoPerformer: the saved game is not readable (" +
                           (doc.ok() ? std::string("not an object") : doc.error()) + ")");
        return std::nullopt;
    }
    KlondikeUndoData data;
    UndoDataJson::ReadFields(doc.root(), data);
    data.Rule = doc.root()["Rule"].asInt() == static_cast<int>(DeckRule::THREE_RULE)
                    ? DeckRule::THREE_RULE
                    : DeckRule::ONE_RULE;
    return data;
}

void KlondikeUndoPerformer::SaveGame(int time, int steps, int score) {
    _statesData.IsCountable = IsCountable;
    _statesData.AvailableUndoCounts = AvailableUndoCounts;
    _statesData.Steps = steps;
    _statesData.Time = time;
    _statesData.Score = score;
    KlondikeCardLogic* logic = Logic();
    if (logic) {
        _statesData.CardsNums = logic->CardNumberArray;
        _statesData.Rule = logic->CurrentRule;
    }
    Engine::prefs().setString(kLastGameKey, ToJson(_statesData));
}

bool KlondikeUndoPerformer::IsHasGame() {
    Engine::PreferencesStore& store = Engine::prefs();
    if (!store.hasKey(kLastGameKey))
        return false;
    std::optional<KlondikeUndoData> saved = FromJson(store.getString(kLastGameKey));
    return saved && !saved->States.empty();
}

void KlondikeUndoPerformer::LoadGame() {
    Engine::PreferencesStore& store = Engine::prefs();
    if (!store.hasKey(kLastGameKey))
        return;
    std::optional<KlondikeUndoData> saved = FromJson(store.getString(kLastGameKey));
    if (!saved)
        return;
    _statesData = std::move(*saved);
    if (_statesData.States.empty())
        return;
    IsCountable = _statesData.IsCountable;
    AvailableUndoCounts = _statesData.AvailableUndoCounts;
    if (KlondikeCardLogic* logic = Logic()) {
        logic->TempRule = _statesData.Rule;
        logic->CurrentRule = _statesData.Rule;
        // A later replay deals the same cards; a deal that is not a whole pack is not kept.
        if (logic->InitSpecificCardNums(_statesData.CardsNums))
            InitCardsNumberArray();
    }
    if (!RestoreSnapshot(_statesData.States.back()))
        return;
    std::erase_if(_statesData.States, [](const UndoStates& s) { return s.IsTemp; });
    if (_hintComponent)
        _hintComponent->UpdateAvailableForDragCards(false);
    ActivateUndoButton();
}

} // namespace Cardora::Controller
