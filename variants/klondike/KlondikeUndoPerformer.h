#pragma once

// Klondike's undo history and saved last game, stored as JSON under "KlondikeLastGame". The
// saved game keeps the whole history (including a snapshot written when the application was
// paused), the counters, the deal and the draw rule; loading rebuilds the table from the last
// snapshot and drops the temporary ones, so undo returns to the last real move.

#include "core/UndoPerformer.h"
#include "variants/klondike/KlondikeUndoData.h"

#include <optional>
#include <string>
#include <string_view>

namespace Cardora::Controller {

class KlondikeCardLogic;

class KlondikeUndoPerformer : public UndoPerformer {
public:
    static constexpr const char* kLastGameKey = "KlondikeLastGame";

    UndoData& StatesData() override { return _statesData; }
    const UndoData& StatesData() const override { return _statesData; }
    void SetStatesData(const UndoData& data) override;
    std::string LastGameKey() const override { return kLastGameKey; }
    void SaveGame(int time, int steps, int score) override;
    void LoadGame() override;
    bool IsHasGame() override;

    // The controller as a Klondike controller, or null.
    KlondikeCardLogic* Logic() const;

    static std::string ToJson(const KlondikeUndoData& data);
    // Null (and an error logged) when the text is not a saved game.
    static std::optional<KlondikeUndoData> FromJson(std::string_view text);

private:
    KlondikeUndoData _statesData;
};

} // namespace Cardora::Controller
