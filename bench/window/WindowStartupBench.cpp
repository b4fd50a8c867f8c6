// The window as a player starts it: the real program, `cardora klondike`, run as a process of
// its own under SDL's offscreen video, software renderer and dummy sound, with a data folder
// whose first-run consent is already settled, so the logo leads straight to the table.
//  - startupToTable reports "startup_s": seconds from starting the program to the first frame
//    of the table shown, minus the logo's designed time (the settings' animationTime and the
//    start-up's SceneLoadDelaySeconds), that is what a player waits for beyond the logo; and
//    "logo_s", the designed time taken off;
//  - it then lets the table settle for a few seconds and reports "private_mb", the process's
//    private memory (the Private_Dirty of /proc/<pid>/smaps_rollup, in 10^6 bytes), and
//    "rss_mb".

#include "framework/LogoSceneManager.h"

#include <benchmark/benchmark.h>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <fcntl.h>
#include <filesystem>
#include <fstream>
#include <regex>
#include <spawn.h>
#include <sstream>
#include <string>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>
#include <vector>

extern char** environ;

namespace {

const std::filesystem::path kProgram = CARDORA_BENCH_PROGRAM;
const std::filesystem::path kAssets = CARDORA_BENCH_ASSETS;
constexpr double kSettleSeconds = 4;

using Clock = std::chrono::steady_clock;

// The settings' logo time, in seconds.
double animationTime() {
    std::ifstream in(kAssets / "KobuSettings.json");
    std::stringstream text;
    text << in.rdbuf();
    std::smatch match;
    const std::string s = text.str();
    if (std::regex_search(s, match, std::regex("\"animationTime\"\\s*:\\s*([0-9.]+)")))
        return std::stod(match[1]);
    return 0;
}

// The kB of these fields of smaps_rollup.
double rollup(pid_t pid, const std::string& field) {
    std::ifstream in("/proc/" + std::to_string(pid) + "/smaps_rollup");
    std::string line;
    while (std::getline(in, line))
        if (line.rfind(field + ":", 0) == 0)
            return std::stod(line.substr(field.size() + 1));
    return 0;
}

// A data folder where the start-up's consent was answered, as a returning player has it.
std::filesystem::path settledDataFolder() {
    const auto folder = std::filesystem::temp_directory_path() /
                        ("cardora-bench-startup-" + std::to_string(::getpid()));
    std::filesystem::create_directories(folder);
    const std::string command = "printf 'boot\\nconsent accept\\nquit\\n' | '" + kProgram.string() +
                                "' script --data-dir '" + folder.string() + "' >/dev/null 2>&1";
    if (std::system(command.c_str()) != 0)
        return {};
    return folder;
}

struct Run {
    double startup = -1;
    double privateMb = 0;
    double rssMb = 0;
};

Run runTable(const std::filesystem::path& data) {
    Run run;
    int pipeFds[2];
    if (pipe(pipeFds) != 0)
        return run;
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, pipeFds[1], STDERR_FILENO);
    posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addclose(&actions, pipeFds[0]);
    std::vector<std::string> env{"SDL_VIDEODRIVER=offscreen", "SDL_AUDIODRIVER=dummy",
                                 "SDL_RENDER_DRIVER=software", "SDL_FRAMEBUFFER_ACCELERATION=0",
                                 // the program asks for a display before opening a window
                                 "DISPLAY=:0"};
    for (char** e = environ; *e; ++e)
        if (std::string(*e).rfind("SDL_", 0) != 0 && std::string(*e).rfind("DISPLAY=", 0) != 0)
            env.emplace_back(*e);
    std::vector<char*> envp;
    for (std::string& e : env)
        envp.push_back(e.data());
    envp.push_back(nullptr);
    std::vector<std::string> args{kProgram.string(), "klondike", "--data-dir", data.string(),
                                  "--verbose"};
    std::vector<char*> argv;
    for (std::string& a : args)
        argv.push_back(a.data());
    argv.push_back(nullptr);

    const Clock::time_point start = Clock::now();
    pid_t pid = 0;
    const int spawned = posix_spawn(&pid, argv[0], &actions, nullptr, argv.data(), envp.data());
    posix_spawn_file_actions_destroy(&actions);
    close(pipeFds[1]);
    if (spawned != 0) {
        close(pipeFds[0]);
        return run;
    }
    // The log on standard error, read as it comes, until the table's first frame.
    FILE* log = fdopen(pipeFds[0], "r");
    char line[4096];
    while (std::fgets(line, sizeof line, log))
        if (std::string(line).find("First frame of klondike shown") != std::string::npos) {
            run.startup = std::chrono::duration<double>(Clock::now() - start).count();
            break;
        }
    // Keeps the pipe drained while the table settles.
    std::thread drain([log] {
        char rest[4096];
        while (std::fgets(rest, sizeof rest, log)) {
        }
    });
    if (run.startup >= 0) {
        std::this_thread::sleep_for(std::chrono::duration<double>(kSettleSeconds));
        run.privateMb = rollup(pid, "Private_Dirty") * 1024 / 1e6;
        run.rssMb = rollup(pid, "Rss") * 1024 / 1e6;
    }
    kill(pid, SIGTERM); // SDL turns it into the window being closed
    int status = 0;
    waitpid(pid, &status, 0);
    drain.join();
    std::fclose(log);
    return run;
}

void startupToTable(benchmark::State& state) {
    const std::filesystem::path data = settledDataFolder();
    if (data.empty()) {
        state.SkipWithError("the data folder could not be prepared");
        return;
    }
    const double logo = animationTime() + Oskel::LogoSceneManager::SceneLoadDelaySeconds;
    for (auto _ : state) {
        const Run run = runTable(data);
        if (run.startup < 0) {
            state.SkipWithError("the table was never shown");
            break;
        }
        state.counters["startup_s"] = run.startup - logo;
        state.counters["logo_s"] = logo;
        state.counters["private_mb"] = run.privateMb;
        state.counters["rss_mb"] = run.rssMb;
    }
    std::error_code error;
    std::filesystem::remove_all(data, error);
}

BENCHMARK(startupToTable)->Iterations(1)->Unit(benchmark::kSecond)->UseRealTime();

} // namespace
