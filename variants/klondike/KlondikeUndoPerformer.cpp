/*
 * Carries the draw rule and the array of card numbers between the Klondike controller and the undo
 * record. If the controller is not a Klondike one, both directions change nothing.
 */
#include "variants/klondike/KlondikeUndoPerformer.h"

#include "core/UndoDataJson.h"
#include "platform/Json.h"
#include "variants/klondike/KlondikeCardLogic.h"

#include <utility>

namespace Cardora::Controller {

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
        // Both rule fields take the saved value, so they agree after a load.
        logic->TempRule = _statesData.Rule;
        logic->CurrentRule = _statesData.Rule;
        InitCardsNumberArray();
    }
}

} // namespace Cardora::Controller
