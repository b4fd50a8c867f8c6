// bench_solver_sets: runs the solvers over whole sets of deals and reports, per set, how many
// were won, lost and left undecided, the median, p90 and largest time per deal, the peak
// memory, and the wall time on two threads and on all cores.
//
//   bench_solver_sets [--quick] [--set NAME]... [--threads N]... [--no-game-replay]
//                     [--confirm-losses MAX] [--json FILE]
//
// Each deal is first given 1 second, as when a winnable deal is being chosen; a deal that is not
// won in that second gets 10 seconds, as when a loss is to be proven. Every win is replayed
// through the tests' reference rules and, once per set after the timed runs, through the real
// game (the script driver on the table scene, to the win window). Verdicts that contradict each
// other (a deal lost with more free cells but won with fewer, or lost drawing one but won
// drawing three) are counted too: all of these must stay at zero, or the program fails.
// --confirm-losses MAX checks every loss once more by a plain exhaustive search of the
// reference rules, which gives up after MAX different tables; one that finds a win fails too.
// --quick runs a reduced selection meant for CI.

#include "solver/Solver.h"
#include "tests/solver/ExhaustiveSearch.h"
#include "tests/solver/ReferenceTable.h"
#include "tests/solver_replay/GameReplay.h"

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <map>
#include <string>
#include <sys/resource.h>
#include <thread>
#include <vector>

namespace {

using namespace Cardora::Solver;
using Cardora::SolverTests::ReferenceTable;

constexpr double kChoosingSeconds = 1.0;
constexpr double kProvingSeconds = 10.0;

struct DealSet {
    std::string name;
    GameOptions options;
    int firstDeal;
    int lastDeal;
    int quickLastDeal;
};

std::vector<DealSet> allSets() {
    const auto game = [](Game g, int draw, int suits, int cells) {
        GameOptions options{g};
        options.draw = draw;
        options.suits = suits;
        options.cells = cells;
        return options;
    };
    return {
        {"freecell-4-cells", game(Game::Freecell, 1, 4, 4), 1, 32000, 1000},
        {"freecell-2-cells", game(Game::Freecell, 1, 4, 2), 1, 1000, 200},
        {"freecell-1-cell", game(Game::Freecell, 1, 4, 1), 1, 200, 50},
        {"klondike-draw-1", game(Game::Klondike, 1, 4, 4), 1, 1000, 40},
        {"klondike-draw-3", game(Game::Klondike, 3, 4, 4), 1, 1000, 40},
        {"spider-1-suit", game(Game::Spider, 1, 1, 4), 1, 200, 20},
        {"spider-2-suits", game(Game::Spider, 1, 2, 4), 1, 200, 10},
        {"spider-4-suits", game(Game::Spider, 1, 4, 4), 1, 200, 6},
    };
}

std::vector<int> permutationOf(const GameOptions& options, int deal) {
    return dealPermutation(options.game, static_cast<std::uint64_t>(deal));
}

ReferenceTable referenceOf(const GameOptions& options, const std::vector<int>& permutation) {
    switch (options.game) {
    case Game::Freecell:
        return ReferenceTable::freecell(permutation, options.cells);
    case Game::Klondike:
        return ReferenceTable::klondike(permutation, options.draw);
    case Game::Spider:
        break;
    }
    return ReferenceTable::spider(permutation, options.suits);
}

bool replays(const GameOptions& options, const std::vector<int>& permutation,
             const std::vector<DriverMove>& moves) {
    ReferenceTable table = referenceOf(options, permutation);
    for (const DriverMove& move : moves) {
        const bool accepted =
            move.kind == DriverMove::Kind::Stock ? table.stock() : table.drag(move.card, move.deck);
        if (!accepted) {
            return false;
        }
    }
    return table.isWon();
}

struct DealResult {
    Verdict verdict = Verdict::Undecided;
    bool wonInFirstSecond = false;
    bool replayFailed = false;
    double seconds = 0.0;
    std::size_t peakMemoryBytes = 0;
    std::vector<DriverMove> moves; // the solution, when won
};

DealResult runDeal(const GameOptions& options, int deal) {
    const std::vector<int> permutation = permutationOf(options, deal);
    DealResult outcome;
    SolveResult result =
        solveDeal(options, permutation, {kChoosingSeconds, SolveLimits{}.memoryLimitBytes});
    outcome.seconds = result.seconds;
    outcome.peakMemoryBytes = result.peakMemoryBytes;
    outcome.wonInFirstSecond = result.verdict == Verdict::Won;
    if (result.verdict == Verdict::Undecided) {
        result = solveDeal(options, permutation, {kProvingSeconds, SolveLimits{}.memoryLimitBytes});
        outcome.seconds += result.seconds;
        outcome.peakMemoryBytes = std::max(outcome.peakMemoryBytes, result.peakMemoryBytes);
    }
    outcome.verdict = result.verdict;
    outcome.replayFailed =
        result.verdict == Verdict::Won && !replays(options, permutation, result.moves);
    outcome.moves = std::move(result.moves);
    return outcome;
}

struct SetReport {
    std::string name;
    int threads = 0;
    int deals = 0;
    int wonInFirstSecond = 0;
    int won = 0;
    int lost = 0;
    int undecided = 0;
    int replayFailures = 0;
    double median = 0.0;
    double p90 = 0.0;
    double max = 0.0;
    double wall = 0.0;
    std::size_t peakMemoryBytes = 0;
    std::vector<int> lostDeals;
    std::vector<Verdict> verdicts;                  // by deal, from the first deal
    std::vector<std::vector<DriverMove>> solutions; // by deal; empty unless won
};

SetReport runSet(const DealSet& set, int lastDeal, int threads) {
    const int count = lastDeal - set.firstDeal + 1;
    std::vector<DealResult> results(static_cast<std::size_t>(count));
    std::atomic<int> next{0};
    const auto began = std::chrono::steady_clock::now();
    std::vector<std::thread> workers;
    for (int t = 0; t < threads; ++t) {
        workers.emplace_back([&] {
            for (int i = next++; i < count; i = next++) {
                results[static_cast<std::size_t>(i)] = runDeal(set.options, set.firstDeal + i);
            }
        });
    }
    for (std::thread& worker : workers) {
        worker.join();
    }
    SetReport report;
    report.name = set.name;
    report.threads = threads;
    report.deals = count;
    report.wall = std::chrono::duration<double>(std::chrono::steady_clock::now() - began).count();
    std::vector<double> times;
    for (int i = 0; i < count; ++i) {
        const DealResult& r = results[static_cast<std::size_t>(i)];
        times.push_back(r.seconds);
        report.verdicts.push_back(r.verdict);
        report.solutions.push_back(r.moves);
        report.peakMemoryBytes = std::max(report.peakMemoryBytes, r.peakMemoryBytes);
        report.replayFailures += r.replayFailed ? 1 : 0;
        report.wonInFirstSecond += r.wonInFirstSecond ? 1 : 0;
        switch (r.verdict) {
        case Verdict::Won:
            ++report.won;
            break;
        case Verdict::Lost:
            ++report.lost;
            report.lostDeals.push_back(set.firstDeal + i);
            break;
        case Verdict::Undecided:
            ++report.undecided;
            break;
        }
    }
    std::sort(times.begin(), times.end());
    report.median = times[times.size() / 2];
    report.p90 = times[std::min(times.size() - 1, times.size() * 9 / 10)];
    report.max = times.back();
    return report;
}

// Verdicts that cannot both be right: fewer free cells or three cards per click only take moves
// away, so such a game can never be won where the freer one is lost.
int contradictions(const std::map<std::string, SetReport>& reports, const std::string& freer,
                   const std::string& stricter) {
    const auto a = reports.find(freer);
    const auto b = reports.find(stricter);
    if (a == reports.end() || b == reports.end()) {
        return 0;
    }
    int found = 0;
    const std::size_t n = std::min(a->second.verdicts.size(), b->second.verdicts.size());
    for (std::size_t i = 0; i < n; ++i) {
        found += a->second.verdicts[i] == Verdict::Lost && b->second.verdicts[i] == Verdict::Won;
    }
    return found;
}

// Every win of the set once more, through the real game. One at a time: a run of the
// application owns the process's preferences store and log.
int gameReplayFailures(const DealSet& set, const SetReport& report) {
    int failures = 0;
    for (std::size_t i = 0; i < report.solutions.size(); ++i) {
        if (report.verdicts[i] != Verdict::Won) {
            continue;
        }
        const int deal = set.firstDeal + static_cast<int>(i);
        const std::string failure = Cardora::SolverTests::replayThroughGame(
            set.options, permutationOf(set.options, deal), report.solutions[i]);
        if (!failure.empty()) {
            std::fprintf(stderr, "%s deal %d: %s\n", set.name.c_str(), deal, failure.c_str());
            ++failures;
        }
    }
    return failures;
}

struct LossCheck {
    int confirmed = 0;
    int tooLarge = 0;
    int contradicted = 0;
};

// Every loss of the set once more, by the exhaustive search of the reference rules. It keeps
// every table it has seen, so it runs on few threads.
LossCheck confirmLosses(const DealSet& set, const std::vector<int>& lostDeals,
                        std::size_t maxTables, int threads) {
    std::vector<Cardora::SolverTests::Exhaustive> verdicts(lostDeals.size());
    std::atomic<std::size_t> next{0};
    std::vector<std::thread> workers;
    for (int t = 0; t < threads; ++t) {
        workers.emplace_back([&] {
            for (std::size_t i = next++; i < lostDeals.size(); i = next++) {
                verdicts[i] = Cardora::SolverTests::exhaustiveVerdict(
                    referenceOf(set.options, permutationOf(set.options, lostDeals[i])), maxTables);
            }
        });
    }
    for (std::thread& worker : workers) {
        worker.join();
    }
    LossCheck check;
    for (std::size_t i = 0; i < verdicts.size(); ++i) {
        switch (verdicts[i]) {
        case Cardora::SolverTests::Exhaustive::Lost:
            ++check.confirmed;
            break;
        case Cardora::SolverTests::Exhaustive::TooLarge:
            ++check.tooLarge;
            break;
        case Cardora::SolverTests::Exhaustive::Won:
            ++check.contradicted;
            std::fprintf(stderr, "%s deal %d: the exhaustive search wins a deal proven lost\n",
                         set.name.c_str(), lostDeals[i]);
            break;
        }
    }
    return check;
}

long peakResidentKilobytes() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return usage.ru_maxrss;
}

std::string lostList(const std::vector<int>& deals) {
    std::string text;
    for (std::size_t i = 0; i < deals.size() && i < 12; ++i) {
        if (i > 0) {
            text.push_back(' ');
        }
        text.append(std::to_string(deals[i]));
    }
    if (deals.size() > 12) {
        text += " ...";
    }
    return text;
}

} // namespace

int main(int argc, char** argv) {
    bool quick = false;
    bool gameReplay = true;
    std::size_t confirmTables = 0;
    std::vector<std::string> chosen;
    std::vector<int> threadCounts;
    std::string jsonPath;
    for (int i = 1; i < argc; ++i) {
        const std::string word = argv[i];
        if (word == "--quick") {
            quick = true;
        } else if (word == "--set" && i + 1 < argc) {
            chosen.emplace_back(argv[++i]);
        } else if (word == "--threads" && i + 1 < argc) {
            threadCounts.push_back(std::max(1, std::atoi(argv[++i])));
        } else if (word == "--confirm-losses" && i + 1 < argc) {
            confirmTables = static_cast<std::size_t>(std::max(0, std::atoi(argv[++i])));
        } else if (word == "--no-game-replay") {
            gameReplay = false;
        } else if (word == "--json" && i + 1 < argc) {
            jsonPath = argv[++i];
        } else {
            std::fprintf(stderr,
                         "usage: bench_solver_sets [--quick] [--set NAME]... [--threads N]... "
                         "[--no-game-replay] [--confirm-losses MAX] [--json FILE]\n");
            return 2;
        }
    }
    const int cores = static_cast<int>(std::max(1u, std::thread::hardware_concurrency()));
    if (threadCounts.empty()) {
        threadCounts = {2, cores};
    }

    std::printf("| set | deals | threads | won in 1 s | won | lost | undecided | median s | "
                "p90 s | max s | wall s | peak MB | replay failures |\n");
    std::printf("|---|---|---|---|---|---|---|---|---|---|---|---|---|\n");
    std::map<std::string, SetReport> reports;
    std::string json = "[";
    int replayFailures = 0;
    int gameFailures = 0;
    int lossContradictions = 0;
    std::string gameReplayLines;
    std::string lossCheckLines;
    for (const DealSet& set : allSets()) {
        if (!chosen.empty() && std::find(chosen.begin(), chosen.end(), set.name) == chosen.end()) {
            continue;
        }
        const int lastDeal = quick ? set.quickLastDeal : set.lastDeal;
        for (int threads : threadCounts) {
            const SetReport r = runSet(set, lastDeal, threads);
            replayFailures += r.replayFailures;
            std::printf(
                "| %s | %d-%d | %d | %d | %d | %d | %d | %.4f | %.4f | %.3f | %.1f | %.1f | %d |\n",
                r.name.c_str(), set.firstDeal, lastDeal, r.threads, r.wonInFirstSecond, r.won,
                r.lost, r.undecided, r.median, r.p90, r.max, r.wall,
                static_cast<double>(r.peakMemoryBytes) / (1024.0 * 1024.0), r.replayFailures);
            std::fflush(stdout);
            char line[512];
            std::snprintf(line, sizeof line,
                          "%s{\"set\":\"%s\",\"deals\":%d,\"threads\":%d,\"wonInFirstSecond\":%d,"
                          "\"won\":%d,\"lost\":%d,\"undecided\":%d,\"median\":%.6f,\"p90\":%.6f,"
                          "\"max\":%.6f,\"wall\":%.3f,\"peakBytes\":%zu,\"replayFailures\":%d}",
                          json.size() > 1 ? "," : "", r.name.c_str(), r.deals, r.threads,
                          r.wonInFirstSecond, r.won, r.lost, r.undecided, r.median, r.p90, r.max,
                          r.wall, r.peakMemoryBytes, r.replayFailures);
            json += line;
            reports[r.name] = r;
        }
        if (gameReplay) {
            const SetReport& r = reports[set.name];
            const int failures = gameReplayFailures(set, r);
            gameFailures += failures;
            gameReplayLines += "replayed in the game, " + set.name + ": " +
                               std::to_string(r.won - failures) + " of " + std::to_string(r.won) +
                               " wins\n";
        }
        if (confirmTables > 0 && !reports[set.name].lostDeals.empty()) {
            const SetReport& r = reports[set.name];
            const LossCheck check =
                confirmLosses(set, r.lostDeals, confirmTables, std::min(threadCounts.front(), 4));
            lossContradictions += check.contradicted;
            lossCheckLines += "losses checked by exhaustive search, " + set.name + ": " +
                              std::to_string(check.confirmed) + " confirmed, " +
                              std::to_string(check.tooLarge) + " beyond " +
                              std::to_string(confirmTables) + " tables, " +
                              std::to_string(check.contradicted) + " contradicted\n";
        }
    }
    json += "]\n";
    std::printf("\n");
    for (const auto& [name, report] : reports) {
        if (!report.lostDeals.empty()) {
            std::printf("lost in %s: %s\n", name.c_str(), lostList(report.lostDeals).c_str());
        }
    }
    const int contradicted = contradictions(reports, "freecell-4-cells", "freecell-2-cells") +
                             contradictions(reports, "freecell-2-cells", "freecell-1-cell") +
                             contradictions(reports, "klondike-draw-1", "klondike-draw-3");
    std::printf("%s%s", gameReplayLines.c_str(), lossCheckLines.c_str());
    std::printf("contradicting verdicts: %d\nreplay failures: %d (reference rules), %d (game)\n"
                "peak resident memory: %.1f MB\n",
                contradicted, replayFailures, gameFailures,
                static_cast<double>(peakResidentKilobytes()) / 1024.0);
    if (!jsonPath.empty()) {
        std::ofstream(jsonPath) << json;
    }
    return contradicted == 0 && replayFailures == 0 && gameFailures == 0 && lossContradictions == 0
               ? 0
               : 1;
}
