#include "variants/freecell/FreecellUndoPerformer.h"

#include "core/CardLogic.h"
#include "core/Deck.h"

namespace Cardora::Controller {

void FreecellUndoPerformer::Undo(bool removeOnlyState) {
    UndoPerformer::Undo(removeOnlyState);
    if (removeOnlyState || !_cardLogicComponent)
        return;
    for (Deck* deck : _cardLogicComponent->AllDeckArray)
        deck->UpdateBackgroundColor();
}

void FreecellUndoPerformer::SaveGame(int, int, int) {}

} // namespace Cardora::Controller
