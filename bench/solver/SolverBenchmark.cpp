// Micro-benchmarks of the solvers: fixed deals of each game, so that a change in the speed of
// the search shows up here before it shows up in the deal sets (bench_solver_sets).

#include "solver/FingerprintSet.h"
#include "solver/Solver.h"

#include <benchmark/benchmark.h>

namespace {

using namespace Cardora::Solver;

// Times one pass over the deals per iteration, dealing included, since each permutation is made
// inside the loop. The solver runs with its default limits.
void solveDeals(benchmark::State& state, GameOptions options, const std::vector<int>& deals) {
    for (auto _ : state) {
        std::uint64_t positions = 0;
        for (int deal : deals) {
            const std::vector<int> permutation =
                dealPermutation(options.game, static_cast<std::uint64_t>(deal));
            const SolveResult result = solveDeal(options, permutation, {});
            positions += result.states;
            benchmark::DoNotOptimize(result.verdict);
        }
        // The sum restarts with each pass, so the counter holds the positions of a single pass,
        // however many iterations run.
        state.counters["positions"] = static_cast<double>(positions);
    }
    // One item is one deal, which makes the reported rate deals per second.
    state.SetItemsProcessed(state.iterations() * static_cast<std::int64_t>(deals.size()));
}

// Both ends are included, so equal bounds run a single deal. The list is built before timing
// starts.
void solveRange(benchmark::State& state, GameOptions options, int first, int last) {
    std::vector<int> deals;
    for (int deal = first; deal <= last; ++deal) {
        deals.push_back(deal);
    }
    solveDeals(state, options, deals);
}

void BM_FreecellDealsOneToHundred(benchmark::State& state) {
    solveRange(state, GameOptions{Game::Freecell}, 1, 100);
}
BENCHMARK(BM_FreecellDealsOneToHundred)->Unit(benchmark::kMillisecond);

void BM_FreecellProofOfDeal11982(benchmark::State& state) {
    solveRange(state, GameOptions{Game::Freecell}, 11982, 11982);
}
BENCHMARK(BM_FreecellProofOfDeal11982)->Unit(benchmark::kMillisecond);

void BM_FreecellOneCellDealsOneToTwenty(benchmark::State& state) {
    GameOptions options{Game::Freecell};
    options.cells = 1;
    solveRange(state, options, 1, 20);
}
BENCHMARK(BM_FreecellOneCellDealsOneToTwenty)->Unit(benchmark::kMillisecond);

void BM_KlondikeDrawThreeQuickDeals(benchmark::State& state) {
    GameOptions options{Game::Klondike};
    options.draw = 3;
    // Deals decided well within the limit, won and lost ones.
    solveDeals(state, options, {1, 2, 5, 8, 9, 11, 12, 13, 15, 17});
}
BENCHMARK(BM_KlondikeDrawThreeQuickDeals)->Unit(benchmark::kMillisecond);

void BM_SpiderTwoSuitDealsOneToTen(benchmark::State& state) {
    GameOptions options{Game::Spider};
    options.suits = 2;
    solveRange(state, options, 1, 10);
}
// One fixed iteration replaces the library's automatic repetition, so the reported time is that of
// a single pass over the ten deals.
BENCHMARK(BM_SpiderTwoSuitDealsOneToTen)->Unit(benchmark::kMillisecond)->Iterations(1);

void BM_TranspositionTableInsert(benchmark::State& state) {
    for (auto _ : state) {
        // A fresh budget and table per iteration make every pass start empty, and their setup and
        // teardown count in the time. The budget is declared first so that it outlives the table
        // that refers to it.
        MemoryBudget budget(std::size_t{256} << 20);
        FingerprintSet table(budget);
        for (std::uint64_t i = 0; i < 1000000; ++i) {
            // The two halves of a key come from different inputs, such as 0 and 21845 for the
            // first one.
            benchmark::DoNotOptimize(table.insert({mix64(i), mix64(i ^ 0x5555)}));
        }
    }
    state.SetItemsProcessed(state.iterations() * 1000000);
}
BENCHMARK(BM_TranspositionTableInsert)->Unit(benchmark::kMillisecond);

} // namespace
