#include "variants/freecell/FreecellUndoPerformer.h"

#include "core/Deck.h"
#include "core/UndoDataCheck.h"
#include "core/UndoDataJson.h"
#include "platform/Json.h"
#include "variants/freecell/FreecellCardLogic.h"

#include <algorithm>
#include <utility>

namespace Cardora::Controller {

FreecellCardLogic* FreecellUndoPerformer::Logic() const {
    return dynamic_cast<FreecellCardLogic*>(_cardLogicComponent);
}

void FreecellUndoPerformer::Undo(UndoAction action) {
    UndoPerformer::Undo(action);
    if (action == UndoAction::DropSnapshot || !_cardLogicComponent)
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

void FreecellUndoPerformer::RecordTableFields() {
    if (FreecellCardLogic* logic = Logic()) {
        _statesData.CardsNums = logic->CardNumberArray;
        _statesData.AmountType = logic->CurrentFreecellAmountType;
        _statesData.Difficulty = logic->CurrentDifficultyType;
    }
}

std::string FreecellUndoPerformer::SavedGameProblem(const UndoData& saved) const {
    if (!Logic())
        return "the table has no Freecell rules controller";
    // A one-cell game numbers 13 piles, a four-cell game 16: a record naming a cell its own
    // game did not have is damaged, even though this table has the slot.
    return UndoDataCheck::SavedGameProblem(
        saved, TableFor(static_cast<const FreecellUndoData&>(saved).AmountType));
}

void FreecellUndoPerformer::adoptOptions(FreecellAmountType cells,
                                         FreecellDifficultyType difficulty) {
    FreecellCardLogic* logic = Logic();
    logic->SetFreecellAmountImmediately(cells);
    logic->SetFreecellDifficultyImmediately(difficulty);
    logic->InitAllDeckArray();
}

std::string FreecellUndoPerformer::LoadProblem(const UndoData& saved) {
    // The pile list must be the saved game's (its cells in play, the others hidden and
    // emptied) before a card is moved; if the table still cannot take the position, the
    // options in force before are put back for the fresh deal.
    const auto& record = static_cast<const FreecellUndoData&>(saved);
    FreecellCardLogic* logic = Logic();
    const FreecellAmountType cellsBefore = logic->CurrentFreecellAmountType;
    const FreecellDifficultyType difficultyBefore = logic->CurrentDifficultyType;
    adoptOptions(record.AmountType, record.Difficulty);
    std::string problem = RestoreProblem(record.States.back());
    if (!problem.empty())
        adoptOptions(cellsBefore, difficultyBefore);
    return problem;
}

} // namespace Cardora::Controller
