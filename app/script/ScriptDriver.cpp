/*
 * Reads command lines, hands each to its registered handler and writes one answer line back.
 * Handlers do their work by stepping the runtime in fixed frames, either for a set time or until
 * the registered busy predicates are all quiet. The current line is kept as a member, so a handler
 * can fetch its unsplit tail with restOfLine while it runs.
 */
#include "app/script/ScriptDriver.h"

#include "app/scenes/GameScenes.h"
#include "platform/Application.h"
#include "platform/Json.h"
#include "platform/Log.h"

#include <iostream>
#include <sstream>

namespace Cardora::App {

ScriptDriver::ScriptDriver(Engine::Runtime& runtime) : ScriptDriver(runtime, builtInGames()) {}

// Only pointers are kept, so the runtime and the registry must outlive the driver.
ScriptDriver::ScriptDriver(Engine::Runtime& runtime, const GameRegistry& games)
    : _runtime(&runtime), _games(&games) {}

std::string ScriptDriver::noTableError() const {
    if (_games->empty())
        return error("No table is open, and there is no game to open.");
    return error("No table is open; use 'open " + _games->all().front().name + "' first.");
}

void ScriptDriver::registerCommand(const std::string& name, Handler handler) {
    // Registering a name again replaces the earlier handler.
    _commands[name] = std::move(handler);
}

std::string ScriptDriver::stateOrOk() const {
    if (_state) {
        std::string state = _state();
        if (!state.empty())
            return state;
    }
    return ok();
}

bool ScriptDriver::anyBusy() const {
    for (const auto& busy : _busy)
        if (busy())
            return true;
    return false;
}

void ScriptDriver::runInputFrames() {
    // One frame always runs first, so the input can start whatever the busy predicates then
    // report. The time limit keeps an endless animation from hanging the script.
    _runtime->runFrame(kFrameStep);
    double waited = 0;
    while (anyBusy() && waited < kBusyLimitSeconds && !Engine::Application::isQuitRequested()) {
        _runtime->runFrame(kFrameStep);
        waited += kFrameStep;
    }
}

void ScriptDriver::runFor(double seconds) {
    // Also keeps the frame count below within what a long holds (and NaN out of it).
    if (!(seconds >= 0 && seconds <= kLongestRunSeconds)) {
        std::ostringstream line;
        line << "ScriptDriver: cannot run for " << seconds << " s; at most " << kLongestRunSeconds
             << " s at a time";
        Engine::Log::error(line.str());
        return;
    }
    // Whole frames: 0.5 s is exactly 30 frames of 1/60 s.
    long frames = static_cast<long>(seconds / kFrameStep + 0.5);
    // The count was rounded to the nearest frame, so 0.005 s, about 0.3 of a frame, runs none.
    for (long i = 0; i < frames && !Engine::Application::isQuitRequested(); ++i)
        _runtime->runFrame(kFrameStep);
}

// Skips the given number of words and the blanks around them: for "boot my file.json" a count of 1
// gives "my file.json". Trailing blanks are kept, and a line with too few words gives an empty
// string.
std::string ScriptDriver::restOfLine(std::size_t count) const {
    std::size_t at = 0;
    for (std::size_t word = 0; word < count; ++word) {
        at = _line.find_first_not_of(" \t", at);
        if (at == std::string::npos)
            return {};
        at = _line.find_first_of(" \t", at);
        if (at == std::string::npos)
            return {};
    }
    at = _line.find_first_not_of(" \t", at);
    return at == std::string::npos ? std::string{} : _line.substr(at);
}

std::string ScriptDriver::execute(const std::string& line) {
    _line = line;
    // getline leaves the '\r' of a CRLF line in place, and restOfLine would pass it on as part of
    // a file name.
    if (!_line.empty() && _line.back() == '\r')
        _line.pop_back();
    std::istringstream split(_line);
    std::vector<std::string> words;
    for (std::string word; split >> word;)
        words.push_back(word);
    if (words.empty() || words.front().front() == '#')
        return {};
    auto it = _commands.find(words.front());
    if (it == _commands.end())
        return error("Unknown command '" + words.front() + "'.");
    // Settling comes before the handler, so the command meets a settled game; `advance` is left
    // out and runs on the state as it is.
    if (words.front() != "advance")
        for (const auto& settle : _settle)
            settle();
    return it->second(*this, words);
}

int ScriptDriver::run(std::istream& in, std::ostream& out) {
    for (std::string line; !_quit && std::getline(in, line);) {
        std::string answer = execute(line);
        if (answer.empty())
            continue;
        // The answer goes out before the quit check, so the command that made the game quit is
        // still answered.
        out << answer << '\n';
        out.flush();
        if (Engine::Application::isQuitRequested())
            break;
    }
    if (Engine::Application::isQuitRequested())
        return Engine::Application::exitCode(); // the game itself asked to stop
    // Reached when the game did not ask to stop itself; the runtime is told here only if the input
    // simply ran out.
    if (!_quit)
        _runtime->notifyQuit();
    return 0;
}

std::string ScriptDriver::error(std::string_view sentence) {
    Engine::Json::Writer writer;
    writer.beginObject();
    writer.field("error", sentence);
    writer.endObject();
    return writer.take();
}

std::string ScriptDriver::ok() {
    return "{\"ok\":true}";
}

} // namespace Cardora::App
