#pragma once

// Spider's undo history and saved last game, stored as JSON under "SpiderLastGame". Undo
// restores the table as the last snapshot recorded it (a move, a completed run or a deal from
// the stock alike) and then recomputes the draggable tint of every pile, so it matches the
// restored table. The saved game keeps the whole history (including a snapshot written when the
// application was paused), the counters, the deal and the suit mode; loading rebuilds the table
// from the last snapshot with that suit mode and drops the temporary snapshots, so undo returns
// to the last real move.
//
// Besides the checks every saved game gets, a card whose suit or rank is not the one its number
// has under the saved suit mode makes the saved game unfit.

#include "core/UndoPerformer.h"
#include "variants/spider/SpiderUndoData.h"

#include <memory>
#include <optional>
#include <string>
#include <string_view>

namespace Cardora::Controller {

class SpiderCardLogic;

inline constexpr auto kSpiderSuitModes = Engine::JsonRecord::OneOf(
    "is not 0 (one suit), 1 (two suits) or 2 (four suits)", SpiderSuitsType::OneSuit,
    SpiderSuitsType::TwoSuits, SpiderSuitsType::FourSuits);

// The Spider saved game: the common fields, then the suit mode.
template <class Fields, RecordOf<SpiderUndoData> R>
void Describe(Fields& f, R& data) {
    DescribeCommonFields(f, data);
    f("SuitsType", data.SuitsType, kSpiderSuitModes);
}

class SpiderUndoPerformer : public UndoPerformerOf<SpiderUndoPerformer, SpiderUndoData> {
public:
    static constexpr const char* kLastGameKey = "SpiderLastGame";

    std::string LastGameKey() const override { return kLastGameKey; }
    void Undo(UndoAction action) override;

    // The controller as a Spider controller, or null.
    SpiderCardLogic* Logic() const;

    // Why a card of the record is not the card its number gives under the record's suit mode
    // ("States[2]: card 14 has suit 1, but one suit gives it suit 0"); empty when none is.
    static std::string CardIdentityProblem(const SpiderUndoData& data);

protected:
    std::string LogPrefix() const override { return "SpiderUndoPerformer: "; }
    void RecordTableFields() override;
    std::string SavedGameProblem(const UndoData& saved) const override;
    void ApplyRecordOptions() override;
    void OnGameRestored() override { retintPiles(); }

private:
    void retintPiles();
};

} // namespace Cardora::Controller
