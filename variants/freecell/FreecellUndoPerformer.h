#pragma once

// Freecell's undo history and saved last game, stored as JSON under "FreecellLastGame". Undo
// restores the table as the last snapshot recorded it and then recomputes the draggable tint of
// every pile. The saved game keeps the whole history (with the snapshot written when the
// application was paused), the counters, the deal, the number of free cells and the
// difficulty; loading lays the table out for the saved game's cells, rebuilds it from the last
// snapshot and drops the temporary snapshots, so undo returns to the last real move.
//
// A saved game is checked against the table its own cell count gives.

#include "core/UndoPerformer.h"
#include "variants/freecell/FreecellAmountType.h"
#include "variants/freecell/FreecellUndoData.h"

#include <memory>
#include <optional>
#include <string>
#include <string_view>

namespace Cardora::Controller {

class FreecellCardLogic;

inline constexpr auto kFreecellCellCounts =
    Engine::JsonRecord::OneOf("is not 1, 2 or 4", FreecellAmountType::OneFreeCell,
                              FreecellAmountType::TwoFreeCell, FreecellAmountType::FourFreeCell);
inline constexpr auto kFreecellDifficulties = Engine::JsonRecord::OneOf(
    "is not 0 (random) or 1 (easy)", FreecellDifficultyType::Random, FreecellDifficultyType::Easy);

// The Freecell saved game: the common fields, then the number of free cells and the difficulty.
template <class Fields, RecordOf<FreecellUndoData> R>
void Describe(Fields& f, R& data) {
    DescribeCommonFields(f, data);
    f("AmountType", data.AmountType, kFreecellCellCounts);
    f("Difficulty", data.Difficulty, kFreecellDifficulties);
}

class FreecellUndoPerformer : public UndoPerformerOf<FreecellUndoPerformer, FreecellUndoData> {
public:
    static constexpr const char* kLastGameKey = "FreecellLastGame";

    std::string LastGameKey() const override { return kLastGameKey; }
    void Undo(UndoAction action) override;

    // The widest table a saved game may name: foundations, columns and every free-cell slot of
    // the table, numbered as a four-cell game numbers them. A saved game is held to the table
    // of its own cell count (TableFor).
    TableShape SavedGameShape() const override;
    // The piles a game with `cells` free cells numbers, on this table (only as many cells as it
    // has slots for), and the size of the deal.
    TableShape TableFor(FreecellAmountType cells) const;

    // The controller as a Freecell controller, or null.
    FreecellCardLogic* Logic() const;

protected:
    std::string LogPrefix() const override { return "FreecellUndoPerformer: "; }
    void RecordTableFields() override;
    std::string SavedGameProblem(const UndoData& saved) const override;
    std::string LoadProblem(const UndoData& saved) override;

private:
    // Makes the saved game's options the running ones and numbers the piles for its cells.
    void adoptOptions(FreecellAmountType cells, FreecellDifficultyType difficulty);
};

} // namespace Cardora::Controller
