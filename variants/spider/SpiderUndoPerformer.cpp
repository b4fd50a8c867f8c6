#include "variants/spider/SpiderUndoPerformer.h"

#include "core/CardLogic.h"
#include "core/Deck.h"

namespace Cardora::Controller {

void SpiderUndoPerformer::Undo(bool removeOnlyState) {
    UndoPerformer::Undo(removeOnlyState);
    if (removeOnlyState || !_cardLogicComponent)
        return;
    for (Deck* deck : _cardLogicComponent->AllDeckArray)
        deck->UpdateBackgroundColor();
}

void SpiderUndoPerformer::SaveGame(int, int, int) {}

} // namespace Cardora::Controller
