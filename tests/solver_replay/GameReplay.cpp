/*
 * Plays a list of solver moves through the game as text commands to the script driver and checks
 * the table state that each drag answers with. One failure string is shared by the command helper
 * and the move loop: the first problem fills it, ends the loop and becomes the result. Order
 * matters in the set-up: the preferences are installed before the runtime is built, the scenes and
 * commands are registered before the first command, and the option command precedes the deal it
 * applies to.
 */
#include "tests/solver_replay/GameReplay.h"

#include "app/scenes/GameScenes.h"
#include "app/script/ScriptDriver.h"
#include "platform/Application.h"
#include "platform/Json.h"
#include "platform/Log.h"
#include "platform/PreferencesStore.h"
#include "platform/Runtime.h"

#include <map>
#include <sstream>

namespace Cardora::SolverTests {

using Solver::DriverMove;
using Solver::Game;

namespace {

// Where each card lies in a state object: card number → pile number.
std::map<int, int> pilesOfCards(const Engine::Json::Value& state) {
    std::map<int, int> where;
    for (Engine::Json::Value pile : state["piles"].elements())
        for (Engine::Json::Value card : pile["cards"].elements())
            where[card["n"].asInt()] = pile["deck"].asInt();
    return where;
}

bool winWindowOpen(const Engine::Json::Value& state) {
    for (Engine::Json::Value window : state["windows"].elements())
        if (window.asString() == "_winLayer")
            return true;
    return false;
}

// The driver quiet for one replay: a bench replays thousands of games.
class QuietLog {
public:
    // Tied to scope, so each return path of a replay, early ones included, turns the echo on
    // again.
    QuietLog() { Engine::Log::setEchoToStderr(false); }
    ~QuietLog() { Engine::Log::setEchoToStderr(true); }
    QuietLog(const QuietLog&) = delete;
    QuietLog& operator=(const QuietLog&) = delete;
};

} // namespace

std::string optionCommandFor(const Solver::GameOptions& options) {
    switch (options.game) {
    case Game::Klondike:
        return options.draw == 3 ? "option rule 1" : "option rule 0";
    case Game::Spider:
        // The driver takes a position in the list of suit modes, not a suit count: 1, 2 and 4
        // suits become 0, 1 and 2.
        return options.suits == 1   ? "option suits 0"
               : options.suits == 2 ? "option suits 1"
                                    : "option suits 2";
    case Game::Freecell:
        break;
    }
    return "option cells " + std::to_string(options.cells);
}

std::string replayThroughGame(const Solver::GameOptions& options,
                              const std::vector<int>& permutation,
                              const std::vector<DriverMove>& moves) {
    QuietLog quiet;
    // A new in-memory store for each replay, so options or a saved game from one replay cannot
    // reach the next.
    Engine::installPrefs(Engine::PreferencesStore::openInMemory());
    Engine::prefs().setInt("FirstPlay", 1);
    Engine::Runtime runtime;
    App::registerGameScenes(runtime.scenes());
    App::ScriptDriver driver(runtime);
    App::registerAllCommands(driver);

    std::string failure;
    // Only the first error is kept, since later ones usually follow from it. The answer is
    // returned either way for the caller to parse.
    auto run = [&](const std::string& line) {
        std::string answer = driver.execute(line);
        if (failure.empty() && answer.find("\"error\"") != std::string::npos)
            failure = line + " → " + answer;
        return answer;
    };
    run(std::string("open ") + Solver::gameName(options.game));
    run(optionCommandFor(options));
    std::ostringstream dealLine;
    dealLine << "deal";
    for (int n : permutation)
        dealLine << ' ' << n;
    run(dealLine.str());

    // An error while opening, picking options or dealing has already filled the failure string, so
    // then no move is tried.
    for (std::size_t i = 0; i < moves.size() && failure.empty(); ++i) {
        const DriverMove& move = moves[i];
        if (move.kind == DriverMove::Kind::Stock) {
            run("stock");
            continue;
        }
        std::string answer =
            run("drag " + std::to_string(move.card) + " " + std::to_string(move.deck));
        Engine::Json::Document state = Engine::Json::Document::parse(answer);
        if (!state.ok())
            return "move " + std::to_string(i) + ": the answer is not JSON: " + answer;
        std::map<int, int> where = pilesOfCards(state.root());
        // A Spider run completed by the drop has left for a foundation at once.
        bool landed = where.count(move.card) && where[move.card] == move.deck;
        // Foundations are piles 0-7 in Spider. If an ace dragged to pile 9 completes a run and is
        // then listed in pile 0, landed is false but completed is true.
        bool completed =
            options.game == Game::Spider && (!where.count(move.card) || where[move.card] < 8);
        if (failure.empty() && !landed && !completed)
            failure = "move " + std::to_string(i) + " (card " + std::to_string(move.card) +
                      " to pile " + std::to_string(move.deck) + ") did not happen";
    }
    if (!failure.empty())
        return failure;
    // Time has to pass in the game before the win window can be looked for.
    Engine::Json::Document end = Engine::Json::Document::parse(run("advance 1"));
    if (!end.ok() || !winWindowOpen(end.root()))
        return "every move happened but the win window did not open";
    // Empty here unless the advance command itself answered with an error.
    return failure;
}

} // namespace Cardora::SolverTests
