#pragma once

// Freecell's undo history and saved last game, stored as JSON under "FreecellLastGame". Undo
// restores the table as the last snapshot recorded it and then recomputes the draggable tint of
// every pile. The saved game keeps the whole history (with the snapshot written when the
// application was paused), the counters, the deal, the number of free cells and the
// difficulty; loading lays the table out for the saved game's cells, rebuilds it from the last
// snapshot and drops the temporary snapshots, so undo returns to the last real move.
//
// A saved game is checked as a whole against the table its own cell count gives before
// anything is built from it: one that cannot be read or does not fit is not offered
// (IsHasGame), and continuing it anyway (LoadGame) deals a new game instead, with the reason in
// the log.

#include "core/UndoPerformer.h"
#include "variants/freecell/FreecellAmountType.h"
#include "variants/freecell/FreecellUndoData.h"

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

namespace Cardora::Controller {

class FreecellCardLogic;

class FreecellUndoPerformer : public UndoPerformer {
public:
    static constexpr const char* kLastGameKey = "FreecellLastGame";

    UndoData& StatesData() override { return _statesData; }
    const UndoData& StatesData() const override { return _statesData; }
    // Keeps the Freecell fields when given a Freecell record.
    void SetStatesData(const UndoData& data) override;
    std::string LastGameKey() const override { return kLastGameKey; }
    void Undo(bool removeOnlyState) override;
    void SaveGame(int time, int steps, int score) override;
    void LoadGame() override;
    bool IsHasGame() override;

    // The widest table a saved game may name: foundations, columns and every free-cell slot of
    // the table, numbered as a four-cell game numbers them. A saved game is held to the table
    // of its own cell count (TableFor).
    TableShape SavedGameShape() const override;
    // The piles a game with `cells` free cells numbers, on this table (only as many cells as it
    // has slots for), and the size of the deal.
    TableShape TableFor(FreecellAmountType cells) const;

    // The controller as a Freecell controller, or null.
    FreecellCardLogic* Logic() const;

    static std::string ToJson(const FreecellUndoData& data);
    // The record the text holds; null when the text is not a readable Freecell saved game, and
    // then `problem` (when given) says why. Whether it fits a table is not checked here.
    static std::optional<FreecellUndoData> FromJson(std::string_view text,
                                                    std::string* problem = nullptr);

private:
    // The stored saved game, and why it cannot be continued on this table when it cannot.
    struct StoredGame {
        // Set when it can be continued.
        std::optional<FreecellUndoData> record;
        // No saved game, or one without a position: nothing to offer, nothing damaged.
        bool absent = false;
        std::string problem;
    };
    StoredGame readSavedGame() const;
    void dealInstead(const StoredGame& stored);
    // Makes the saved game's options the running ones and numbers the piles for its cells.
    void adoptOptions(FreecellAmountType cells, FreecellDifficultyType difficulty);

    FreecellUndoData _statesData;
    // Saved games only grow within a deal; the next save reserves this much up front.
    std::size_t _lastSaveBytes = 0;
};

} // namespace Cardora::Controller
