#pragma once

// Lifetime statistics of the table's game. A game keeps one record or several (one per variant
// it counts apart, such as a draw rule), each in the preferences store as ten integers joined
// by "/":
//     time at the table / sum of won game clocks / average game time / games started /
//     games won / moves / sum of winning scores / average score / best time / fewest moves
// (seconds for the times; 0 for "no best yet"). Every change is written at once. Counts and
// sums stop at their type's maximum rather than wrap.
//
// Besides its form (ten whole numbers; the two game counts 32-bit), a record must hold what
// every record the controller writes holds, whatever the order of the hooks: no negative value;
// no more games won than started; each average no larger than its sum, and 0 while its divisor
// is; a best time no longer than the won clocks together; and no best yet without a won game.
// A record that breaks any of these is treated as damaged.
//
// The session drives it through the named event hooks below (invoking a hook with no handler
// bound does nothing); callers use the hooks, not the handlers. A game with two records has
// the statistics window's pair of toggles choose the one shown (CurrentStatisticRule: the
// first record for ONE_RULE, the second for THREE_RULE), and its rules controller tells the
// controller the record of every new game through InitRuleToggle. While the window shows
// another record than the running game's, the table clock stands still.
//
// The table scene sets the record keys of its game, which record the running game counts in,
// the toggles and the value labels before the scene wakes. Without record keys nothing is saved.

#include "core/DeckRule.h"
#include "platform/Component.h"
#include "platform/Event.h"
#include "platform/Handle.h"
#include "platform/Text.h"
#include "platform/Toggle.h"

#include <cstdint>
#include <functional>
#include <optional>
#include <set>
#include <string>
#include <vector>

class StatisticsController : public Engine::Component {
public:
    // The one instance of the live table scene, or null.
    static StatisticsController* Instance;

    Engine::Event<> SaveStat;
    Engine::Event<> GetStat;
    Engine::Event<std::int64_t> IncreaseGamesTime;
    Engine::Event<> PlayedGames;
    Engine::Event<std::int64_t> PlayedGamesTime;
    Engine::Event<std::int64_t> IncreaseScore;
    Engine::Event<> IncreaseWonGames;
    Engine::Event<> AverageTime;
    Engine::Event<std::int64_t> BestTime;
    Engine::Event<> AverageScore;
    Engine::Event<std::int64_t> BestMoves;
    Engine::Event<> Moves;

    Cardora::Model::Enum::DeckRule CurrentStatisticRule = Cardora::Model::Enum::DeckRule::ONE_RULE;

    // --- Set by the table scene ----------------------------------------------------------
    // The keys of the records the table keeps, in the order of the window's switch.
    std::vector<std::string> _recordKeys;
    // The index of the record the running game's events count in; none: the shown one.
    std::function<std::size_t()> _runningRecord;
    // The statistics window's switch between two records (such as two draw rules).
    Engine::Toggle* _oneDrawRuleToggle = nullptr;
    Engine::Toggle* _threeDrawRuleToggle = nullptr;
    // The window's value labels; any may be absent.
    Engine::Text* GameTimeAmountText = nullptr;
    Engine::Text* AverageGameTimeText = nullptr;
    Engine::Text* BestGameTimeText = nullptr;
    Engine::Text* BestGameMovesText = nullptr;
    Engine::Text* PlayedGamesAmountText = nullptr;
    Engine::Text* WonGamesAmountText = nullptr;
    Engine::Text* MovesAmountText = nullptr;
    Engine::Text* AverageScoreAmountText = nullptr;
    Engine::Text* GameVersionText = nullptr;

    // --- The values of the loaded record; setting one refreshes its label ------------------
    std::int64_t GameTimeAmount() const { return _gameTimeAmount; }
    std::int64_t TimeForAllPlayedGames() const { return _timeForAllPlayedGames; }
    std::int64_t AverageGameTime() const { return _averageGameTime; }
    std::int32_t PlayedGamesAmount() const { return _playedGamesAmount; }
    std::int32_t WonGamesAmount() const { return _wonGamesAmount; }
    std::int64_t MovesAmount() const { return _movesAmount; }
    std::int64_t AllScoreAmount() const { return _allScoreAmount; }
    std::int64_t AverageScoreAmount() const { return _averageScoreAmount; }
    std::int64_t BestGameTime() const { return _bestGameTime; }
    std::int64_t BestGameMoves() const { return _bestGameMoves; }
    const std::string& GameVersion() const { return _gameVersion; }

    void SetGameTimeAmount(std::int64_t value);
    void SetTimeForAllPlayedGames(std::int64_t value);
    void SetAverageGameTime(std::int64_t value);
    void SetPlayedGamesAmount(std::int32_t value);
    void SetWonGamesAmount(std::int32_t value);
    void SetMovesAmount(std::int64_t value);
    void SetAllScoreAmount(std::int64_t value);
    void SetAverageScoreAmount(std::int64_t value);
    void SetBestGameTime(std::int64_t value);
    void SetBestGameMoves(std::int64_t value);
    // Shown as "GAME VERSION V." followed by the version, in the player's language (again
    // after a change of language).
    void SetGameVersion(std::string version);

    // --- Operations ----------------------------------------------------------------------
    // Sets the window's toggles with notification, so their listeners switch the shown rule:
    // for ONE_RULE draw one on, then draw three off; otherwise draw one off, then draw three on.
    void InitRuleToggle(Cardora::Model::Enum::DeckRule rule);
    // The record of a draw rule among a game's two: the first for ONE_RULE, the second for
    // THREE_RULE.
    static std::size_t RecordOfRule(Cardora::Model::Enum::DeckRule rule) {
        return static_cast<std::size_t>(rule);
    }
    // Shows the other record (and loads it) when the rule differs from the shown one.
    void ChangeStatisticType(Cardora::Model::Enum::DeckRule rule);

    // The record of the running game is written; the shown record is loaded.
    void SaveStatisticInPrefs();
    void GetStatisticFromPrefs();
    // Writes the values under `key`, unless the record stored there was found damaged.
    void SaveByRule(const std::string& key);
    // Reads the record under `key` into the values, creating a fresh all-zero record when
    // there is none. A damaged record stops the reading at its first bad piece (one of the wrong
    // form, or at odds with the pieces before it; the values read before it stay), is logged,
    // and is never overwritten afterwards.
    void GetByRule(const std::string& key);
    static std::string GetGameVersion();
    // "hh:mm:ss", each part at least two digits: 3725 → "01:02:05", 360000 → "100:00:00".
    static std::string ConvertLongToTimeFormat(std::int64_t seconds);
    // The ten values in record order, joined by "/".
    std::string FormatRecord() const;

    // The hook handlers; each change is saved at once. A negative clock, score or move count
    // is logged and not counted.
    void IncreasePlayedGamesAmount();
    void IncreaseMovesAmount();
    void IncreasePlayedGamesTime(std::int64_t seconds);
    void IncreaseScoreAmount(std::int64_t score);
    // A win the record never saw start (its game was counted under the other draw rule's
    // record, or was set up from outside the session) counts as started too.
    void IncreaseWonGamesAmount();
    // Averages are left as stored while their divisor is 0.
    void GetAverageGameTime();
    void GetAverageScore();
    // Bests come from won games: with no win counted, or a time beyond the won clocks counted,
    // nothing changes (logged).
    void SetBestWinTime(std::int64_t seconds);
    void SetBestWinMoves(std::int64_t moves);

    // The table clock, one step of the fixed-rate update: counts one second at the table when
    // more than a second of real time has passed since the last count, however long the gap
    // (time spent paused or in the background is not counted; the first step counts at once).
    void GameTimer();

    // Whether the record under `key` was found damaged in this run (and is left alone).
    bool IsDamaged(const std::string& key) const { return _damagedRecords.count(key) != 0; }

protected:
    void awake() override;
    void start() override;
    void update() override;
    void fixedUpdate() override;
    void onDestroy() override;

private:
    // The key the running game's events are counted under, or none for a table without records.
    std::optional<std::string> runningKey() const;
    // The key of the record that is shown (and held in the values), or none.
    std::optional<std::string> shownKey() const;
    // The record at `index`, the last one past the end; none without records.
    std::optional<std::string> recordKey(std::size_t index) const;
    // The index recordKey would use, and those of the shown and the running record.
    std::size_t recordIndex(std::size_t index) const;
    std::size_t shownIndex() const;
    std::size_t runningIndex() const;
    // Reads the ten pieces of a record in order; false at the first bad piece.
    bool readRecord(const std::string& key, const std::string& record);
    // Whether a count handed in by a hook can be counted; logs why not.
    static bool countable(std::int64_t value, const char* what);
    void bindHooks();
    void unbindHooks();

    std::int64_t _gameTimeAmount = 0;
    std::int64_t _timeForAllPlayedGames = 0;
    std::int64_t _averageGameTime = 0;
    std::int32_t _playedGamesAmount = 0;
    std::int32_t _wonGamesAmount = 0;
    std::int64_t _movesAmount = 0;
    std::int64_t _allScoreAmount = 0;
    std::int64_t _averageScoreAmount = 0;
    std::int64_t _bestGameTime = 0;
    std::int64_t _bestGameMoves = 0;
    std::string _gameVersion;
    // The language change the version line was last written for.
    std::uint64_t _versionLanguage = 0;

    // Real time of the last clock count; none before the first.
    std::optional<double> _lastTime;
    int _time = 1;

    std::set<std::string> _damagedRecords;

    // The toggles may be destroyed first when the scene unloads.
    Engine::Handle<Engine::Toggle> _oneToggleAlive;
    Engine::Handle<Engine::Toggle> _threeToggleAlive;
};
