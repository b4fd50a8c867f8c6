// cardora [GAME] [--data-dir DIR] [--dev] [--verbose]     GAME: the name of a registered game
// cardora --screenshot FILE [--game NAME] [--after SECONDS] [--script FILE] [--window WxH]
//         [--data-dir DIR]
// cardora script [--window WxH] [--data-dir DIR] [--dev]
// cardora solve GAME [options]
// cardora export FILE [--data-dir DIR]
// cardora import FILE [--data-dir DIR]
// cardora --help | --version      (every mode also takes --help)

#include "app/AppSetup.h"
#include "app/CommandLineHelp.h"
#include "app/scenes/GameScenes.h"
#include "app/scenes/LogoScene.h"
#include "app/script/CommandNumbers.h"
#include "app/script/ScriptDriver.h"
#include "app/script/WindowSizeOption.h"
#include "app/window/WindowApp.h"
#include "framework/DataExport.h"
#include "framework/DataImport.h"
#include "framework/OskelSettings.h"
#include "platform/Application.h"
#include "platform/FileRead.h"
#include "platform/Log.h"
#include "platform/PreferencesStore.h"
#include "platform/Runtime.h"
#include "solver/SolveCommand.h"
#include "table/PlayerDataBackup.h"

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <iostream>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

namespace {

using namespace Cardora::App;

// The start-up scene, the chooser and every table. A game named on the command line replaces the
// game scene of the settings asset, so `cardora spider` starts up as usual and then opens Spider.
void registerScenes(Engine::Runtime& runtime, const std::string& gameOverride = {}) {
    registerGameScenes(runtime.scenes());
    LogoSceneOptions logo;
    if (!gameOverride.empty()) {
        std::optional<std::string> text =
            runtime.resources().loadText(std::string(Oskel::OskelSettings::ResourceName));
        std::optional<Oskel::OskelSettings> settings =
            text ? Oskel::OskelSettings::FromJsonText(*text) : std::nullopt;
        if (settings) {
            settings->sceneToLoad = gameOverride;
            logo.settings = std::make_shared<const Oskel::OskelSettings>(std::move(*settings));
        }
    }
    registerLogoScene(runtime.scenes(), std::move(logo));
}

// "klondike|spider|freecell"
std::string gameWords() {
    std::string words;
    for (const GameDescriptor& game : builtInGames().all())
        words += (words.empty() ? "" : "|") + game.name;
    return words;
}

// The lines of a driver script for a screenshot, read as any file from outside.
std::optional<std::vector<std::string>> readScriptLines(const std::filesystem::path& file) {
    std::string why;
    std::optional<std::string> read = Engine::readRegularFile(file, 1 << 20, &why);
    if (!read) {
        std::cerr << "cardora --script: " << why << "\n";
        return std::nullopt;
    }
    std::vector<std::string> lines;
    std::istringstream text(*read);
    for (std::string line; std::getline(text, line);)
        lines.push_back(line);
    return lines;
}

// Plays the lines through the driver, its answers to the log, so a screenshot can show any
// moment a script reaches (a window, an ad, a game in progress).
void runScriptLines(Engine::Runtime& runtime, const std::vector<std::string>& lines) {
    ScriptDriver driver(runtime);
    registerAllCommands(driver);
    // The shot may be of a win's celebration, which the script's last move starts.
    driver.setWaitsForCelebrations(false);
    for (const std::string& line : lines)
        if (!line.empty())
            Engine::Log::info("script: " + line + " -> " + driver.execute(line).substr(0, 200));
}

int usage() {
    std::cerr << synopsis(gameWords());
    return 2;
}

// `--help` or `-h` anywhere asks for the help of the mode the other words name.
std::optional<HelpTopic> helpAsked(const std::vector<std::string>& args) {
    const bool asked = std::any_of(args.begin(), args.end(),
                                   [](const std::string& a) { return a == "--help" || a == "-h"; });
    if (!asked)
        return std::nullopt;
    const std::string first = args.empty() ? "" : args.front();
    if (first == "script")
        return HelpTopic::Script;
    if (first == "export")
        return HelpTopic::Export;
    if (first == "import")
        return HelpTopic::Import;
    if (std::find(args.begin(), args.end(), "--screenshot") != args.end())
        return HelpTopic::Screenshot;
    return HelpTopic::Program;
}

// Reads --data-dir, --dev and --verbose out of the arguments; false on a malformed option.
bool takeCommonOptions(std::vector<std::string>& args, CommonOptions& options) {
    std::vector<std::string> rest;
    for (std::size_t i = 0; i < args.size(); ++i) {
        if (args[i] == "--data-dir") {
            if (i + 1 >= args.size())
                return false;
            options.dataDir = args[++i];
        } else if (args[i] == "--dev") {
            options.development = true;
        } else if (args[i] == "--verbose") {
            options.verbose = true;
        } else {
            rest.push_back(args[i]);
        }
    }
    args.swap(rest);
    return true;
}

int runScript(const std::vector<std::string>& args, const CommonOptions& options,
              const char* argv0) {
    // `--window WxH`: the view the layout sees; the portrait design's own size by default.
    std::optional<Engine::Vector2> view;
    if (args.size() == 2 && args[0] == "--window")
        view = readWindowSize(args[1]);
    if (!args.empty() && !view)
        return usage();
    // The driver reads the log back with `logs`, so it collects from the very first line.
    Engine::Log::beginCapture();
    setUpApplication(options, findAssetsFolder(argv0));
    Engine::Runtime runtime;
    if (view)
        runtime.setViewSize(*view);
    registerScenes(runtime);
    ScriptDriver driver(runtime);
    registerAllCommands(driver);
    int code = driver.run(std::cin, std::cout);
    Engine::prefs().save();
    return code;
}

// `cardora export FILE` and `cardora import FILE`: one line on standard output and 0 when
// done, the reason on standard error and 1 when not.
int runDataCommand(const std::string& command, const std::vector<std::string>& args,
                   const CommonOptions& options, const char* argv0) {
    if (args.size() != 1)
        return usage();
    const std::filesystem::path file = args.front();
    if (command == "export") {
        // An export reads the data; it must not leave an empty data folder where there was none.
        const std::filesystem::path data =
            options.dataDir ? *options.dataDir : Engine::Application::persistentDataPath();
        std::error_code error;
        if (!std::filesystem::is_directory(data, error)) {
            std::cerr << "cardora export: there is no data folder " << data.string()
                      << "; nothing was exported.\n";
            return 1;
        }
    }
    setUpApplication(options, findAssetsFolder(argv0));
    setUpFrameworkFile();
    // The saved games of every game go with the data.
    installGames(builtInGames());
    const Norvell::PlayerDataPlaces places = applicationDataPlaces();
    bool ok = false;
    std::string message;
    if (command == "export") {
        Norvell::ExportResult result = Norvell::ExportPlayerData(places, file);
        ok = result.ok;
        message = std::move(result.message);
    } else {
        Norvell::ImportResult result = Norvell::ImportPlayerData(places, file);
        ok = result.ok;
        message = std::move(result.message);
    }
    Engine::prefs().save();
    (ok ? std::cout : std::cerr) << (ok ? "" : "cardora " + command + ": ") << message << "\n";
    return ok ? 0 : 1;
}

int runWindow(std::vector<std::string> args, const CommonOptions& options, const char* argv0) {
    WindowOptions window;
    window.firstScene = std::string(LogoSceneName);
    std::string game;
    std::optional<std::filesystem::path> scriptFile;
    std::optional<Engine::Vector2> view;
    window.development = options.development;
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string& a = args[i];
        if (a == "--screenshot" && i + 1 < args.size()) {
            window.screenshotFile = args[++i];
        } else if (a == "--window" && i + 1 < args.size()) {
            view = readWindowSize(args[++i]);
            if (!view)
                return usage();
        } else if (a == "--script" && i + 1 < args.size()) {
            scriptFile = args[++i];
        } else if (a == "--game" && i + 1 < args.size()) {
            game = args[++i];
        } else if (a == "--after" && i + 1 < args.size()) {
            // As long as the driver's `advance` may run, and read just as strictly.
            std::optional<double> after =
                readNumber<double>(args[++i], 0.0, ScriptDriver::kLongestRunSeconds);
            if (!after)
                return usage();
            window.screenshotAfterSeconds = *after;
        } else if (builtInGames().find(a)) {
            game = a;
        } else {
            return usage();
        }
    }
    if (scriptFile) {
        if (!window.screenshotFile)
            return usage();
        std::optional<std::vector<std::string>> lines = readScriptLines(*scriptFile);
        if (!lines)
            return 1;
        window.beforeScreenshot = [lines = std::move(*lines)](Engine::Runtime& runtime) {
            runScriptLines(runtime, lines);
        };
    }
    // A screenshot of a game shows that table itself, not the start-up in front of it.
    if (window.screenshotFile && !game.empty()) {
        window.firstScene = game;
        game.clear();
    }
    bool hasDisplay = std::getenv("DISPLAY") || std::getenv("WAYLAND_DISPLAY");
    if (!window.screenshotFile && !hasDisplay) {
        std::cerr << "Cardora needs a display to open its window: run it under a virtual one "
                     "with `xvfb-run cardora`, or play headless with `cardora script`.\n";
        return 1;
    }
    setUpApplication(options, findAssetsFolder(argv0));
    keepLogInDataFolder(options.verbose);
    Engine::Log::info("Assets: " + Engine::Application::assetsPath().string());
    window.dataDir = Engine::Application::persistentDataPath();
    window.assetsDir = Engine::Application::assetsPath();
    // The screenshot is a window of the given size; a window of the player's is theirs to size.
    if (view && !window.screenshotFile)
        return usage();
    Engine::Runtime runtime;
    if (view)
        runtime.setViewSize(*view);
    registerScenes(runtime, game);
    int code = runWindowApp(runtime, window);
    Engine::prefs().save();
    return code;
}

} // namespace

int main(int argc, char** argv) {
    std::vector<std::string> args(argv + 1, argv + argc);
    if (!args.empty() && args.front() == "solve") {
        return Cardora::Solver::runSolveCommand({args.begin() + 1, args.end()}, std::cout,
                                                std::cerr);
    }
    if (std::find(args.begin(), args.end(), "--version") != args.end()) {
        std::cout << versionLine() << "\n";
        return 0;
    }
    if (const std::optional<HelpTopic> topic = helpAsked(args)) {
        std::cout << helpText(*topic, gameWords());
        return 0;
    }
    CommonOptions options;
    if (!takeCommonOptions(args, options))
        return usage();
    if (!args.empty() && args.front() == "script")
        return runScript({args.begin() + 1, args.end()}, options, argv[0]);
    if (!args.empty() && (args.front() == "export" || args.front() == "import"))
        return runDataCommand(args.front(), {args.begin() + 1, args.end()}, options, argv[0]);
    return runWindow(args, options, argv[0]);
}
