#pragma once

// `cardora solve`: decides one deal, or a range of them, and prints each verdict as one JSON
// line.
//
//   cardora solve GAME [--draw 1|3] [--suits 1|2|4] [--cells 1|2|4]
//                      [--deal N | --deals A-B | P0 ... Pn-1] [--moves]
//                      [--time-limit S] [--memory-limit MB]
//
// GAME is klondike, spider or freecell; --draw belongs to Klondike, --suits to Spider and
// --cells to Freecell (defaults 1, 4 and 4). The deal is a deal number (Freecell: the classic
// numbering, 1 to 1,000,000; Klondike and Spider: Cardora's seeded shuffle) or the permutation
// itself, as the driver's `deal` takes it. Limits default to 10 seconds and 256 MB; a first
// attempt gets a tenth of the time, the full search the rest. Each option is given at most
// once, and every number is written in plain decimal digits.
//
// Output: {"verdict":"won"|"lost"|"undecided","moves":[...],"seconds":S,"states":N}, each
// move {"drag":[CARD,DECK]} or {"stock":true}, replayable through `cardora script` after
// `deal` of the same permutation with the same options. `--deals A-B` decides every deal from
// A to B in turn, in one process, each under the limits, and
// prints one line per deal: {"deal":N,"verdict":V,"seconds":S,"states":N}, with "moves"
// after the verdict only when --moves is given. Returns 0; bad arguments print a
// clear error to `err` and return 2. `--help` or `-h` prints the help to `out` and returns 0.

#include <ostream>
#include <string>
#include <vector>

namespace Cardora::Solver {

// `args` are the words after `cardora solve`.
int runSolveCommand(const std::vector<std::string>& args, std::ostream& out, std::ostream& err);

} // namespace Cardora::Solver
