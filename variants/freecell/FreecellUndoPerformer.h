#pragma once

// Freecell's undo history. Undo restores the table as the last snapshot recorded it (the pile
// numbers are those of the running game's pile list, so the free cells in play) and then
// recomputes the draggable highlight of every pile, so the tint matches the restored table.
//
// FIXME: the saved game is not written yet. SaveGame stores nothing, so there is never a last
// game to continue; the history lives as long as the scene. It must not fall back on another
// game's saved-game key.

#include "core/UndoData.h"
#include "core/UndoPerformer.h"

#include <string>

namespace Cardora::Controller {

class FreecellUndoPerformer : public UndoPerformer {
public:
    static constexpr const char* kLastGameKey = "FreecellLastGame";

    UndoData& StatesData() override { return _statesData; }
    const UndoData& StatesData() const override { return _statesData; }
    void SetStatesData(const UndoData& data) override { _statesData = data; }
    std::string LastGameKey() const override { return kLastGameKey; }
    void Undo(bool removeOnlyState) override;
    void SaveGame(int time, int steps, int score) override;
    void LoadGame() override {}
    bool IsHasGame() override { return false; }

private:
    UndoData _statesData;
};

} // namespace Cardora::Controller
