#pragma once

// Spider's undo history and saved last game, stored as JSON under "SpiderLastGame". Undo
// restores the table as the last snapshot recorded it (a move, a completed run or a deal from
// the stock alike) and then recomputes the draggable tint of every pile, so it matches the
// restored table. The saved game keeps the whole history (including a snapshot written when the
// application was paused), the counters, the deal and the suit mode; loading rebuilds the table
// from the last snapshot with that suit mode and drops the temporary snapshots, so undo returns
// to the last real move.
//
// A saved game is checked as a whole before anything is built from it: one that cannot be read
// or does not fit the table (a pile or card that is not there, a card whose suit or rank is not
// the one its number has under the saved suit mode) is not offered (IsHasGame), and continuing
// it anyway (LoadGame) deals a new game instead, with the reason in the log.

#include "core/UndoPerformer.h"
#include "variants/spider/SpiderUndoData.h"

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

namespace Cardora::Controller {

class SpiderCardLogic;

class SpiderUndoPerformer : public UndoPerformer {
public:
    static constexpr const char* kLastGameKey = "SpiderLastGame";

    UndoData& StatesData() override { return _statesData; }
    const UndoData& StatesData() const override { return _statesData; }
    // A Spider record is taken whole; any other record gives its common fields.
    void SetStatesData(const UndoData& data) override;
    std::string LastGameKey() const override { return kLastGameKey; }
    void Undo(bool removeOnlyState) override;
    void SaveGame(int time, int steps, int score) override;
    void LoadGame() override;
    bool IsHasGame() override;

    // The controller as a Spider controller, or null.
    SpiderCardLogic* Logic() const;

    static std::string ToJson(const SpiderUndoData& data);
    // The record the text holds; null when the text is not a readable Spider saved game, and
    // then `problem` (when given) says why. Whether it fits a table is not checked here.
    static std::optional<SpiderUndoData> FromJson(std::string_view text,
                                                  std::string* problem = nullptr);
    // Why a card of the record is not the card its number gives under the record's suit mode
    // ("States[2]: card 14 has suit 1, but one suit gives it suit 0"); empty when none is.
    static std::string CardIdentityProblem(const SpiderUndoData& data);

private:
    // The stored saved game, and why it cannot be continued on this table when it cannot.
    struct StoredGame {
        // Set when it can be continued.
        std::optional<SpiderUndoData> record;
        // No saved game, or one without a position: nothing to offer, nothing damaged.
        bool absent = false;
        std::string problem;
    };
    StoredGame readSavedGame() const;
    void dealInstead(const StoredGame& stored);
    void retintPiles();

    SpiderUndoData _statesData;
    // Saved games only grow within a deal; the next save reserves this much up front.
    std::size_t _lastSaveBytes = 0;
};

} // namespace Cardora::Controller
