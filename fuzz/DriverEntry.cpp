// The driver's line parser: the bytes are what `cardora script` reads on standard input, one
// command a line, run by a driver over a fresh run of the application (its own runtime, every
// table scene and every command family, an emptied preferences store and a fixed random
// sequence). Each command must be answered as the driver promises: exactly one line of JSON
// holding an object, and no answer for a blank line or a comment.
//
// The run is kept short and alike from one input to the next:
//   - at most kMaxCommands commands are run;
//   - `advance` past kMaxAdvanceSeconds is skipped: it runs 60 frames a second, and a few
//     commands of hours would spend the whole time budget of the input on frames;
//   - `boot` is skipped, and the start-up scene is not registered, so `open logo` finds no such
//     scene: the start-up runs hundreds of frames, reads a settings file named in the line, and
//     leaves framework managers and services that outlive the run and would change what every
//     later input sees. The settings asset has a target of its own.
// Input commands (drag, hint, autocomplete, ...) run frames only while a flight or
// auto-complete runs, which the driver itself bounds.

#include "app/scenes/GameScenes.h"
#include "app/script/ScriptDriver.h"
#include "fuzz/FuzzEntries.h"
#include "platform/Application.h"
#include "platform/Json.h"
#include "platform/PreferencesStore.h"
#include "platform/Random.h"
#include "platform/Runtime.h"

#include <algorithm>
#include <charconv>
#include <cstdint>
#include <string>

namespace Cardora::Fuzz {
namespace {

constexpr int kMaxCommands = 12;
constexpr double kMaxAdvanceSeconds = 2.0;
constexpr std::uint64_t kSeed = 7;

std::string_view word(std::string_view line, std::size_t index) {
    constexpr std::string_view blanks = " \t\n\v\f\r";
    std::size_t at = 0;
    for (std::size_t i = 0;; ++i) {
        at = line.find_first_not_of(blanks, at);
        if (at == std::string_view::npos)
            return {};
        std::size_t end = std::min(line.find_first_of(blanks, at), line.size());
        if (i == index)
            return line.substr(at, end - at);
        at = end;
    }
}

// Whether the driver is to run the line at all (see the top of the file).
bool runsBriefly(std::string_view line) {
    const std::string_view command = word(line, 0);
    if (command == "boot")
        return false;
    if (command == "advance") {
        const std::string_view seconds = word(line, 1);
        double value = 0;
        auto [end, error] = std::from_chars(seconds.data(), seconds.data() + seconds.size(), value);
        // A number the driver refuses is answered with an error at once.
        return error != std::errc() || end != seconds.data() + seconds.size() ||
               !(value > kMaxAdvanceSeconds);
    }
    return true;
}

std::string answerProblem(std::string_view line, const std::string& answer) {
    const std::string_view command = word(line, 0);
    const bool silent = command.empty() || command.front() == '#';
    if (silent)
        return answer.empty() ? std::string() : "a blank line or a comment was answered";
    if (answer.empty())
        return "the command got no answer";
    if (answer.find('\n') != std::string::npos)
        return "the answer spans more than one line: " + answer;
    Engine::Json::Document doc = Engine::Json::Document::parse(answer);
    if (!doc.ok() || !doc.root().isObject())
        return "the answer is not a JSON object: " + answer;
    return {};
}

} // namespace

std::string driver(std::string_view bytes) {
    Engine::Application::clearQuitRequest();
    Engine::Application::setDevelopmentBuild(false);
    Engine::Random::seed(kSeed);
    Engine::prefs().deleteAll();

    std::string problem;
    {
        Engine::Runtime runtime;
        App::registerGameScenes(runtime.scenes());
        App::ScriptDriver script(runtime);
        App::registerAllCommands(script);

        int commands = 0;
        std::size_t start = 0;
        while (start < bytes.size() && commands < kMaxCommands) {
            std::size_t end = std::min(bytes.find('\n', start), bytes.size());
            const std::string line(bytes.substr(start, end - start));
            start = end + 1;
            if (!runsBriefly(line))
                continue;
            const std::string answer = script.execute(line);
            if (!answer.empty())
                ++commands;
            problem = answerProblem(line, answer);
            if (!problem.empty()) {
                problem = "'" + line + "': " + problem;
                break;
            }
            if (script.quitRequested() || Engine::Application::isQuitRequested())
                break;
        }
        // The end of the input, as the driver's own loop ends a run.
        if (!script.quitRequested() && !Engine::Application::isQuitRequested())
            runtime.notifyQuit();
    }
    Engine::Application::clearQuitRequest();
    return problem;
}

} // namespace Cardora::Fuzz
