#pragma once

// Klondike's undo history and saved last game, stored as JSON under "KlondikeLastGame". The
// saved game keeps the whole history (including a snapshot written when the application was
// paused), the counters, the deal and the draw rule, which loading puts back in force.

#include "core/UndoPerformer.h"
#include "variants/klondike/KlondikeUndoData.h"

#include <memory>
#include <optional>
#include <string>
#include <string_view>

namespace Cardora::Controller {

class KlondikeCardLogic;

inline constexpr auto kKlondikeRules =
    Engine::JsonRecord::OneOf("is not 0 (draw one) or 1 (draw three)",
                              Model::Enum::DeckRule::ONE_RULE, Model::Enum::DeckRule::THREE_RULE);

// The Klondike saved game: the common fields, then the draw rule.
template <class Fields, RecordOf<KlondikeUndoData> R>
void Describe(Fields& f, R& data) {
    DescribeCommonFields(f, data);
    f("Rule", data.Rule, kKlondikeRules);
}

class KlondikeUndoPerformer : public UndoPerformerOf<KlondikeUndoPerformer, KlondikeUndoData> {
public:
    static constexpr const char* kLastGameKey = "KlondikeLastGame";
    // The allowance a table set up with counted undo gives at every new deal (IsCountable on,
    // DefaultUndoCounts this); a rewarded video adds two more. Undo is unlimited otherwise.
    static constexpr int kDefaultUndoCounts = 3;

    std::string LastGameKey() const override { return kLastGameKey; }

    // The controller as a Klondike controller, or null.
    KlondikeCardLogic* Logic() const;

protected:
    std::string LogPrefix() const override { return "KlondikeUndoPerformer: "; }
    void RecordTableFields() override;
    void ApplyRecordOptions() override;
};

} // namespace Cardora::Controller
