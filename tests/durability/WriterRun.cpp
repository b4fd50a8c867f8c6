/*
 * Feeds a driver program commands one at a time, folds its answers into a record of what the data
 * folder must hold, and kills it at a chosen moment. The loop in runWriter asks Writer::next for a
 * command, lets sent note what it may change before it goes out, and hands the reply to answered,
 * which settles that note or leaves it for a later answer to vouch for. Commands come from a queue
 * of planned activities, and an answer can put follow-up presses at its front. Writer changes the
 * caller's ExpectedData in place, so what was learned survives a run that ends early.
 */
#include "tests/durability/WriterRun.h"

#include "tests/durability/DriverProcess.h"

#include <deque>
#include <thread>

namespace CardoraTest {
namespace {

using Clock = DriverProcess::Clock;

// Writes draw from a fixed set, DurabilityKey0 to DurabilityKey149, so that later writes come to
// replace or delete earlier ones.
constexpr int kKeyCount = 150;
constexpr int kLargeKeyCount = 4;
constexpr std::size_t kLargeBytes = 100 * 1024;
// A move can only win a game with few cards left in play; a move under way then may have
// deleted the saved game.
constexpr int kCardsInPlayNearWin = 26;
// Bounds the wait for one answer when the kill is set by a count of answers. With a timed kill,
// the kill moment itself is the deadline.
constexpr auto kAnswerLimit = std::chrono::seconds(30);

// One line for the driver, with what sent and answered need to account for it. Other covers
// presses, advances and resume: they get no entry in sent, but their answers are still read for
// the state of the table.
struct Command {
    enum class Does { Other, WriteValue, Open, Move, Pause };
    std::string line;
    Does does = Does::Other;
    std::string key;                  // WriteValue
    std::optional<StoredValue> value; // WriteValue: none for a delete
    int game = -1;                    // Open
};

class Writer {
public:
    // Keeps references only, so the generator, the expectation and the outcome must outlive the
    // writer.
    Writer(std::mt19937_64& random, ExpectedData& expected, WriterOutcome& outcome)
        : _random(random), _expected(expected), _outcome(outcome) {}

    Command next();
    // Records what the command may have done, should the program die before answering it.
    void sent(const Command& command);
    void answered(const Command& command, const std::string& answer);

private:
    // Gives 0 to below - 1, so below must be at least 1: roll(36) gives 0 to 35, and 10 + roll(36)
    // gives 10 to 45.
    int roll(int below) { return std::uniform_int_distribution<int>(0, below - 1)(_random); }
    bool chance(int percent) { return roll(100) < percent; }
    void planActivity();
    Command makeWrite(bool large);
    Command makeMove();
    std::string randomText(std::size_t length);
    // While the last answer lists a window, the table does not count as in play and makeMove
    // yields no command.
    bool tableInPlay() const { return _table && _table->started && _table->windows.empty(); }
    void followTable(const Command& command, const TableAnswer& table);

    std::mt19937_64& _random;
    ExpectedData& _expected;
    WriterOutcome& _outcome;
    std::deque<std::string> _queue;
    int _game = -1; // the open table, as an index of kGames
    // Holds a value only while _game is a valid index, as a failed open clears both. This lets
    // sent index the games by _game once it has seen a table.
    std::optional<TableAnswer> _table;
    // Whether the last answer followed showed the win window, so that a window that stays up over
    // several answers counts as one win.
    bool _winShown = false;
};

// Refills the queue with one stretch of work: 10 to 45 large writes, 3 to 25 mixed writes, or a
// round of play. Each path queues at least one entry, which next relies on when it takes the
// front. Writes and moves go in as placeholders, as their details are drawn only when their turn
// comes.
void Writer::planActivity() {
    if (chance(10)) {
        // Enough large values in a row to fill the write-ahead log past the store's checkpoint
        // size, so that kills land in checkpoints too.
        for (int i = 10 + roll(36); i > 0; --i)
            _queue.push_back("<large>");
        return;
    }
    if (chance(40)) {
        for (int i = 3 + roll(23); i > 0; --i)
            _queue.push_back("<write>");
        return;
    }
    const int game = roll(static_cast<int>(kGames.size()));
    // The first call always opens a game, as _game starts at -1. Later the same table is mostly
    // played on, and now and then opened again or dealt afresh.
    if (game != _game || chance(20))
        _queue.push_back(std::string("open ") + kGames[static_cast<std::size_t>(game)].scene);
    else if (chance(10))
        _queue.insert(_queue.end(),
                      {"press OnClickPlayBtn", "press OnClickModalRandom", "advance 1"});
    for (int pauses = 1 + roll(2); pauses > 0; --pauses) {
        for (int moves = 2 + roll(9); moves > 0; --moves) {
            if (chance(30))
                _queue.push_back("<write>");
            _queue.push_back("<move>");
        }
        // Going to the background saves the game in play.
        _queue.insert(_queue.end(), {"pause", "resume"});
    }
}

Command Writer::next() {
    // Loops because a move placeholder may come to nothing, for instance with no table in play; it
    // is then dropped and the next entry tried.
    for (;;) {
        if (_queue.empty())
            planActivity();
        std::string line = std::move(_queue.front());
        _queue.pop_front();
        // An ordinary write still turns large 8 times in 100, so big values also land among small
        // writes and moves.
        if (line == "<write>" || line == "<large>")
            return makeWrite(line == "<large>" || chance(8));
        if (line == "<move>") {
            // Chosen now rather than when planned, as the hints must be those of the latest
            // answer.
            Command move = makeMove();
            if (!move.line.empty())
                return move;
            continue;
        }
        Command command;
        command.line = line;
        if (line.starts_with("open ")) {
            command.does = Command::Does::Open;
            for (std::size_t g = 0; g < kGames.size(); ++g)
                if (line == std::string("open ") + kGames[g].scene)
                    command.game = static_cast<int>(g);
        } else if (line == "pause") {
            command.does = Command::Does::Pause;
        }
        return command;
    }
}

std::string Writer::randomText(std::size_t length) {
    // Printable ASCII with spaces, quotes and backslashes inside; the driver drops spaces at
    // the start of a value, so neither end is a space.
    std::string text(length, ' ');
    for (std::size_t i = 0; i < length; ++i) {
        // End characters run from '!' (33) to '~' (126), inner ones from the space (32) to '~'.
        // For a length of 1 the single character is an end.
        const bool end = i == 0 || i + 1 == length;
        text[i] = static_cast<char>(end ? '!' + roll(94) : ' ' + roll(95));
    }
    return text;
}

// Builds the line to send and the value to expect side by side, so the two must stay in step. A
// delete leaves the value empty, which is how the expectation marks a deleted key.
Command Writer::makeWrite(bool large) {
    Command command;
    command.does = Command::Does::WriteValue;
    // Unique across kills, so that an older value coming back is never taken for the new one.
    const std::string serial = "#" + std::to_string(_random());
    if (large) {
        command.key = "DurabilityLarge" + std::to_string(roll(kLargeKeyCount));
        StoredValue value;
        value.kind = StoredValue::Kind::String;
        // One repeated letter, 102400 to 106495 of them, and then the serial.
        value.text = std::string(kLargeBytes + static_cast<std::size_t>(roll(4096)),
                                 static_cast<char>('a' + roll(26))) +
                     serial;
        command.line = "prefs set " + command.key + " string " + value.text;
        command.value = std::move(value);
        return command;
    }
    command.key = "DurabilityKey" + std::to_string(roll(kKeyCount));
    if (chance(5)) {
        command.line = "prefs delete " + command.key;
        return command;
    }
    StoredValue value;
    switch (roll(3)) {
    case 0:
        value.kind = StoredValue::Kind::Int;
        value.number = std::uniform_int_distribution<int>()(_random);
        command.line = "prefs set " + command.key + " int " + std::to_string(value.number);
        break;
    case 1: {
        // Sixteenths are exact in a float and in the decimal text.
        value.kind = StoredValue::Kind::Float;
        // Gives -1000 to 1000 in steps of 0.0625. For example, -15999 becomes -999.9375 and is
        // sent as -999.937500, so the six decimals of to_string lose nothing.
        const int sixteenths = roll(32001) - 16000;
        value.real = static_cast<float>(sixteenths) / 16.0f;
        command.line = "prefs set " + command.key + " float " + std::to_string(value.real);
        break;
    }
    default:
        value.kind = StoredValue::Kind::String;
        // The serial starts with '#' and ends in a digit, so the joined text still has no space at
        // either end.
        value.text = randomText(1 + static_cast<std::size_t>(roll(200))) + serial;
        command.line = "prefs set " + command.key + " string " + value.text;
        break;
    }
    command.value = std::move(value);
    return command;
}

// Returns an empty line when there is nothing to play: no table in play, or no hint and no stock
// to turn to. The caller must check for that before sending.
Command Writer::makeMove() {
    Command command;
    command.does = Command::Does::Move;
    if (!tableInPlay())
        return command;
    const bool hasStock = kGames[static_cast<std::size_t>(_game)].hasStock;
    // With a stock, it is used when no hint is left and otherwise 30 times in 100. The drag below
    // is reached only with hints, as roll must not be given 0.
    if (hasStock && (_table->hints.empty() || chance(30))) {
        command.line = "stock";
    } else if (!_table->hints.empty()) {
        const auto [card, deck] =
            _table->hints[static_cast<std::size_t>(roll(static_cast<int>(_table->hints.size())))];
        command.line = "drag " + std::to_string(card) + " " + std::to_string(deck);
    }
    return command;
}

// Must run before the command is sent, as the program may carry it out and die before its answer
// is read.
void Writer::sent(const Command& command) {
    switch (command.does) {
    case Command::Does::WriteValue:
        _expected.valueUnderWay.emplace(command.key, command.value);
        break;
    case Command::Does::Pause:
        // A pause saves the game in play, so the piles last seen are what the disk may hold.
        if (_game >= 0 && _table && _table->started)
            _expected.games[static_cast<std::size_t>(_game)].underWay = _table->piles;
        break;
    case Command::Does::Move:
        // The outer optional is set and the inner one empty: this says "possibly deleted", whereas
        // an unset underWay says that nothing was under way.
        if (_table && _table->cardsInPlay <= kCardsInPlayNearWin)
            _expected.games[static_cast<std::size_t>(_game)].underWay = SavedTable{};
        break;
    case Command::Does::Open:
    case Command::Does::Other:
        break;
    }
}

void Writer::answered(const Command& command, const std::string& answer) {
    // The answer settles the command, so its "may or may not" entry goes first; each branch below
    // then records the definite result.
    _expected.forgetUnanswered();
    if (command.does == Command::Does::WriteValue) {
        // A wrong answer is reported, yet the value sent is still recorded as expected. For a
        // delete, the answer must show no value.
        const auto shown = readPrefsAnswer(answer, command.key);
        if (!shown || *shown != command.value)
            _outcome.problems.push_back("'" + command.line.substr(0, 80) + "' was answered " +
                                        answer.substr(0, 200));
        _expected.values[command.key] = command.value;
        _expected.vouchForEarlierWrites();
        ++_outcome.answeredWrites;
        return;
    }
    std::optional<TableAnswer> table = readTableAnswer(answer);
    if (command.does == Command::Does::Open) {
        // A failed open leaves no table to follow, so moves are dropped until another open
        // succeeds.
        _game = table ? command.game : -1;
        _table.reset();
        if (!table) {
            _outcome.problems.push_back("'" + command.line + "' was answered " + answer);
            return;
        }
        if (table->rule == 0)
            ++_expected.games[static_cast<std::size_t>(_game)].laterStarted;
        // Taken over without counting a win, so a win window already up on opening is not mistaken
        // for a new one.
        _winShown = table->shows("_winLayer");
        // The presses go to the front of the queue, ahead of the moves already planned for this
        // table.
        if (table->shows("_continueLayer")) {
            // Mostly the saved game is continued; sometimes a new one is dealt instead.
            if (chance(75))
                _queue.insert(_queue.begin(), {"press OnClickContinueYesBtn", "advance 1"});
            else
                _queue.insert(_queue.begin(), {"press OnClickContinueNoBtn",
                                               "press OnClickModalRandom", "advance 1"});
        }
        _table = std::move(table);
        return;
    }
    // An answer without a table, or with that of another scene, leaves the last known table as it
    // was.
    if (_game >= 0 && table && table->scene == kGames[static_cast<std::size_t>(_game)].scene)
        followTable(command, *table);
}

void Writer::followTable(const Command& command, const TableAnswer& table) {
    ExpectedGame& game = _expected.games[static_cast<std::size_t>(_game)];
    // Needs the previous table, so it comes before _table is replaced at the end. A count going
    // from 12 to 13 adds 1; a count that falls, as after a new deal, adds nothing.
    if (command.does == Command::Does::Move && _table && table.rule == 0 &&
        table.moves > _table->moves)
        game.laterMoves += table.moves - _table->moves;
    // A won game is deleted from the store at once; the next one is dealt from the win window.
    const bool won = table.shows("_winLayer");
    // The deletion waits in unvouched, as the answer to a winning move does not vouch for it; the
    // next answered write moves it into saved.
    if (won && !_winShown) {
        game.unvouched = SavedTable{};
        _queue.insert(_queue.begin(), {"press OnClickWinNewGame", "advance 1"});
    }
    _winShown = won;
    if (command.does == Command::Does::Pause && table.started) {
        game.saved = table.piles;
        // Must come before the vouching below: an older win still waiting there would otherwise
        // replace the piles just saved with "deleted".
        game.unvouched.reset();
        _expected.vouchForEarlierWrites();
        ++_outcome.answeredWrites;
    }
    _table = table;
}

} // namespace

// Picks either way equally often: 0 to 400 ms after the start, or up to 999 us after the command
// that follows 0 to 150 answers. With 0 answers the kill hits the first command.
KillPoint KillPoint::random(std::mt19937_64& random) {
    auto uniform = [&](int low, int high) {
        return std::uniform_int_distribution<int>(low, high)(random);
    };
    KillPoint kill;
    if (uniform(0, 1) == 0) {
        kill.mode = Mode::AfterDelay;
        kill.delay = std::chrono::microseconds(uniform(0, 400'000));
    } else {
        kill.mode = Mode::AfterAnswers;
        kill.answers = uniform(0, 150);
        kill.wait = std::chrono::microseconds(uniform(0, 999));
    }
    return kill;
}

std::string KillPoint::describe() const {
    if (mode == Mode::AfterDelay)
        return "killed " + std::to_string(delay.count()) + " us after the start";
    return "killed " + std::to_string(wait.count()) + " us after the command that followed " +
           std::to_string(answers) + " answers";
}

WriterOutcome runWriter(const std::filesystem::path& program, const std::filesystem::path& dataDir,
                        const KillPoint& kill, std::mt19937_64& random, ExpectedData& expected) {
    WriterOutcome outcome;
    std::string problem;
    std::unique_ptr<DriverProcess> process = DriverProcess::start(program, dataDir, &problem);
    if (!process) {
        outcome.problems.push_back(problem);
        return outcome;
    }
    // The delay is counted from here, once the process has been started.
    const Clock::time_point started = Clock::now();
    Writer writer(random, expected, outcome);
    Command command;
    bool awaiting = false; // the command was sent and its answer not read
    for (int answers = 0;; ++answers) {
        const bool lastOne = kill.mode == KillPoint::Mode::AfterAnswers && answers == kill.answers;
        // A timed kill has one deadline for the whole run, while a counted kill gives each answer
        // a fresh limit.
        const Clock::time_point deadline = kill.mode == KillPoint::Mode::AfterDelay
                                               ? started + kill.delay
                                               : Clock::now() + kAnswerLimit;
        // Stops before another command is planned or noted as under way, so awaiting stays false.
        if (Clock::now() >= deadline && kill.mode == KillPoint::Mode::AfterDelay)
            break;
        command = writer.next();
        writer.sent(command);
        awaiting = true;
        if (!process->send(command.line)) {
            outcome.problems.push_back("the program stopped reading its commands");
            break;
        }
        if (lastOne) {
            std::this_thread::sleep_for(kill.wait);
            break;
        }
        std::string answer;
        const DriverProcess::Read read = process->readLine(answer, deadline);
        // For a timed kill, running out of time is the planned end and not a problem.
        if (read == DriverProcess::Read::Timeout) {
            if (kill.mode == KillPoint::Mode::AfterAnswers)
                outcome.problems.push_back("no answer to '" + command.line.substr(0, 80) + "'");
            break;
        }
        if (read == DriverProcess::Read::Closed) {
            outcome.problems.push_back("the program ended before it was killed");
            break;
        }
        awaiting = false;
        writer.answered(command, answer);
    }
    // The answer to the command under way may have been written just before the kill.
    const std::vector<std::string> late = process->killAndCollect();
    // A late answer counts like any other: its write must then be on the disk, and nothing is left
    // under way.
    if (!late.empty()) {
        awaiting = false;
        writer.answered(command, late.front());
    }
    if (late.size() > 1)
        outcome.problems.push_back("more answers than commands");
    // Checked only when nothing else went wrong, as an earlier problem may already explain another
    // kind of end.
    if (!process->diedOfKill() && outcome.problems.empty())
        outcome.problems.push_back("the program was not ended by the kill");
    // Opening a game counts as a write too, since it updates the statistics.
    outcome.writeUnderWay = awaiting && command.does != Command::Does::Other;
    if (awaiting)
        outcome.lastCommand = command.line.substr(0, 80);
    return outcome;
}

} // namespace CardoraTest
