#include "core/StatisticsController.h"

#include "platform/Application.h"
#include "platform/Log.h"
#include "platform/PreferencesStore.h"
#include "platform/Time.h"

#include <charconv>
#include <string_view>
#include <vector>

using Cardora::Model::Enum::DeckRule;

StatisticsController* StatisticsController::Instance = nullptr;

namespace {

constexpr int kRecordPieces = 10;
constexpr const char* kFreshRecord = "0/0/0/0/0/0/0/0/0/0";
constexpr const char* kVersionPrefix = "GAME VERSION V.";

void show(Engine::Text* label, std::string text) {
    if (label)
        label->setText(std::move(text));
}

std::string twoDigits(std::int64_t value) {
    std::string text = std::to_string(value);
    return text.size() < 2 ? std::string(2 - text.size(), '0') + text : text;
}

// The pieces between the "/" separators; empty pieces are dropped.
std::vector<std::string_view> splitRecord(std::string_view record) {
    std::vector<std::string_view> pieces;
    std::size_t start = 0;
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
    if (error != std::errc() || stop != end)
        return std::nullopt;
    return value;
}

} // namespace

// --- Lifecycle ------------------------------------------------------------------------------

void StatisticsController::awake() {
    Instance = this;
    _time = 1;
    bindHooks();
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

void StatisticsController::fixedUpdate() {
    GameTimer();
}

void StatisticsController::onDestroy() {
    if (Instance == this)
        Instance = nullptr;
    unbindHooks();
    if (Engine::Toggle* one = _oneToggleAlive.get())
        one->onValueChanged().removeAllListeners();
    if (Engine::Toggle* three = _threeToggleAlive.get())
        three->onValueChanged().removeAllListeners();
}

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
    _gameVersion = std::move(version);
    show(GameVersionText, kVersionPrefix + _gameVersion);
}

// --- Rule switch ----------------------------------------------------------------------------

void StatisticsController::InitRuleToggle(DeckRule rule) {
    if (rule == DeckRule::ONE_RULE) {
        if (_oneDrawRuleToggle)
            _oneDrawRuleToggle->setIsOn(true);
        if (_threeDrawRuleToggle)
            _threeDrawRuleToggle->setIsOn(false);
    } else {
        if (_oneDrawRuleToggle)
            _oneDrawRuleToggle->setIsOn(false);
        if (_threeDrawRuleToggle)
            _threeDrawRuleToggle->setIsOn(true);
    }
}

void StatisticsController::ChangeStatisticType(DeckRule rule) {
    if (rule == CurrentStatisticRule)
        return;
    CurrentStatisticRule = rule;
    GetStatisticFromPrefs();
}

// --- Records --------------------------------------------------------------------------------

const std::string& StatisticsController::ruleKey(DeckRule rule) const {
    return rule == DeckRule::ONE_RULE ? _statisticOneRulePrefs : _statisticThreeRulePrefs;
}

DeckRule StatisticsController::runningRule() const {
    return _runningRule ? _runningRule() : CurrentStatisticRule;
}

std::optional<std::string> StatisticsController::runningKey() const {
    switch (_kind) {
    case Kind::Klondike:
        return ruleKey(runningRule());
    case Kind::Spider:
        return _statisticSpiderPrefs;
    case Kind::Freecell:
        return _statisticFreecellPrefs;
    case Kind::None:
        break;
    }
    return std::nullopt;
}

std::optional<std::string> StatisticsController::shownKey() const {
    if (_kind == Kind::Klondike)
        return ruleKey(CurrentStatisticRule);
    return runningKey();
}

void StatisticsController::SaveStatisticInPrefs() {
    std::optional<std::string> running = runningKey();
    if (!running)
        return;
    // The values in memory are the shown record's. Written under the running game's key while
    // the window shows the other rule, they would replace that record with this one's numbers,
    // so they go back where they came from.
    std::optional<std::string> shown = shownKey();
    if (shown && *shown != *running) {
        Engine::Log::warning("Statistics of " + *shown + " are shown while a game of " + *running +
                             " runs; saved under " + *shown);
        SaveByRule(*shown);
        return;
    }
    SaveByRule(*running);
}

void StatisticsController::GetStatisticFromPrefs() {
    if (std::optional<std::string> shown = shownKey())
        GetByRule(*shown);
}

std::string StatisticsController::FormatRecord() const {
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
    if (store.hasKey(key)) {
        record = store.getString(key);
    } else {
        record = kFreshRecord;
        store.setString(key, record);
    }
    if (readRecord(key, record))
        _damagedRecords.erase(key);
    else
        _damagedRecords.insert(key);
    SetGameVersion(GetGameVersion());
}

bool StatisticsController::readRecord(const std::string& key, const std::string& record) {
    std::vector<std::string_view> pieces = splitRecord(record);
    auto fail = [&](int index, std::string_view why) {
        Engine::Log::error("Statistics record " + key + " is damaged at piece " +
                           std::to_string(index) + " (" + std::string(why) +
                           "); reading stopped, the record is kept as it is");
        return false;
    };
    auto piece = [&](int index) { return pieces[static_cast<std::size_t>(index)]; };
    using Setter64 = void (StatisticsController::*)(std::int64_t);
    using Setter32 = void (StatisticsController::*)(std::int32_t);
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
    for (int i = 0; i < kRecordPieces; ++i) {
        if (static_cast<std::size_t>(i) >= pieces.size())
            return fail(i, "missing");
        const Field& field = fields[i];
        if (field.narrow) {
            std::optional<std::int32_t> value = parseDecimal<std::int32_t>(piece(i));
            if (!value)
                return fail(i, "\"" + std::string(piece(i)) + "\" is not a 32-bit integer");
            (this->*field.narrow)(*value);
        } else {
            std::optional<std::int64_t> value = parseDecimal<std::int64_t>(piece(i));
            if (!value)
                return fail(i, "\"" + std::string(piece(i)) + "\" is not a 64-bit integer");
            (this->*field.wide)(*value);
        }
    }
    return true;
}

std::string StatisticsController::GetGameVersion() {
    return Engine::Application::version();
}

std::string StatisticsController::ConvertLongToTimeFormat(std::int64_t seconds) {
    std::int64_t hours = seconds / 3600;
    std::int64_t minutes = (seconds / 60) % 60;
    std::int64_t secs = seconds % 60;
    return twoDigits(hours) + ":" + twoDigits(minutes) + ":" + twoDigits(secs);
}

// --- Hook handlers --------------------------------------------------------------------------

void StatisticsController::IncreasePlayedGamesAmount() {
    SetPlayedGamesAmount(_playedGamesAmount + 1);
    SaveStatisticInPrefs();
}

void StatisticsController::IncreaseMovesAmount() {
    SetMovesAmount(_movesAmount + 1);
    SaveStatisticInPrefs();
}

void StatisticsController::IncreasePlayedGamesTime(std::int64_t seconds) {
    SetTimeForAllPlayedGames(_timeForAllPlayedGames + seconds);
    SaveStatisticInPrefs();
}

void StatisticsController::IncreaseScoreAmount(std::int64_t score) {
    SetAllScoreAmount(_allScoreAmount + score);
    SaveStatisticInPrefs();
}

void StatisticsController::IncreaseWonGamesAmount() {
    SetWonGamesAmount(_wonGamesAmount + 1);
    SaveStatisticInPrefs();
}

void StatisticsController::GetAverageGameTime() {
    if (_playedGamesAmount < 1)
        return;
    SetAverageGameTime(_timeForAllPlayedGames / _playedGamesAmount);
    SaveStatisticInPrefs();
}

void StatisticsController::GetAverageScore() {
    if (_wonGamesAmount < 1)
        return;
    SetAverageScoreAmount(_allScoreAmount / _wonGamesAmount);
    SaveStatisticInPrefs();
}

void StatisticsController::SetBestWinTime(std::int64_t seconds) {
    if (_bestGameTime != 0 && _bestGameTime <= seconds)
        return;
    SetBestGameTime(seconds);
    SaveStatisticInPrefs();
}

void StatisticsController::SetBestWinMoves(std::int64_t moves) {
    if (_bestGameMoves != 0 && _bestGameMoves <= moves)
        return;
    SetBestGameMoves(moves);
    SaveStatisticInPrefs();
}

// --- Table clock ----------------------------------------------------------------------------

void StatisticsController::GameTimer() {
    // The window shows the other rule's record: the running game's time is not its own.
    if (_kind == Kind::Klondike && CurrentStatisticRule != runningRule())
        return;
    double now = Engine::Time::realtimeSinceStartup();
    if (_lastTime && now - *_lastTime <= _time)
        return;
    _lastTime = now;
    SetGameTimeAmount(_gameTimeAmount + 1);
    SaveStatisticInPrefs();
}
