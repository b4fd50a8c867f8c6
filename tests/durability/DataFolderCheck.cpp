/*
 * Reopens a data folder in a new run of the program and compares what it reports with what the
 * test expects. checkDataFolder runs the steps in a fixed order and stops at the first that cannot
 * go on: values, statistics, saved games, log, new statistics minimums, quit. The steps share the
 * process, the expected data and the outcome by reference, and write what they accept back into
 * the expected data, so that later checks start from the state this run leaves. Two more functions
 * look at the folder without the program, one through SQLite and one by file name.
 */
#include "tests/durability/DataFolderCheck.h"

#include "platform/Json.h"
#include "tests/durability/DriverProcess.h"

#include <algorithm>
#include <charconv>
#include <numeric>
#include <sqlite3.h>

namespace CardoraTest {
namespace {

constexpr std::size_t kStatisticsPieces = 10;
constexpr std::size_t kGamesStartedPiece = 3;
constexpr std::size_t kMovesPiece = 5;

// The ten counts of a statistics record; nothing when the record is not ten whole numbers.
std::optional<std::vector<std::int64_t>> readStatistics(const std::string& record) {
    std::vector<std::int64_t> counts;
    std::size_t start = 0;
    for (;;) {
        // Without a further '/', find gives npos and min turns that into the end of the record,
        // which also ends the loop below.
        const std::size_t end = std::min(record.find('/', start), record.size());
        std::int64_t value = 0;
        const char* first = record.data() + start;
        const char* last = record.data() + end;
        const auto [stop, error] = std::from_chars(first, last, value);
        // Each piece must be a number from its first to its last character. "12x" fails because
        // parsing stops at the x, "1//2" and "1/2/" fail on an empty piece, and a number too large
        // for 64 bits fails with an error.
        if (first == last || error != std::errc() || stop != last)
            return std::nullopt;
        counts.push_back(value);
        if (end == record.size())
            break;
        start = end + 1;
    }
    if (counts.size() != kStatisticsPieces)
        return std::nullopt;
    return counts;
}

// Where two tables' texts part, with a little of each from there.
std::string whereTheyDiffer(const std::string& found, const std::string& saved) {
    // With both ends given, mismatch stops at the end of the shorter text. When one text is the
    // beginning of the other, the offset is therefore the shorter length.
    const auto [at, other] = std::mismatch(found.begin(), found.end(), saved.begin(), saved.end());
    const std::size_t offset = static_cast<std::size_t>(at - found.begin());
    // Up to 40 characters before the difference are shown as well: at offset 100 both excerpts
    // start at 60 and run to 220 at most. The start never lies beyond the shorter text, so both
    // substr calls stay in range.
    const std::size_t from = offset > 40 ? offset - 40 : 0;
    return "from offset " + std::to_string(offset) + ", continued \"" + found.substr(from, 160) +
           "\", saved \"" + saved.substr(from, 160) + "\"";
}

// Log lines that tell of a record refused or set aside, or of the store in trouble. Every
// error counts; of the warnings, those of the store, the saved games and the statistics.
bool isTroubleLine(std::string_view level, std::string_view text) {
    if (level == "error")
        return true;
    for (std::string_view fragment : {"PreferencesStore", "saved game", "Statistics", "corrupt"})
        if (level == "warning" && text.find(fragment) != std::string_view::npos)
            return true;
    return false;
}

// One pass over a reopened folder. It holds references only, so the process, the expected data and
// the outcome must outlive it. A check returns false when the run cannot usefully go on, such as
// when no answer came or a table did not open; a lost value or an unreadable record is counted and
// the check moves on to the next one.
class FolderCheck {
public:
    FolderCheck(DriverProcess& process, ExpectedData& expected, CheckOutcome& outcome)
        : _process(process), _expected(expected), _outcome(outcome) {}

    bool checkValues();
    bool checkStatistics();
    // Opens every table in the given order; the last one's table is the one in play at quit.
    bool checkSavedGames(const std::vector<std::size_t>& order);
    bool checkLog();
    bool takeStatisticsAsLeast();
    void quitAndSettle();

private:
    // The answer, or empty (with a problem noted) when none came.
    std::string ask(const std::string& line);
    void lose(std::string why) {
        ++_outcome.lost;
        _outcome.problems.push_back(std::move(why));
    }
    void damage(std::string why) {
        ++_outcome.damaged;
        _outcome.problems.push_back(std::move(why));
    }

    DriverProcess& _process;
    ExpectedData& _expected;
    CheckOutcome& _outcome;
    // The table opened last and its game, set by checkSavedGames and used by quitAndSettle as the
    // table that quitting saves.
    std::size_t _lastGame = 0;
    std::optional<TableAnswer> _lastTable;
};

std::string FolderCheck::ask(const std::string& line) {
    std::string answer = _process.ask(line);
    if (answer.empty())
        _outcome.problems.push_back("no answer to '" + line + "'");
    return answer;
}

bool FolderCheck::checkValues() {
    std::map<std::string, std::optional<StoredValue>>& values = _expected.values;
    // A key whose very first write was cut off is not in the map yet. Entering it without a value
    // makes the loop read it too, and lets it be either absent or already written.
    if (_expected.valueUnderWay && !values.count(_expected.valueUnderWay->first))
        values[_expected.valueUnderWay->first] = std::nullopt; // first write of the key
    for (auto& [key, value] : values) {
        const std::string answer = ask("prefs get " + key);
        if (answer.empty())
            return false;
        const std::optional<std::optional<StoredValue>> found = readPrefsAnswer(answer, key);
        if (!found) {
            damage(key + " reads back as " + answer.substr(0, 200));
            continue;
        }
        const bool underWay = _expected.valueUnderWay && _expected.valueUnderWay->first == key;
        // The write under way may or may not have reached the store, so both outcomes pass. If 5
        // was the last answered value and 7 was being written, 5 and 7 are accepted and the one
        // found becomes the expected value, while 6 counts as lost.
        if (*found == value || (underWay && *found == _expected.valueUnderWay->second)) {
            value = *found;
            continue;
        }
        lose(key + " holds " + describe(*found) + ", but the last answered write gave it " +
             describe(value) +
             (underWay
                  ? " (and the write under way " + describe(_expected.valueUnderWay->second) + ")"
                  : std::string()));
    }
    return true;
}

bool FolderCheck::checkStatistics() {
    for (std::size_t g = 0; g < kGames.size(); ++g) {
        const std::string key = kGames[g].statisticsKey;
        const ExpectedGame& game = _expected.games[g];
        const std::string answer = ask("prefs get " + key);
        if (answer.empty())
            return false;
        const std::optional<std::optional<StoredValue>> found = readPrefsAnswer(answer, key);
        if (!found || (*found && (*found)->kind != StoredValue::Kind::String)) {
            damage(key + " reads back as " + answer.substr(0, 200));
            continue;
        }
        // A missing record is a loss only when some answered game start or move should have been
        // counted in it.
        if (!*found) {
            if (game.leastStarted > 0 || game.leastMoves > 0)
                lose(key + " is gone");
            continue;
        }
        const std::optional<std::vector<std::int64_t>> counts = readStatistics((*found)->text);
        if (!counts) {
            damage(key + " is no statistics record: \"" + (*found)->text + "\"");
            continue;
        }
        // The expected counts are minimums, not exact values: with leastStarted at 4, a record of
        // 5 passes and one of 3 is lost.
        if ((*counts)[kGamesStartedPiece] < game.leastStarted ||
            (*counts)[kMovesPiece] < game.leastMoves)
            lose(key + " \"" + (*found)->text + "\" counts fewer than the answered " +
                 std::to_string(game.leastStarted) + " games started and " +
                 std::to_string(game.leastMoves) + " moves");
    }
    return true;
}

bool FolderCheck::checkSavedGames(const std::vector<std::size_t>& order) {
    for (const std::size_t g : order) {
        const std::string scene = kGames[g].scene;
        ExpectedGame& game = _expected.games[g];
        // The tables that the kill may have left as the saved game. Each candidate can itself be
        // empty, which stands for no saved game, so the outer optional in the loop tells whether
        // there is such a candidate at all.
        std::vector<SavedTable> candidates = {game.saved};
        for (const std::optional<SavedTable>& other : {game.unvouched, game.underWay})
            if (other)
                candidates.push_back(*other);
        // Both flags can be true at once, for instance when a first save was under way; then an
        // offered game and a missing one are equally acceptable.
        const bool maySave = std::any_of(candidates.begin(), candidates.end(),
                                         [](const SavedTable& t) { return t.has_value(); });
        const bool mayLack = std::any_of(candidates.begin(), candidates.end(),
                                         [](const SavedTable& t) { return !t.has_value(); });

        const std::string opened = ask("open " + scene);
        std::optional<TableAnswer> table = readTableAnswer(opened);
        if (!table) {
            damage(scene + " does not open: " + opened.substr(0, 200));
            return false;
        }
        _lastGame = g;
        const bool offered = table->shows("_continueLayer");
        if (!offered) {
            if (!mayLack)
                lose("the saved game of " + scene + " is not offered");
            // Nothing is saved for this game now, whether that was allowed or a loss, so the
            // expectation is cleared to match. The freshly opened table still becomes the last
            // one, since it may be in play at quit.
            game.saved.reset();
            game.unvouched.reset();
            _lastTable = std::move(table);
            continue;
        }
        if (!maySave)
            damage(scene + " offers a saved game that no answered command saved");
        // The answer to the press is not examined. The table is judged from the answer to the
        // advance that follows, by which time the game must be started and every window closed.
        ask("press OnClickContinueYesBtn");
        const std::string continued = ask("advance 1");
        table = readTableAnswer(continued);
        if (!table || !table->started || !table->windows.empty()) {
            damage("the saved game of " + scene +
                   " does not continue: " + continued.substr(0, 300));
            return false;
        }
        ++_outcome.continued;
        // Any candidate will do, because each is a state the store may rightly hold; the message
        // compares with the vouched one only.
        if (std::find(candidates.begin(), candidates.end(), SavedTable(table->piles)) ==
            candidates.end())
            lose("the saved game of " + scene + " continues with another table than the one " +
                 "last saved, " + whereTheyDiffer(table->piles, game.saved.value_or("")));
        // The table found replaces the expectation even after a mismatch, so later checks compare
        // with what the folder really holds.
        game.saved = table->piles;
        game.unvouched.reset();
        _lastTable = std::move(table);
    }
    return true;
}

bool FolderCheck::checkLog() {
    const std::string answer = ask("logs");
    if (answer.empty())
        return false;
    const Engine::Json::Document document = Engine::Json::Document::parse(answer);
    if (!document.ok()) {
        // A broken log answer is noted as a problem but counted neither as lost nor as damaged,
        // since it says nothing about the stored records.
        _outcome.problems.push_back("the log answer is broken: " + answer.substr(0, 200));
        return false;
    }
    for (Engine::Json::Value line : document.root()["lines"].elements()) {
        const std::string_view level = line["level"].asString();
        const std::string_view text = line["text"].asString();
        if (isTroubleLine(level, text))
            damage("the reopening run logged: " + std::string(level) + " " + std::string(text));
    }
    return true;
}

// Has to come after checkSavedGames, because opening the tables can itself start games that the
// record counts. Where no record can be read, the earlier minimums stay; the later counts start
// again from zero in either case.
bool FolderCheck::takeStatisticsAsLeast() {
    for (std::size_t g = 0; g < kGames.size(); ++g) {
        const std::string key = kGames[g].statisticsKey;
        const std::string answer = ask("prefs get " + key);
        if (answer.empty())
            return false;
        const auto found = readPrefsAnswer(answer, key);
        const auto counts = found && *found ? readStatistics((*found)->text)
                                            : std::optional<std::vector<std::int64_t>>{};
        ExpectedGame& game = _expected.games[g];
        if (counts) {
            game.leastStarted = (*counts)[kGamesStartedPiece];
            game.leastMoves = (*counts)[kMovesPiece];
        }
        game.laterStarted = 0;
        game.laterMoves = 0;
    }
    return true;
}

void FolderCheck::quitAndSettle() {
    if (ask("quit").find("\"ok\"") == std::string::npos)
        _outcome.problems.push_back("quit was not answered ok");
    // finish gives -1 when the program had to be killed, so a run that hangs at quit is reported
    // here too.
    const int code = _process.finish();
    if (code != 0)
        _outcome.problems.push_back("the reopening run exited with " + std::to_string(code));
    // Quitting saves the game in play.
    if (_lastTable && _lastTable->started)
        _expected.games[_lastGame].saved = _lastTable->piles;
}

} // namespace

CheckOutcome checkDataFolder(const std::filesystem::path& program,
                             const std::filesystem::path& dataDir, ExpectedData& expected,
                             std::mt19937_64& random) {
    CheckOutcome outcome;
    std::string problem;
    std::unique_ptr<DriverProcess> process = DriverProcess::start(program, dataDir, &problem);
    if (!process) {
        outcome.problems.push_back(problem);
        return outcome;
    }
    // The order is drawn anew for each check, so that the game left in play at quit, the last in
    // the order, varies.
    std::vector<std::size_t> order(kGames.size());
    std::iota(order.begin(), order.end(), std::size_t{0});
    std::shuffle(order.begin(), order.end(), random);
    FolderCheck check(*process, expected, outcome);
    // The first check that returns false skips all the later ones and the quit. The process is
    // then still running and is killed when its pointer goes out of scope.
    if (check.checkValues() && check.checkStatistics() && check.checkSavedGames(order) &&
        check.checkLog() && check.takeStatisticsAsLeast())
        check.quitAndSettle();
    // Done even after an early stop, but last, because the checks above need the unanswered writes
    // to judge what they find.
    expected.forgetUnanswered();
    return outcome;
}

std::string storeIntegrityProblem(const std::filesystem::path& file) {
    std::error_code error;
    if (!std::filesystem::exists(file, error))
        return {};
    sqlite3* db = nullptr;
    const int opened = sqlite3_open_v2(file.c_str(), &db, SQLITE_OPEN_READONLY, nullptr);
    // SQLite usually hands back a connection even when opening fails. It holds the error message,
    // so the text is copied before the close; closing a null connection does nothing.
    if (opened != SQLITE_OK) {
        std::string why = "cannot open " + file.filename().string() +
                          " read-only: " + (db ? sqlite3_errmsg(db) : sqlite3_errstr(opened));
        sqlite3_close(db);
        return why;
    }
    std::string report;
    char* message = nullptr;
    // The callback runs once for each result row and joins the rows with "; ". A sound file gives
    // the single row "ok". Returning anything but 0 would abort the query.
    const int checked = sqlite3_exec(
        db, "PRAGMA integrity_check",
        [](void* out, int columns, char** values, char**) {
            auto* text = static_cast<std::string*>(out);
            for (int i = 0; i < columns; ++i)
                *text += std::string(text->empty() ? "" : "; ") + (values[i] ? values[i] : "");
            return 0;
        },
        &report, &message);
    // A query that fails outright replaces any rows gathered so far, so a partial report cannot
    // pass for "ok".
    if (checked != SQLITE_OK)
        report = std::string("integrity_check failed: ") + (message ? message : "");
    sqlite3_free(message);
    sqlite3_close(db);
    return report == "ok" ? std::string() : report;
}

std::vector<std::string> keptAsideFiles(const std::filesystem::path& folder) {
    std::vector<std::string> names;
    std::error_code error;
    // With the error code given, a folder that cannot be opened yields no entries instead of an
    // exception, and so an empty list.
    for (const auto& entry : std::filesystem::recursive_directory_iterator(folder, error))
        if (entry.path().filename().string().find(".corrupt-") != std::string::npos)
            names.push_back(entry.path().filename().string());
    return names;
}

} // namespace CardoraTest
