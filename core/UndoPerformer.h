#pragma once

// The undo history of the running deal and the saved last game. Before every player move the
// rules controller records a snapshot of the whole table; undo restores the last one. Undo can
// be limited to an allowance that a rewarded video refills.
//
// The saved last game is the record as JSON under the game's preferences key. It is checked as
// a whole before anything is built from it: one that cannot be read or does not fit the table
// is not offered (IsHasGame), and continuing it anyway (LoadGame) deals a new game instead,
// with the reason in the log. The next save would replace such a rejected saved game, so it is
// kept aside first (RejectedSavedGame: a file in the data folder, or else a store key of its
// own); when it can be kept nowhere, this run neither saves over it nor deletes it. Loading
// rebuilds the table from the last snapshot and drops the temporary ones, so undo returns to
// the last real move. Each game supplies its record type, its key and, through the hooks
// below, its own record fields, table shape and options.

#include "ads/AdTypes.h"
#include "core/SnapshotKind.h"
#include "core/UndoData.h"
#include "core/UndoDataCheck.h"
#include "core/UndoDataJson.h"
#include "platform/Animator.h"
#include "platform/Button.h"
#include "platform/Component.h"
#include "platform/Json.h"
#include "platform/Text.h"

#include <cstddef>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace Cardora::Controller {

class CardLogic;
class Deck;
class GameManager;
class HintManager;
struct TableContext;

// An undo restores the table to the last snapshot, or only drops that snapshot.
enum class UndoAction { Restore, DropSnapshot };

class UndoPerformer : public Engine::Component {
public:
    // Set by the table scene.
    CardLogic* _cardLogicComponent = nullptr;
    GameManager* _gameMgrComponent = nullptr;
    HintManager* _hintComponent = nullptr;
    Engine::Button* _undoButton = nullptr;
    Engine::Animator* _undoButtonAnim = nullptr;
    Engine::Text* _undoAvailableCountsText = nullptr;
    bool IsCountable = false;
    int DefaultUndoCounts = 0;

    int AvailableUndoCounts = 0;
    std::string _undoBtnAnimationKey = "IsAnimate";

    // Takes the rules controller, session and hints of the table.
    void Bind(const TableContext& table);

    // The game's record (history and saved game).
    virtual UndoData& StatesData() = 0;
    virtual const UndoData& StatesData() const = 0;
    virtual void SetStatesData(const UndoData& data) = 0;
    virtual std::string LastGameKey() const = 0;
    // Restores the last snapshot (a press of the undo button), or only drops it. A press while a
    // hint flight or auto-complete moves cards is ignored, as is one whose snapshot does not fit
    // the table (logged; the table, the history and the allowance stay as they are).
    virtual void Undo(UndoAction action);
    // Writes the record with the counters and the deal; a record that cannot be written is
    // logged and the previous saved game kept, as is a rejected one nothing else could keep.
    virtual void SaveGame(int time, int steps, int score);
    virtual void LoadGame();
    virtual bool IsHasGame();

    void AddUndoState(const std::vector<Deck*>& allDeckArray, SnapshotKind kind);
    void ActivateUndoButton();
    bool IsHasUndoState() const;
    void ResetUndoStates();
    void UpdateUndoCounts();
    void InitCardsNumberArray();
    // Not while a rejected saved game could be kept nowhere else.
    void DeleteLastGame();
    // The rewarded-video callback: two more undos on Rewarded, nothing otherwise.
    void DarUndos(Oskel::AdResult result, const std::string& type, double amount);

    static UndoStates MakeSnapshot(const std::vector<Deck*>& allDeckArray, SnapshotKind kind);

    // What a saved game must fit: the piles of the controller's AllDeckArray or, before the
    // controller has numbered them (a saved game is offered before the table is set up), the
    // piles the base numbering will give it (foundations, columns, waste and stock); and its
    // deal size. A game that numbers its piles otherwise answers its own.
    virtual TableShape SavedGameShape() const;

protected:
    void awake() override;

    // The start of this performer's log lines ("KlondikeUndoPerformer: ").
    virtual std::string LogPrefix() const { return "UndoPerformer: "; }
    // The record as one JSON object: the common fields, then the game's own.
    virtual void WriteRecord(Engine::Json::Writer& out) const;
    // The game's record read from a saved game; null when the text is not a readable one, and
    // then `problem` says why.
    virtual std::unique_ptr<UndoData> ReadRecord(std::string_view text, std::string* problem) const;
    // Copies the deal and the game's own options from the controller into the record, before
    // a save.
    virtual void RecordTableFields();
    // Why a readable saved game with a position does not fit this table; empty when it fits.
    virtual std::string SavedGameProblem(const UndoData& saved) const;
    // Why the last snapshot of a saved game about to be continued cannot be restored; empty
    // when it can. A game whose pile list depends on the saved options lays the table out for
    // them first, and puts its own options back when the answer is not empty.
    virtual std::string LoadProblem(const UndoData& saved);
    // Makes `record` (one ReadRecord gave) the running record.
    virtual void AdoptRecord(UndoData&& record);
    // An empty record, for a fresh deal.
    virtual void ClearRecord();
    // Puts the loaded record's options into force on the controller, before its position is
    // laid out.
    virtual void ApplyRecordOptions();
    // After a saved game's position has been laid out.
    virtual void OnGameRestored() {}

    // Lays the table out as the snapshot records it, reusing the card objects: every pile is
    // emptied, the cards of the deal go to the stock, and each pile record takes its cards from
    // there and gives them the recorded identities. The snapshot is checked first: one that
    // does not fit the table is logged and refused (false) with the table untouched.
    bool RestoreSnapshot(const UndoStates& state);
    // Why the snapshot cannot be restored onto the table as it is now; empty when it can.
    std::string RestoreProblem(const UndoStates& state) const;

private:
    // The stored saved game, and why it cannot be continued on this table when it cannot.
    struct StoredGame {
        // Set when it can be continued.
        std::unique_ptr<UndoData> record;
        // No saved game, or one without a position: nothing to offer, nothing damaged.
        bool absent = false;
        std::string problem;
        // The stored value as text.
        std::string text;
    };
    StoredGame readSavedGame() const;
    void dealInstead(const StoredGame& stored);
    // Keeps a rejected saved game aside, once per text; holds it in place when that fails.
    void keepRejected(const StoredGame& stored);

    bool cardsAreMoving() const;
    void showCounts(bool visible);

    // Saved games only grow within a deal; the next save reserves this much up front.
    std::size_t _lastSaveBytes = 0;
    // The rejected text kept last (the whole text: two texts sharing a hash are both kept).
    std::optional<std::string> _keptRejectedText;
    // A rejected saved game could be kept nowhere else: its key is left alone in this run.
    bool _holdsRejectedGame = false;
};

// A game's performer over its own record type. `Game` derives from it; the record is described
// next to it, the common fields first and then the game's own:
//
//     template <class Fields, RecordOf<Record> R>
//     void Describe(Fields& f, R& data) {
//         DescribeCommonFields(f, data);
//         f("Rule", data.Rule, kRules);
//     }
template <class Game, class Record>
class UndoPerformerOf : public UndoPerformer {
public:
    UndoData& StatesData() override { return _statesData; }
    const UndoData& StatesData() const override { return _statesData; }
    // A record of this game is taken whole; any other record gives its common fields.
    void SetStatesData(const UndoData& data) override {
        if (const auto* own = dynamic_cast<const Record*>(&data)) {
            _statesData = *own;
            return;
        }
        static_cast<UndoData&>(_statesData) = data;
    }

    static std::string ToJson(const Record& data) {
        Engine::Json::Writer out;
        Engine::JsonRecord::Write(out, data);
        return out.take();
    }
    // The record the text holds; null when the text is not a readable saved game of this game,
    // and then `problem` (when given) says why. Whether it fits a table is not checked here.
    static std::optional<Record> FromJson(std::string_view text, std::string* problem = nullptr) {
        // Built in place and returned by name: a record has no move, and a copy of a long game
        // costs as much as reading it.
        std::optional<Record> data(std::in_place);
        if (!UndoDataJson::ReadSavedGame(text, *data, problem))
            data.reset();
        return data;
    }

protected:
    void WriteRecord(Engine::Json::Writer& out) const override {
        Engine::JsonRecord::Write(out, _statesData);
    }
    std::unique_ptr<UndoData> ReadRecord(std::string_view text,
                                         std::string* problem) const override {
        auto data = std::make_unique<Record>();
        if (!UndoDataJson::ReadSavedGame(text, *data, problem))
            return nullptr;
        return data;
    }
    // `record` is always one ReadRecord gave.
    void AdoptRecord(UndoData&& record) override {
        _statesData = std::move(static_cast<Record&>(record));
    }
    void ClearRecord() override { _statesData = Record{}; }

    Record _statesData;
};

} // namespace Cardora::Controller
