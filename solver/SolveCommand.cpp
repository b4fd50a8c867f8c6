/*
 * Turns the words after the command into one checked request, solves one deal or each deal of a
 * range, and writes the results as JSON lines. runSolveCommand hands the words to parse, which
 * fills a Request or returns an error text; decide then searches the deal and a writer prints what
 * it returns. The Request carries everything decide needs (options, permutation, limits), and the
 * range loop swaps only the permutation between deals. parse has to succeed first: solveDeal
 * answers a deal that fails checkDeal with a default result, so a mistake would no longer reach
 * the user as a message.
 */
#include "solver/SolveCommand.h"

#include "solver/DealNumbers.h"
#include "solver/Solver.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <optional>
#include <set>
#include <string_view>
#include <type_traits>

namespace Cardora::Solver {

namespace {

// Printed at the head of the help and again below each argument error, so it carries no final line
// break; both callers add one.
constexpr const char* kUsage =
    "usage: cardora solve klondike|spider|freecell [--draw 1|3] [--suits 1|2|4] "
    "[--cells 1|2|4] [--deal N | --deals A-B | P0 ... Pn-1] [--moves] [--time-limit S] "
    "[--memory-limit MB]";
// Starts with a line break because it follows kUsage and its own line end, which leaves a blank
// line between the two.
constexpr const char* kHelp =
    "\nDecides a deal with every card known and prints the verdict as one JSON line:\n"
    "won (with its moves, replayable through `cardora script` after `deal` of the same\n"
    "permutation), lost (no sequence of moves wins) or undecided (a limit came first).\n\n"
    "  GAME                 klondike, spider or freecell\n"
    "  --draw 1|3           Klondike: cards turned from the stock at a time (default 1)\n"
    "  --suits 1|2|4        Spider: suits in the two decks (default 4)\n"
    "  --cells 1|2|4        Freecell: free cells (default 4)\n"
    "  --deal N             the deal number: Freecell's classic numbering (1 to 1000000),\n"
    "                       Cardora's seeded shuffle for Klondike and Spider\n"
    "  --deals A-B          every deal from number A to B, one line each:\n"
    "                       {\"deal\":N,\"verdict\":...}, the moves only with --moves\n"
    "  P0 ... Pn-1          instead of a number, the permutation itself, as `deal` takes it\n"
    "  --moves              with --deals: each won line lists its moves too\n"
    "  --time-limit S       seconds the search of one deal may take (default 10)\n"
    "  --memory-limit MB    memory the search may use (default 256)\n"
    "  -h, --help           prints this help\n"
    "\nEach option is given at most once; numbers are plain decimal digits.\n";
constexpr double kLongestTimeLimit = 86400.0;       // a day
constexpr std::uint64_t kLargestMemoryMb = 1 << 20; // a terabyte

// The whole word as a number in plain decimal digits (a time limit may have a point and an
// exponent), or none. No value of `cardora solve` is negative, so a sign is refused like a
// space, a hex prefix, "inf", "nan" or anything left after the number.
template <class Number>
std::optional<Number> parseNumber(const std::string& text) {
    // std::from_chars would itself accept a leading minus, and for a double also "inf" and "nan",
    // so the first character is tested before it is called.
    const bool digitFirst = !text.empty() && text[0] >= '0' && text[0] <= '9';
    // Lets a time limit be written as ".5"; for whole numbers the type test is false and a leading
    // point is refused.
    const bool pointFirst = std::is_floating_point_v<Number> && !text.empty() && text[0] == '.';
    if (!digitFirst && !pointFirst) {
        return std::nullopt;
    }
    Number value{};
    const char* end = text.data() + text.size();
    const auto [stop, error] = std::from_chars(text.data(), end, value);
    // The error covers a value too large for the type, such as 99999999999 for a 32-bit int; the
    // end test covers leftovers, so "12x" stops at the x and "0x10" stops after the 0.
    if (error != std::errc{} || stop != end) {
        return std::nullopt;
    }
    return value;
}

// The options that take a value. Each may be given once: a second value would silently
// replace the first, and the deal solved would not be the one the caller meant.
constexpr std::array<std::string_view, 7> kOptions{
    "--draw", "--suits", "--cells", "--deal", "--deals", "--time-limit", "--memory-limit"};

// Both ends are included, and parseRange lets through only first <= last, which the loop in
// runSolveCommand relies on to reach its end.
struct DealRange {
    std::uint64_t first = 0;
    std::uint64_t last = 0;
};

// After a successful parse exactly one of dealNumber and dealRange is set, or neither when the
// cards were listed, and permutation holds a deal that passed checkDeal.
struct Request {
    GameOptions options;
    // Optional rather than 0 for "not given", so that a typed 0 still counts as a deal number and
    // is judged as one.
    std::optional<std::uint64_t> dealNumber;
    std::optional<DealRange> dealRange;
    bool listMoves = false;
    // The cards typed by the user, or those made from a deal number; for a range, the deal being
    // solved at the moment.
    std::vector<int> permutation;
    SolveLimits limits;
};

// "A-B" with A <= B, both plain decimal numbers.
std::optional<DealRange> parseRange(const std::string& text) {
    // Splits at the first dash, and parseNumber refuses whatever is left over: "5-9" gives 5 and
    // 9, "-9" has an empty first part, and "1-2-3" fails on "2-3".
    const std::size_t dash = text.find('-');
    if (dash == std::string::npos) {
        return std::nullopt;
    }
    const auto first = parseNumber<std::uint64_t>(text.substr(0, dash));
    const auto last = parseNumber<std::uint64_t>(text.substr(dash + 1));
    if (!first || !last || *first > *last) {
        return std::nullopt;
    }
    return DealRange{*first, *last};
}

// Reads the arguments into `request`; an empty answer means success, otherwise the error.
std::string parse(const std::vector<std::string>& args, Request& request) {
    if (args.empty()) {
        return "the game is missing.";
    }
    if (args[0] == "klondike") {
        request.options.game = Game::Klondike;
    } else if (args[0] == "spider") {
        request.options.game = Game::Spider;
    } else if (args[0] == "freecell") {
        request.options.game = Game::Freecell;
    } else {
        return "unknown game \"" + args[0] + "\" (klondike, spider or freecell).";
    }
    // The game has to be the first word because the options after it are checked against it as
    // they are read.
    const Game game = request.options.game;
    std::set<std::string> given;
    for (std::size_t i = 1; i < args.size(); ++i) {
        const std::string& word = args[i];
        // Handled ahead of the kOptions lookup because it takes no value; listMoves itself serves
        // as the mark that it was already given.
        if (word == "--moves") {
            if (request.listMoves) {
                return "--moves is given twice; give each option once.";
            }
            request.listMoves = true;
            continue;
        }
        // Card numbers may stand between options and are collected in the order typed. A word with
        // a single dash, such as "-5", lands here too and is refused by parseNumber.
        if (word.rfind("--", 0) != 0) {
            const auto card = parseNumber<int>(word);
            if (!card) {
                return "\"" + word + "\" is neither an option nor a card number.";
            }
            request.permutation.push_back(*card);
            continue;
        }
        if (std::find(kOptions.begin(), kOptions.end(), word) == kOptions.end()) {
            return "unknown option " + word + ".";
        }
        if (!given.insert(word).second) {
            return word + " is given twice; give each option once.";
        }
        if (i + 1 >= args.size()) {
            return word + " needs a value.";
        }
        // Takes the next word whatever it looks like and steps past it, so a value is not read
        // again as a card number. "--draw --moves" therefore fails with "--moves" as the bad
        // value.
        const std::string& value = args[++i];
        if (word == "--draw" || word == "--suits" || word == "--cells") {
            const Game owner = word == "--draw"    ? Game::Klondike
                               : word == "--suits" ? Game::Spider
                                                   : Game::Freecell;
            if (owner != game) {
                return word + " applies to " + gameName(owner) + " only.";
            }
            // Only the form of the number is checked here: "--draw 2" is stored as it is and
            // refused by checkDeal at the end of parse.
            const auto number = parseNumber<int>(value);
            if (!number) {
                return word + " takes " + (word == "--draw" ? "1 or 3" : "1, 2 or 4") + ", not \"" +
                       value + "\".";
            }
            (word == "--draw"    ? request.options.draw
             : word == "--suits" ? request.options.suits
                                 : request.options.cells) = *number;
        } else if (word == "--deal") {
            const auto number = parseNumber<std::uint64_t>(value);
            if (!number) {
                return "--deal takes a deal number, not \"" + value + "\".";
            }
            request.dealNumber = *number;
        } else if (word == "--deals") {
            request.dealRange = parseRange(value);
            if (!request.dealRange) {
                return "--deals takes a range of deal numbers A-B with A at most B, not \"" +
                       value + "\".";
            }
        } else if (word == "--time-limit") {
            const auto seconds = parseNumber<double>(value);
            if (!seconds || !std::isfinite(*seconds) || *seconds <= 0.0 ||
                *seconds > kLongestTimeLimit) {
                return "--time-limit takes seconds above 0 and at most a day, not \"" + value +
                       "\".";
            }
            request.limits.timeLimitSeconds = *seconds;
        } else if (word == "--memory-limit") {
            const auto megabytes = parseNumber<std::uint64_t>(value);
            if (!megabytes || *megabytes == 0 || *megabytes > kLargestMemoryMb) {
                return "--memory-limit takes whole megabytes from 1 to 1048576, not \"" + value +
                       "\".";
            }
            // Shifting by 20 turns megabytes into bytes: 256 becomes 268435456. The largest
            // accepted value, 1048576, becomes 2^40, which fits a 64-bit size_t.
            request.limits.memoryLimitBytes = static_cast<std::size_t>(*megabytes) << 20;
        }
    }
    // Counted before a deal number fills in the permutation below; afterwards the two forms could
    // not be told apart.
    const int dealForms = (request.dealNumber ? 1 : 0) + (request.dealRange ? 1 : 0) +
                          (request.permutation.empty() ? 0 : 1);
    if (dealForms > 1) {
        return "give one of --deal N, --deals A-B or the permutation, not both.";
    }
    if (dealForms == 0) {
        return "the deal is missing: give --deal N, --deals A-B or the permutation P0 ... Pn-1.";
    }
    if (request.listMoves && !request.dealRange) {
        return "--moves goes with --deals; a single deal always lists its moves.";
    }
    if (request.dealRange) {
        // Both ends are tested because only the first deal of a range goes through checkDeal. With
        // first <= last, these two comparisons cover every number between them.
        if (game == Game::Freecell && (request.dealRange->first < kFirstFreecellDeal ||
                                       request.dealRange->last > kLastFreecellDeal)) {
            return "Freecell deals are numbered 1 to 1000000.";
        }
        // The options are checked once, on the first deal of the range.
        request.permutation = dealPermutation(game, request.dealRange->first);
    }
    if (request.dealNumber) {
        request.permutation = dealPermutation(game, *request.dealNumber);
        // dealPermutation returns an empty list for a Freecell number out of range. Catching it
        // here names the deal number as the problem, where checkDeal would complain about the card
        // list.
        if (request.permutation.empty()) {
            return "Freecell deals are numbered 1 to 1000000.";
        }
    }
    // The last gate for all three deal forms: it checks the option that belongs to the game and
    // that each card appears exactly once. Its empty string for a good deal is passed on as
    // success.
    return checkDeal(request.options, request.permutation);
}

// Ends with a comma, so another member has to follow; writeCost supplies it. Without moves it
// writes an empty list.
void writeMoves(const SolveResult& result, std::ostream& out) {
    out << "\"moves\":[";
    for (std::size_t i = 0; i < result.moves.size(); ++i) {
        const DriverMove& move = result.moves[i];
        out << (i > 0 ? "," : "");
        if (move.kind == DriverMove::Kind::Stock) {
            out << "{\"stock\":true}";
        } else {
            out << "{\"drag\":[" << move.card << ',' << move.deck << "]}";
        }
    }
    out << "],";
}

// Closes the JSON object that the callers opened, so it has to come last. The flush lets a reader
// of a long range see each line as soon as its deal is decided.
void writeCost(const SolveResult& result, std::ostream& out) {
    char seconds[32];
    // Fixed notation with six decimals, whatever precision or format is set on the output stream.
    std::snprintf(seconds, sizeof seconds, "%.6f", result.seconds);
    out << "\"seconds\":" << seconds << ",\"states\":" << result.states << "}\n";
    out.flush();
}

void writeResult(const SolveResult& result, std::ostream& out) {
    out << "{\"verdict\":\"" << verdictName(result.verdict) << "\",";
    writeMoves(result, out);
    writeCost(result, out);
}

void writeDealResult(std::uint64_t deal, const SolveResult& result, bool listMoves,
                     std::ostream& out) {
    out << "{\"deal\":" << deal << ",\"verdict\":\"" << verdictName(result.verdict) << "\",";
    if (listMoves) {
        writeMoves(result, out);
    }
    writeCost(result, out);
}

// A short attempt with a tenth of the time comes first, as when a game picks a winnable deal:
// its scoring styles take turns ten times sooner, so a style that leads astray costs little,
// and most wins come within it. The rest of the time goes to the full search.
SolveResult decide(const Request& request) {
    SolveLimits shortAttempt = request.limits;
    shortAttempt.timeLimitSeconds = request.limits.timeLimitSeconds / 10;
    SolveResult result = solveDeal(request.options, request.permutation, shortAttempt);
    if (result.verdict != Verdict::Undecided) {
        return result;
    }
    // The second search starts afresh and keeps nothing of the first but the time it used. With a
    // limit of 10 seconds, an attempt that ran 1.2 seconds leaves 8.8.
    SolveLimits rest = request.limits;
    // The measured time can exceed what was allowed, so the difference is kept from going below
    // zero.
    rest.timeLimitSeconds = std::max(0.0, request.limits.timeLimitSeconds - result.seconds);
    SolveResult full = solveDeal(request.options, request.permutation, rest);
    // Time and positions add up over both searches, but the peak is the larger of the two, since
    // they run one after the other.
    full.seconds += result.seconds;
    full.states += result.states;
    full.peakMemoryBytes = std::max(full.peakMemoryBytes, result.peakMemoryBytes);
    return full;
}

} // namespace

int runSolveCommand(const std::vector<std::string>& args, std::ostream& out, std::ostream& err) {
    // Looked for among all words before parsing, so a request for help is answered even when the
    // other arguments are wrong.
    if (std::find(args.begin(), args.end(), "--help") != args.end() ||
        std::find(args.begin(), args.end(), "-h") != args.end()) {
        out << kUsage << '\n' << kHelp;
        return 0;
    }
    Request request;
    const std::string error = parse(args, request);
    if (!error.empty()) {
        err << "cardora solve: " << error << '\n' << kUsage << '\n';
        return 2;
    }
    // A lost or undecided deal also returns 0; the verdict is told only by the printed line.
    if (!request.dealRange) {
        writeResult(decide(request), out);
        return 0;
    }
    // The end is tested after the work and before the increment. A condition deal <= last would
    // hold forever if last were the largest 64-bit number, as the counter would wrap to 0. A range
    // such as 7-7 runs once.
    for (std::uint64_t deal = request.dealRange->first;; ++deal) {
        request.permutation = dealPermutation(request.options.game, deal);
        writeDealResult(deal, decide(request), request.listMoves, out);
        if (deal == request.dealRange->last) {
            break;
        }
    }
    return 0;
}

} // namespace Cardora::Solver
