#include "solver/Solver.h"

#include "solver/BestFirstSearch.h"
#include "solver/DealNumbers.h"
#include "solver/DepthFirstSearch.h"
#include "solver/FreecellRules.h"
#include "solver/KlondikeRules.h"
#include "solver/SpiderRules.h"

#include <algorithm>
#include <chrono>
#include <new>

namespace Cardora::Solver {

namespace {

constexpr std::size_t kFirstPhasePositions = std::size_t{4} << 20;

// Rules that size their first phase in positions rather than in shares of the time.
template <class Rules>
constexpr bool kHasRounds = requires {
    Rules::kFirstRoundPositions;
};

// A best-first phase finds most wins in a few expansions, trying each scoring style in turn
// (with an equal part of the game's share of the time, or in rounds of growing size where the
// rules set one); when it runs out of its share of time or memory, the depth-first search,
// which stores only fingerprints, carries on to a win or to the proof that there is none.
template <class Rules>
SolveResult runSearch(const Rules& rules, const typename Rules::State& start,
                      const SolveLimits& limits) {
    using Clock = std::chrono::steady_clock;
    const auto began = Clock::now();
    const double seconds = std::clamp(limits.timeLimitSeconds, 0.0, 1.0e7);
    const auto after = [&](double fraction) {
        return began + std::chrono::duration_cast<Clock::duration>(
                           std::chrono::duration<double>(seconds * fraction));
    };
    SolveResult result;
    try {
        // A win is written out by the rules that found it: a style may play more automatic
        // moves than the plain rules do.
        const auto takeOutcome = [&](auto&& outcome, const Rules& by) {
            result.verdict = outcome.verdict;
            result.states += outcome.states;
            result.peakMemoryBytes = std::max(result.peakMemoryBytes, outcome.peakMemoryBytes);
            if (result.verdict == Verdict::Won) {
                result.moves = by.transcribe(start, outcome.path);
            }
        };
        if constexpr (kHasRounds<Rules>) {
            // Rounds of growing size, every style in each: most deals are won by some style in
            // a few thousand positions, long before one style alone would get there.
            const auto deadline = after(Rules::kBestFirstShare);
            for (std::size_t positions = Rules::kFirstRoundPositions;
                 positions <= kFirstPhasePositions && result.verdict == Verdict::Undecided;
                 positions *= 4) {
                bool exhausted = false;
                for (int style = 0; style < Rules::kStyles; ++style) {
                    Rules styled = rules;
                    styled.setStyle(style);
                    BestFirstSearch<Rules> first(styled, limits.memoryLimitBytes / 2, deadline,
                                                 positions);
                    auto outcome = first.run(start);
                    // Fewer positions than allowed: out of time, memory or moves; a larger
                    // round would stop the same way.
                    exhausted = outcome.verdict == Verdict::Undecided && outcome.states < positions;
                    takeOutcome(outcome, styled);
                    if (result.verdict != Verdict::Undecided || exhausted) {
                        break;
                    }
                }
                if (exhausted || Clock::now() >= deadline) {
                    break;
                }
            }
        }
        for (int style = 0;
             !kHasRounds<Rules> && style < Rules::kStyles && result.verdict == Verdict::Undecided;
             ++style) {
            Rules styled = rules;
            styled.setStyle(style);
            BestFirstSearch<Rules> first(
                styled, limits.memoryLimitBytes / 2,
                after(Rules::kBestFirstShare * (style + 1) / Rules::kStyles), kFirstPhasePositions);
            takeOutcome(first.run(start), styled);
        }
        if (result.verdict == Verdict::Undecided) {
            const double left =
                seconds - std::chrono::duration<double>(Clock::now() - began).count();
            DepthFirstSearch<Rules> second(rules, {std::max(left, 0.0), limits.memoryLimitBytes});
            takeOutcome(second.run(start), rules);
        }
    } catch (const std::bad_alloc&) {
        // The budget keeps the search far below the machine's memory; if the machine still
        // runs out, the deal is simply not decided.
        result = SolveResult{};
    }
    result.seconds = std::chrono::duration<double>(Clock::now() - began).count();
    return result;
}

bool isOneOf(int value, int a, int b, int c) {
    return value == a || value == b || value == c;
}

} // namespace

const char* verdictName(Verdict verdict) {
    switch (verdict) {
    case Verdict::Won:
        return "won";
    case Verdict::Lost:
        return "lost";
    case Verdict::Undecided:
        break;
    }
    return "undecided";
}

const char* gameName(Game game) {
    switch (game) {
    case Game::Klondike:
        return "klondike";
    case Game::Spider:
        return "spider";
    case Game::Freecell:
        break;
    }
    return "freecell";
}

int cardCount(Game game) {
    return game == Game::Spider ? 104 : 52;
}

std::vector<int> dealPermutation(Game game, std::uint64_t number) {
    switch (game) {
    case Game::Klondike:
        return klondikeDealPermutation(number);
    case Game::Spider:
        return spiderDealPermutation(number);
    case Game::Freecell:
        break;
    }
    if (number < kFirstFreecellDeal || number > kLastFreecellDeal) {
        return {};
    }
    return freecellDealPermutation(static_cast<std::uint32_t>(number));
}

std::string checkDeal(const GameOptions& options, const std::vector<int>& permutation) {
    if (options.game == Game::Klondike && options.draw != 1 && options.draw != 3) {
        return "Klondike draws 1 or 3 cards per stock click.";
    }
    if (options.game == Game::Spider && !isOneOf(options.suits, 1, 2, 4)) {
        return "Spider is played with 1, 2 or 4 suits.";
    }
    if (options.game == Game::Freecell && !isOneOf(options.cells, 1, 2, 4)) {
        return "Freecell is played with 1, 2 or 4 free cells.";
    }
    const int count = cardCount(options.game);
    if (!isPermutation(permutation, count)) {
        return "A " + std::string(gameName(options.game)) + " deal lists each card number 0 to " +
               std::to_string(count - 1) + " exactly once.";
    }
    return {};
}

SolveResult solveDeal(const GameOptions& options, const std::vector<int>& permutation,
                      const SolveLimits& limits) {
    if (!checkDeal(options, permutation).empty()) {
        return SolveResult{};
    }
    switch (options.game) {
    case Game::Klondike: {
        const KlondikeRules rules(permutation, options.draw);
        return runSearch(rules, rules.start(), limits);
    }
    case Game::Spider: {
        const SpiderRules rules(permutation, options.suits);
        return runSearch(rules, rules.start(), limits);
    }
    case Game::Freecell:
        break;
    }
    const FreecellRules rules(options.cells);
    FreecellState start;
    FreecellRules::deal(permutation, start);
    return runSearch(rules, start, limits);
}

} // namespace Cardora::Solver
