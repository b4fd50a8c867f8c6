#pragma once

// The headless, line-by-line interface to the real game: the same scenes, components, input
// path and stores as the window, without a window. Every command line gets exactly one line
// of JSON in answer; nothing advances unless a command says so, and frames run with a fixed
// step of 1/60 s.

#include "platform/Runtime.h"
#include "table/GameRegistry.h"

#include <functional>
#include <iosfwd>
#include <map>
#include <string>
#include <string_view>
#include <vector>

namespace Cardora::App {

class ScriptDriver {
public:
    // words[0] is the command; answers one line of JSON.
    using Handler =
        std::function<std::string(ScriptDriver&, const std::vector<std::string>& words)>;

    static constexpr double kFrameStep = 1.0 / 60.0;
    static constexpr double kBusyLimitSeconds = 600.0;
    // The longest stretch one command may run: an hour of game time, 216000 frames. Longer
    // runs take several commands, and a mistyped duration cannot keep the driver busy for days.
    static constexpr double kLongestRunSeconds = 3600.0;

    // Plays the built-in games.
    explicit ScriptDriver(Engine::Runtime& runtime);
    // Plays the games of `games`, which must outlive the driver.
    ScriptDriver(Engine::Runtime& runtime, const GameRegistry& games);

    void registerCommand(const std::string& name, Handler handler);
    Engine::Runtime& runtime() { return *_runtime; }
    const GameRegistry& games() const { return *_games; }
    // The error of a table command while no table is open; it names the first game.
    std::string noTableError() const;

    // The state object of the open table, or {"ok":true} while no table answers for it.
    void setStateProvider(std::function<std::string()> provider) { _state = std::move(provider); }
    std::string stateOrOk() const;

    // Runs one frame that delivers the queued input, then frames while a registered busy
    // predicate says a card flight or auto-complete runs (at most 600 s of game time).
    void runInputFrames();
    void addBusyPredicate(std::function<bool()> busy) { _busy.push_back(std::move(busy)); }
    // Runs before every command but `advance`: motion that only shows (a deal flying in, the
    // win's celebration) lands as a player's click would land it, so the command finds the
    // table settled and its input reaches the table.
    void addSettleAction(std::function<void()> settle) { _settle.push_back(std::move(settle)); }
    // Whether input commands also run frames until a win's celebration has ended, so that
    // their answer shows the win window (the default). A screenshot's script turns it off to
    // catch the celebration in its shot.
    void setWaitsForCelebrations(bool waits) { _waitsForCelebrations = waits; }
    bool waitsForCelebrations() const { return _waitsForCelebrations; }
    // Runs whole frames for `seconds` of game time, 0 to kLongestRunSeconds; any other value
    // is logged and runs nothing.
    void runFor(double seconds);

    // The whole line of the command being answered (for values that contain spaces).
    const std::string& currentLine() const { return _line; }
    // The text after the first `count` words of the current line, leading spaces removed.
    std::string restOfLine(std::size_t count) const;

    // Answers one line; empty when the line needs no answer (blank or a comment).
    std::string execute(const std::string& line);
    // Reads commands until the end of input or `quit`; returns the process exit code.
    int run(std::istream& in, std::ostream& out);

    bool quitRequested() const { return _quit; }
    void requestQuit() { _quit = true; }

    static std::string error(std::string_view sentence);
    static std::string ok();

private:
    bool anyBusy() const;

    Engine::Runtime* _runtime;
    const GameRegistry* _games;
    std::map<std::string, Handler> _commands;
    std::function<std::string()> _state;
    std::vector<std::function<bool()>> _busy;
    std::vector<std::function<void()>> _settle;
    bool _waitsForCelebrations = true;
    std::string _line;
    bool _quit = false;
};

// advance, prefs, logs, seed and quit: the commands that need no game.
void registerBasicCommands(ScriptDriver& driver);
// Every command the program's driver knows.
void registerAllCommands(ScriptDriver& driver);

} // namespace Cardora::App
