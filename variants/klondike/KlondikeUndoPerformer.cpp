#include "variants/klondike/KlondikeUndoPerformer.h"

#include "core/UndoDataJson.h"
#include "platform/Json.h"
#include "variants/klondike/KlondikeCardLogic.h"

#include <utility>

namespace Cardora::Controller {

using Model::Enum::DeckRule;

void KlondikeUndoPerformer::WriteOwnFields(Engine::Json::Writer& out,
                                           const KlondikeUndoData& data) {
    out.field("Rule", static_cast<int>(data.Rule));
}

void KlondikeUndoPerformer::ReadOwnFields(Engine::Json::Value in, KlondikeUndoData& data,
                                          UndoDataJson::ReadProblem* problem) {
    Engine::Json::Value rule = in["Rule"];
    bool known = rule.isInt() && (rule.asInt() == static_cast<int>(DeckRule::ONE_RULE) ||
                                  rule.asInt() == static_cast<int>(DeckRule::THREE_RULE));
    if (!known && problem)
        problem->Note("Rule",
                      in.has("Rule") ? "is not 0 (draw one) or 1 (draw three)" : "is missing");
    data.Rule = known ? static_cast<DeckRule>(rule.asInt()) : DeckRule::ONE_RULE;
}

KlondikeCardLogic* KlondikeUndoPerformer::Logic() const {
    return dynamic_cast<KlondikeCardLogic*>(_cardLogicComponent);
}

void KlondikeUndoPerformer::RecordTableFields() {
    if (KlondikeCardLogic* logic = Logic()) {
        _statesData.CardsNums = logic->CardNumberArray;
        _statesData.Rule = logic->CurrentRule;
    }
}

void KlondikeUndoPerformer::ApplyRecordOptions() {
    if (KlondikeCardLogic* logic = Logic()) {
        logic->TempRule = _statesData.Rule;
        logic->CurrentRule = _statesData.Rule;
        InitCardsNumberArray();
    }
}

} // namespace Cardora::Controller
