#pragma once

// Entry point of the solvers: decides one deal of Klondike, Spider or Freecell under Cardora's
// rules, with every card known (face-down ones included).
//
//   GameOptions options{Game::Freecell};
//   SolveResult result = solveDeal(options, freecellDealPermutation(1), SolveLimits{});
//   if (result.verdict == Verdict::Won) { /* result.moves replay through the driver */ }
//
// A win comes with its moves in the driver's terms; they replay, line by line, after `deal`
// of the same permutation with the same options. "Lost" means no sequence of moves wins.
// "Undecided" means a limit was reached first. Thread-safe: every call owns its search.

#include "solver/SolverTypes.h"

#include <cstdint>
#include <string>
#include <vector>

namespace Cardora::Solver {

enum class Game { Klondike, Spider, Freecell };

struct GameOptions {
    Game game = Game::Freecell;
    int draw = 1;  // Klondike: 1 or 3 cards per stock click
    int suits = 4; // Spider: 1, 2 or 4 suits
    int cells = 4; // Freecell: 1, 2 or 4 free cells
};

const char* gameName(Game game); // "klondike", "spider", "freecell"
int cardCount(Game game);        // 52, 104, 52

// The permutation of deal `number` of the game (see DealNumbers.h); empty when the game has no
// such deal (Freecell's run from 1 to 1,000,000).
std::vector<int> dealPermutation(Game game, std::uint64_t number);

// Empty when the options and permutation describe a deal; otherwise a sentence saying why not.
std::string checkDeal(const GameOptions& options, const std::vector<int>& permutation);

// Decides the deal. An invalid deal (see checkDeal) gives Verdict::Undecided with no moves.
SolveResult solveDeal(const GameOptions& options, const std::vector<int>& permutation,
                      const SolveLimits& limits);

} // namespace Cardora::Solver
