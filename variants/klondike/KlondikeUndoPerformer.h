#pragma once

// Klondike's undo history and saved last game, stored as JSON under "KlondikeLastGame". The
// saved game keeps the whole history (including a snapshot written when the application was
// paused), the counters, the deal and the draw rule; loading rebuilds the table from the last
// snapshot and drops the temporary ones, so undo returns to the last real move.
//
// A saved game is checked as a whole before anything is built from it: one that cannot be read
// or does not fit the table is not offered (IsHasGame), and continuing it anyway (LoadGame)
// deals a new game instead, with the reason in the log.

#include "core/UndoPerformer.h"
#include "variants/klondike/KlondikeUndoData.h"

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

namespace Cardora::Controller {

class KlondikeCardLogic;

class KlondikeUndoPerformer : public UndoPerformer {
public:
    static constexpr const char* kLastGameKey = "KlondikeLastGame";
    // The allowance a table set up with counted undo gives at every new deal (IsCountable on,
    // DefaultUndoCounts this); a rewarded video adds two more. Undo is unlimited otherwise.
    static constexpr int kDefaultUndoCounts = 3;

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
    // The record the text holds; null when the text is not a readable Klondike saved game, and
    // then `problem` (when given) says why. Whether it fits a table is not checked here.
    static std::optional<KlondikeUndoData> FromJson(std::string_view text,
                                                    std::string* problem = nullptr);

private:
    // The stored saved game, and why it cannot be continued on this table when it cannot.
    struct StoredGame {
        // Set when it can be continued.
        std::optional<KlondikeUndoData> record;
        // No saved game, or one without a position: nothing to offer, nothing damaged.
        bool absent = false;
        std::string problem;
    };
    StoredGame readSavedGame() const;
    void dealInstead(const StoredGame& stored);

    KlondikeUndoData _statesData;
    // Saved games only grow within a deal; the next save reserves this much up front.
    std::size_t _lastSaveBytes = 0;
};

} // namespace Cardora::Controller
