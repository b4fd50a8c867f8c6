/*
 * Keeps lifetime counters for a card table, shows them in labels and stores them as one
 * slash-joined line per record. Events enter through hooks, whose handlers change the values in
 * memory and write the whole record back straight away. Those values belong to one record at a
 * time, the shown one, so switching the draw rule reloads them and saving first checks whose
 * numbers they are. Loading goes the other way: split, parse, check the pieces against each other,
 * then call the setters. Hooks must be bound before the first load, and are unbound when the
 * component is destroyed.
 */
#include "core/StatisticsController.h"

#include "core/Saturating.h"
#include "platform/Application.h"
#include "platform/Log.h"
#include "platform/PreferencesStore.h"
#include "platform/TextCatalog.h"
#include "platform/Time.h"

#include <algorithm>
#include <charconv>
#include <string_view>
#include <vector>

using Cardora::Model::saturatingAdd;
using Cardora::Model::Enum::DeckRule;

StatisticsController* StatisticsController::Instance = nullptr;

namespace {

// Sizes the setter table and the parse buffer in readRecord. It has to agree with the Piece list,
// with FormatRecord and with the number of zeros in the fresh record below, or a new record would
// be refused at its first reading.
constexpr int kRecordPieces = 10;
constexpr const char* kFreshRecord = "0/0/0/0/0/0/0/0/0/0";
constexpr const char* kVersionKey = "core.statistics.version";
constexpr const char* kVersionLine = "GAME VERSION V.{0}";

// An absent label is skipped, so the setters work the same on a table that has no statistics
// window.
void show(Engine::Text* label, std::string text) {
    if (label)
        label->setText(std::move(text));
}

std::string twoDigits(std::int64_t value) {
    // Pads on the left and never cuts: 5 becomes "05", while 100 stays "100".
    std::string text = std::to_string(value);
    return text.size() < 2 ? std::string(2 - text.size(), '0') + text : text;
}

// The pieces between the "/" separators; empty pieces are dropped.
std::vector<std::string_view> splitRecord(std::string_view record) {
    // The views point into the caller's text, so that text must outlive them. Dropping an empty
    // piece moves the later ones forward: "5//7" gives "5" and "7", and a ten-piece record with a
    // blank in it comes out one short and is reported as missing its last piece.
    std::vector<std::string_view> pieces;
    std::size_t start = 0;
    // The bound includes the length itself, so a record ending in "/" makes one more pass that
    // finds an empty piece and drops it. The step past the end then finishes the loop.
    while (start <= record.size()) {
        std::size_t end = record.find('/', start);
        if (end == std::string_view::npos)
            end = record.size();
        if (end > start)
            pieces.push_back(record.substr(start, end - start));
        start = end + 1;
    }
    return pieces;
}

// A whole piece in plain decimal, with an optional leading "-", that fits the type.
template <class Int>
std::optional<Int> parseDecimal(std::string_view piece) {
    Int value{};
    const char* end = piece.data() + piece.size();
    auto [stop, error] = std::from_chars(piece.data(), end, value);
    // Both tests are needed: "12a" parses as 12 but stops before the end, and "3000000000" reaches
    // the end but is out of range for 32 bits. An empty piece, a leading "+" or a space fails too.
    if (error != std::errc() || stop != end)
        return std::nullopt;
    return value;
}

// The pieces of a record, in order.
enum Piece : int {
    // The numbering is the position in the stored text, and it also indexes the setter table in
    // readRecord. Moving an entry changes the meaning of records already stored.
    kTableTime,
    kWonClocks,
    kAverageTime,
    kPlayed,
    kWon,
    kMoves,
    kScores,
    kAverageScore,
    kBestTime,
    kFewestMoves,
};

std::string number(std::int64_t value) {
    return std::to_string(value);
}

// Why the value at `piece` cannot stand beside the others of its record; empty when it can.
std::string relationProblem(int piece, const std::int64_t* read) {
    // A case looks back at earlier pieces and never ahead, so the fault is reported at the later
    // piece of a conflicting pair. With an average time of 40 and 0 games started, the bad piece
    // is the games started, and the average before it is still read.
    const std::int64_t value = read[piece];
    switch (piece) {
    case kAverageTime:
        // The average is this sum divided by a count of at least 1, so it can equal the sum but
        // not exceed it.
        if (value > read[kWonClocks])
            return "an average time of " + number(value) + " s beyond the won clocks' sum of " +
                   number(read[kWonClocks]) + " s";
        break;
    case kPlayed:
        // GetAverageGameTime does nothing until a game has been started, so an average beside a
        // zero count cannot have come from it.
        if (value == 0 && read[kAverageTime] != 0)
            return "an average time of " + number(read[kAverageTime]) + " s with no game started";
        break;
    case kWon:
        if (value > read[kPlayed])
            return number(value) + " games won of " + number(read[kPlayed]) + " started";
        break;
    case kAverageScore:
        // Scores of 900 over 2 wins average 450. An average of 950 beside that sum would be
        // refused here.
        if (value > read[kScores])
            return "an average score of " + number(value) + " beyond the scores' sum of " +
                   number(read[kScores]);
        if (value != 0 && read[kWon] == 0)
            return "an average score of " + number(value) + " with no game won";
        break;
    case kBestTime:
        // The best time is one of the clocks added into the sum, and SetBestWinTime holds new ones
        // to the same limit.
        if (value > read[kWonClocks])
            return "a best time of " + number(value) + " s beyond the won clocks' sum of " +
                   number(read[kWonClocks]) + " s";
        if (value != 0 && read[kWon] == 0)
            return "a best time of " + number(value) + " s with no game won";
        break;
    case kFewestMoves:
        // Zero means no best yet, so it passes with no game won; any other value needs a win
        // behind it.
        if (value != 0 && read[kWon] == 0)
            return "fewest moves of " + number(value) + " with no game won";
        break;
    // The table time, the two sums and the moves have no relation of their own to keep. The sums
    // are checked from the side of the values derived from them.
    default:
        break;
    }
    return {};
}

} // namespace

// --- Lifecycle ------------------------------------------------------------------------------

void StatisticsController::awake() {
    Instance = this;
    _time = 1;
    // Must come before the GetStat call at the end of this method, which would otherwise reach no
    // handler and leave the values at zero.
    bindHooks();
    // Handles are taken while the toggles surely exist, so that onDestroy can tell whether each
    // one is still there.
    _oneToggleAlive = _oneDrawRuleToggle;
    _threeToggleAlive = _threeDrawRuleToggle;
    // The listeners ignore whether the toggle went on or off; in the window's exclusive pair the
    // toggle that turns on notifies last, so it decides the shown rule.
    if (_oneDrawRuleToggle)
        _oneDrawRuleToggle->onValueChanged().addListener(
            [this](bool) { ChangeStatisticType(DeckRule::ONE_RULE); });
    if (_threeDrawRuleToggle)
        _threeDrawRuleToggle->onValueChanged().addListener(
            [this](bool) { ChangeStatisticType(DeckRule::THREE_RULE); });
    GetStat.invoke();
}

// The game dealt or continued at scene start counts as started; both averages are brought up
// to date with it.
void StatisticsController::start() {
    AverageTime.invoke();
    PlayedGames.invoke();
    AverageScore.invoke();
}

// Compares the catalogue's version at each update, and rewrites the line once per language change
// because SetGameVersion stores the version it wrote for. An empty game version means no record
// has been loaded yet, so there is no line to refresh.
void StatisticsController::update() {
    if (!_gameVersion.empty() && _versionLanguage != Engine::TextCatalog::version())
        SetGameVersion(_gameVersion);
}

void StatisticsController::fixedUpdate() {
    GameTimer();
}

void StatisticsController::onDestroy() {
    // Another controller may have woken before this one is destroyed, and its pointer must not be
    // cleared.
    if (Instance == this)
        Instance = nullptr;
    unbindHooks();
    // The listeners capture this object, so a toggle that outlives it must drop them or it would
    // call into a destroyed controller.
    if (Engine::Toggle* one = _oneToggleAlive.get())
        one->onValueChanged().removeAllListeners();
    if (Engine::Toggle* three = _threeToggleAlive.get())
        three->onValueChanged().removeAllListeners();
}

// The handlers capture this object, which is why unbindHooks has to run before it goes.
// IncreaseGamesTime and PlayedGamesTime lead to the same handler, so a caller that invokes both
// for one game adds its clock twice.
void StatisticsController::bindHooks() {
    SaveStat.addListener([this] { SaveStatisticInPrefs(); });
    GetStat.addListener([this] { GetStatisticFromPrefs(); });
    IncreaseGamesTime.addListener([this](std::int64_t t) { IncreasePlayedGamesTime(t); });
    PlayedGames.addListener([this] { IncreasePlayedGamesAmount(); });
    PlayedGamesTime.addListener([this](std::int64_t t) { IncreasePlayedGamesTime(t); });
    IncreaseScore.addListener([this](std::int64_t s) { IncreaseScoreAmount(s); });
    IncreaseWonGames.addListener([this] { IncreaseWonGamesAmount(); });
    AverageTime.addListener([this] { GetAverageGameTime(); });
    BestTime.addListener([this](std::int64_t t) { SetBestWinTime(t); });
    AverageScore.addListener([this] { GetAverageScore(); });
    BestMoves.addListener([this](std::int64_t m) { SetBestWinMoves(m); });
    Moves.addListener([this] { IncreaseMovesAmount(); });
}

// Mirrors bindHooks hook for hook; one added there needs its line here.
void StatisticsController::unbindHooks() {
    SaveStat.removeAllListeners();
    GetStat.removeAllListeners();
    IncreaseGamesTime.removeAllListeners();
    PlayedGames.removeAllListeners();
    PlayedGamesTime.removeAllListeners();
    IncreaseScore.removeAllListeners();
    IncreaseWonGames.removeAllListeners();
    AverageTime.removeAllListeners();
    BestTime.removeAllListeners();
    AverageScore.removeAllListeners();
    BestMoves.removeAllListeners();
    Moves.removeAllListeners();
}

// --- Values ---------------------------------------------------------------------------------

void StatisticsController::SetGameTimeAmount(std::int64_t value) {
    // Like the other setters, this neither checks nor saves. The hook handlers do both around it,
    // and readRecord relies on it not writing while a record is being loaded.
    _gameTimeAmount = value;
    show(GameTimeAmountText, ConvertLongToTimeFormat(value));
}

void StatisticsController::SetTimeForAllPlayedGames(std::int64_t value) {
    _timeForAllPlayedGames = value;
}

void StatisticsController::SetAverageGameTime(std::int64_t value) {
    _averageGameTime = value;
    show(AverageGameTimeText, ConvertLongToTimeFormat(value));
}

void StatisticsController::SetPlayedGamesAmount(std::int32_t value) {
    _playedGamesAmount = value;
    show(PlayedGamesAmountText, std::to_string(value));
}

void StatisticsController::SetWonGamesAmount(std::int32_t value) {
    _wonGamesAmount = value;
    show(WonGamesAmountText, std::to_string(value));
}

void StatisticsController::SetMovesAmount(std::int64_t value) {
    _movesAmount = value;
    show(MovesAmountText, std::to_string(value));
}

void StatisticsController::SetAllScoreAmount(std::int64_t value) {
    _allScoreAmount = value;
}

void StatisticsController::SetAverageScoreAmount(std::int64_t value) {
    _averageScoreAmount = value;
    show(AverageScoreAmountText, std::to_string(value));
}

void StatisticsController::SetBestGameTime(std::int64_t value) {
    _bestGameTime = value;
    show(BestGameTimeText, ConvertLongToTimeFormat(value));
}

void StatisticsController::SetBestGameMoves(std::int64_t value) {
    _bestGameMoves = value;
    show(BestGameMovesText, std::to_string(value));
}

void StatisticsController::SetGameVersion(std::string version) {
    // The parameter is a copy, which lets update pass the field itself and have it assigned back.
    _gameVersion = std::move(version);
    _versionLanguage = Engine::TextCatalog::version();
    show(GameVersionText, Engine::TextCatalog::format(kVersionKey, kVersionLine, {_gameVersion}));
}

// --- Rule switch ----------------------------------------------------------------------------

void StatisticsController::InitRuleToggle(DeckRule rule) {
    if (rule == DeckRule::ONE_RULE) {
        if (_oneDrawRuleToggle)
            _oneDrawRuleToggle->setIsOn(true);
        if (_threeDrawRuleToggle)
            _threeDrawRuleToggle->setIsOn(false);
    } else {
        // Draw three is set last because its listener selects THREE_RULE on any notification; if
        // draw one's going off has just selected ONE_RULE, this puts it right.
        if (_oneDrawRuleToggle)
            _oneDrawRuleToggle->setIsOn(false);
        if (_threeDrawRuleToggle)
            _threeDrawRuleToggle->setIsOn(true);
    }
}

void StatisticsController::ChangeStatisticType(DeckRule rule) {
    if (rule == CurrentStatisticRule)
        return;
    // The rule has to change before the load, since the shown key is worked out from it. The old
    // values need no saving here, because the handlers write each change as it happens.
    CurrentStatisticRule = rule;
    GetStatisticFromPrefs();
}

// --- Records --------------------------------------------------------------------------------

std::size_t StatisticsController::recordIndex(std::size_t index) const {
    // The clamp lets a table with a single record work under both rules: index 1 of one key
    // becomes 0. The empty case is answered first, as the size minus one would wrap around to a
    // huge number.
    return _recordKeys.empty() ? 0 : std::min(index, _recordKeys.size() - 1);
}

std::size_t StatisticsController::shownIndex() const {
    return recordIndex(RecordOfRule(CurrentStatisticRule));
}

std::size_t StatisticsController::runningIndex() const {
    // Calling an empty std::function throws, so a table that sets none falls back to the shown
    // record.
    return _runningRecord ? recordIndex(_runningRecord()) : shownIndex();
}

std::optional<std::string> StatisticsController::recordKey(std::size_t index) const {
    if (_recordKeys.empty())
        return std::nullopt;
    return _recordKeys[recordIndex(index)];
}

std::optional<std::string> StatisticsController::runningKey() const {
    return recordKey(runningIndex());
}

std::optional<std::string> StatisticsController::shownKey() const {
    return recordKey(shownIndex());
}

void StatisticsController::SaveStatisticInPrefs() {
    std::optional<std::string> running = runningKey();
    if (!running)
        return;
    // The values in memory are the shown record's. Written under the running game's key while
    // the window shows the other rule, they would replace that record with this one's numbers,
    // so they go back where they came from.
    std::optional<std::string> shown = shownKey();
    // Compares keys rather than indices, so two entries naming the same key count as one record.
    if (shown && *shown != *running) {
        Engine::Log::warning("Statistics of " + *shown + " are shown while a game of " + *running +
                             " runs; saved under " + *shown);
        SaveByRule(*shown);
        return;
    }
    SaveByRule(*running);
}

void StatisticsController::GetStatisticFromPrefs() {
    // With no keys the values stay as they are, and the version line, which GetByRule writes, is
    // not set.
    if (std::optional<std::string> shown = shownKey())
        GetByRule(*shown);
}

std::string StatisticsController::FormatRecord() const {
    // The order must be that of Piece and of the setter table in readRecord. Two games started and
    // one won could give "120/300/150/2/1/80/500/500/140/45": 300 s over 2 games is 150, and 500
    // points over 1 win is 500.
    return std::to_string(_gameTimeAmount) + "/" + std::to_string(_timeForAllPlayedGames) + "/" +
           std::to_string(_averageGameTime) + "/" + std::to_string(_playedGamesAmount) + "/" +
           std::to_string(_wonGamesAmount) + "/" + std::to_string(_movesAmount) + "/" +
           std::to_string(_allScoreAmount) + "/" + std::to_string(_averageScoreAmount) + "/" +
           std::to_string(_bestGameTime) + "/" + std::to_string(_bestGameMoves);
}

void StatisticsController::SaveByRule(const std::string& key) {
    // A record that could not be read is kept for whoever can mend it: writing the partly read
    // values over it would lose what it still holds.
    if (IsDamaged(key))
        return;
    Engine::prefs().setString(key, FormatRecord());
}

void StatisticsController::GetByRule(const std::string& key) {
    Engine::PreferencesStore& store = Engine::prefs();
    std::string record;
    // Asking for the key first tells a record that was never written from one stored as empty
    // text. The first gets zeros; the second is read and found damaged.
    if (store.hasKey(key)) {
        record = store.getString(key);
    } else {
        record = kFreshRecord;
        store.setString(key, record);
    }
    // The mark is decided afresh at each load, so a record that has been put right in the store
    // can be written again after its next good reading.
    if (readRecord(key, record))
        _damagedRecords.erase(key);
    else
        _damagedRecords.insert(key);
    SetGameVersion(GetGameVersion());
}

bool StatisticsController::readRecord(const std::string& key, const std::string& record) {
    std::vector<std::string_view> pieces = splitRecord(record);
    // Always returns false, so that the last line of readRecord can log and give the result in one
    // expression. The index it reports counts from 0.
    auto fail = [&](int index, std::string_view why) {
        Engine::Log::error("Statistics record " + key + " is damaged at piece " +
                           std::to_string(index) + " (" + std::string(why) +
                           "); reading stopped, the record is kept as it is");
        return false;
    };
    // Does no bounds check; the parsing loop compares the index with the number of pieces first.
    auto piece = [&](int index) { return pieces[static_cast<std::size_t>(index)]; };
    using Setter64 = void (StatisticsController::*)(std::int64_t);
    using Setter32 = void (StatisticsController::*)(std::int32_t);
    // Exactly one of the two is set in each row, and it decides both the width the piece is parsed
    // at and the setter that gets it.
    struct Field {
        Setter64 wide = nullptr;
        Setter32 narrow = nullptr;
    };
    const Field fields[kRecordPieces] = {
        {&StatisticsController::SetGameTimeAmount, nullptr},
        {&StatisticsController::SetTimeForAllPlayedGames, nullptr},
        {&StatisticsController::SetAverageGameTime, nullptr},
        {nullptr, &StatisticsController::SetPlayedGamesAmount},
        {nullptr, &StatisticsController::SetWonGamesAmount},
        {&StatisticsController::SetMovesAmount, nullptr},
        {&StatisticsController::SetAllScoreAmount, nullptr},
        {&StatisticsController::SetAverageScoreAmount, nullptr},
        {&StatisticsController::SetBestGameTime, nullptr},
        {&StatisticsController::SetBestGameMoves, nullptr},
    };
    // Parsed values wait here until the checks are done, so the setters and their labels see the
    // mended numbers and nothing past a fault.
    std::int64_t read[kRecordPieces] = {};
    int stop = kRecordPieces; // the first piece that cannot be read, if any
    std::string why;
    for (int i = 0; i < kRecordPieces && stop == kRecordPieces; ++i) {
        if (static_cast<std::size_t>(i) >= pieces.size()) {
            stop = i;
            why = "missing";
            break;
        }
        std::optional<std::int64_t> value;
        // Parsing the game counts at 32 bits rejects "3000000000" here, which makes the narrowing
        // cast further down lossless.
        if (fields[i].narrow)
            value = parseDecimal<std::int32_t>(piece(i));
        else
            value = parseDecimal<std::int64_t>(piece(i));
        if (!value) {
            stop = i;
            why = "\"" + std::string(piece(i)) + "\" is not a " + (fields[i].narrow ? "32" : "64") +
                  "-bit integer";
        } else if (*value < 0) {
            stop = i;
            why = number(*value) + " is negative";
        } else {
            read[i] = *value;
        }
    }
    // The pieces are compared with each other only when all ten were read, since an unread one
    // would stand as 0 and cause false conflicts.
    if (stop == kRecordPieces) {
        // Earlier versions could count a win in a record that had not counted its start (a
        // game continued under the other draw rule, or begun from the new-game dialog). Such a
        // record is the player's real history, so it is mended, not refused: every game won
        // was started.
        if (read[kWon] > read[kPlayed]) {
            Engine::Log::warning("Statistics record " + key + " counts " + number(read[kWon]) +
                                 " games won of " + number(read[kPlayed]) +
                                 " started; the games won now count as started");
            // Done before the relations are checked, so 3 won of 2 started becomes 3 of 3 and
            // passes. The change is in memory only; the stored text keeps its old count until the
            // next save.
            read[kPlayed] = read[kWon];
        }
        for (int i = 0; i < kRecordPieces && stop == kRecordPieces; ++i)
            if (std::string problem = relationProblem(i, read); !problem.empty()) {
                stop = i;
                why = std::move(problem);
            }
    }
    // The pieces before a fault are read, as a reading that stopped there would have.
    for (int i = 0; i < stop; ++i) {
        // Through a reference: g++ 12's bounds check misreads a member call on `fields[i]`.
        const Field& field = fields[i];
        if (field.narrow)
            (this->*field.narrow)(static_cast<std::int32_t>(read[i]));
        else
            (this->*field.wide)(read[i]);
    }
    // A complete reading returns true without calling fail, so nothing is logged for it.
    return stop == kRecordPieces || fail(stop, why);
}

std::string StatisticsController::GetGameVersion() {
    return Engine::Application::version();
}

std::string StatisticsController::ConvertLongToTimeFormat(std::int64_t seconds) {
    // Hours are not folded into days. For 7384 s: 7384 / 3600 is 2, 123 minutes leave 3 after the
    // hour is taken out, and 4 seconds remain, giving "02:03:04".
    std::int64_t hours = seconds / 3600;
    std::int64_t minutes = (seconds / 60) % 60;
    std::int64_t secs = seconds % 60;
    return twoDigits(hours) + ":" + twoDigits(minutes) + ":" + twoDigits(secs);
}

// --- Hook handlers --------------------------------------------------------------------------

bool StatisticsController::countable(std::int64_t value, const char* what) {
    // Zero passes. A negative amount would lower a running sum and could store a record that the
    // reader refuses.
    if (value >= 0)
        return true;
    Engine::Log::warning("Statistics: a negative " + std::string(what) + " (" + number(value) +
                         ") is not counted");
    return false;
}

void StatisticsController::IncreasePlayedGamesAmount() {
    // At 2147483647 the count stays where it is instead of turning negative.
    SetPlayedGamesAmount(saturatingAdd(_playedGamesAmount, std::int32_t{1}));
    SaveStatisticInPrefs();
}

void StatisticsController::IncreaseMovesAmount() {
    SetMovesAmount(saturatingAdd(_movesAmount, std::int64_t{1}));
    SaveStatisticInPrefs();
}

void StatisticsController::IncreasePlayedGamesTime(std::int64_t seconds) {
    if (!countable(seconds, "game clock"))
        return;
    // The average does not follow by itself; it changes when the AverageTime hook is next invoked.
    SetTimeForAllPlayedGames(saturatingAdd(_timeForAllPlayedGames, seconds));
    SaveStatisticInPrefs();
}

void StatisticsController::IncreaseScoreAmount(std::int64_t score) {
    if (!countable(score, "score"))
        return;
    // For an up-to-date average the session has to add the score and count the win before it
    // invokes AverageScore. From 1000 points over 2 wins, a win of 400 gives 1400 / 3, which is
    // 466.
    SetAllScoreAmount(saturatingAdd(_allScoreAmount, score));
    SaveStatisticInPrefs();
}

void StatisticsController::IncreaseWonGamesAmount() {
    // No record may win more games than it started: the reader refuses one that does.
    if (_wonGamesAmount >= _playedGamesAmount)
        SetPlayedGamesAmount(saturatingAdd(_playedGamesAmount, std::int32_t{1}));
    // The start is raised before the win and both are saved together, so 2 won of 2 started goes
    // to 3 of 3 and no stored record shows 3 of 2. At the type's maximum both counts stay equal.
    SetWonGamesAmount(saturatingAdd(_wonGamesAmount, std::int32_t{1}));
    SaveStatisticInPrefs();
}

void StatisticsController::GetAverageGameTime() {
    if (_playedGamesAmount < 1)
        return;
    // The divisor is the games started, not the games won. The fraction is dropped: 500 s over 3
    // games gives 166.
    SetAverageGameTime(_timeForAllPlayedGames / _playedGamesAmount);
    SaveStatisticInPrefs();
}

void StatisticsController::GetAverageScore() {
    // Keeps the division below from dividing by zero before the first win.
    if (_wonGamesAmount < 1)
        return;
    SetAverageScoreAmount(_allScoreAmount / _wonGamesAmount);
    SaveStatisticInPrefs();
}

void StatisticsController::SetBestWinTime(std::int64_t seconds) {
    if (!countable(seconds, "best time"))
        return;
    // The session counts the win and its clock first; a time from anywhere else would give a
    // record the reader refuses.
    if (_wonGamesAmount < 1 || seconds > _timeForAllPlayedGames) {
        Engine::Log::warning("Statistics: a best time of " + number(seconds) +
                             " s is not one of the won games counted; it is not kept");
        return;
    }
    // A stored 0 stands for no best yet, so the first time is taken whatever its length. After
    // that only a shorter one counts: with 200 stored, 180 replaces it and another 200 changes
    // nothing, which also spares a write.
    if (_bestGameTime != 0 && _bestGameTime <= seconds)
        return;
    SetBestGameTime(seconds);
    SaveStatisticInPrefs();
}

void StatisticsController::SetBestWinMoves(std::int64_t moves) {
    if (!countable(moves, "move count"))
        return;
    // A win is the only condition here, because the record keeps no sum of won games' moves to
    // compare with.
    if (_wonGamesAmount < 1) {
        Engine::Log::warning("Statistics: fewest moves of " + number(moves) +
                             " with no game won are not kept");
        return;
    }
    // Same rule as for the best time: 0 gives way to any count, then 85 replaces 90 but 90 does
    // not replace 85.
    if (_bestGameMoves != 0 && _bestGameMoves <= moves)
        return;
    SetBestGameMoves(moves);
    SaveStatisticInPrefs();
}

// --- Table clock ----------------------------------------------------------------------------

void StatisticsController::GameTimer() {
    // The window shows another record: the running game's time is not its own. (Indices, not
    // keys: this runs at every fixed step.)
    if (shownIndex() != runningIndex())
        return;
    // Reached only while the running record is shown, so the last count's time stands still during
    // a look at the other record. On return the gap usually exceeds a second, and the next step
    // counts one.
    double now = Engine::Time::realtimeSinceStartup();
    // Exactly one second is not enough: after a count at 10.0, a step at 11.0 returns and one at
    // 11.02 counts.
    if (_lastTime && now - *_lastTime <= _time)
        return;
    // Set to the present rather than moved on by a second. After a gap of 30 s this adds one
    // second and starts afresh, instead of making up the other 29 over the next steps.
    _lastTime = now;
    SetGameTimeAmount(saturatingAdd(_gameTimeAmount, std::int64_t{1}));
    SaveStatisticInPrefs();
}
