/*
 * Runs the solve command in-process on argument lists and judges it by its exit code, its output
 * and its error text. Answer lines are parsed back into driver moves and played on a
 * ReferenceTable built for the same deal and options, so a claimed win is confirmed by rules the
 * solver does not share. Timings differ from run to run, so lines are compared by their fixed
 * openings, by searched fragments and by their moves, not as whole strings.
 */
#include "solver/SolveCommand.h"

#include "solver/DealNumbers.h"
#include "tests/solver/ReferenceTable.h"
#include "tests/solver/SolverTestSupport.h"

#include <gtest/gtest.h>
#include <sstream>

namespace Cardora::SolverTests {
namespace {

using namespace Cardora::Solver;

// The tests expect code 0 for every deal that gets an answer, be it won, lost or undecided, and 2
// for refused arguments. In a refusal out stays empty and err carries the reason.
struct CommandRun {
    int code;
    std::string out;
    std::string err;
};

// The arguments begin with the game, so neither a program name nor the word "solve" belongs in
// them. Fresh streams on each call keep one run's text out of the next.
CommandRun solve(const std::vector<std::string>& args) {
    std::ostringstream out;
    std::ostringstream err;
    const int code = runSolveCommand(args, out, err);
    return {code, out.str(), err.str()};
}

// Puts the card numbers behind the options as bare arguments, in dealing order. The list is taken
// by value, so callers can pass a braced literal and have it extended here.
std::vector<std::string> withPermutation(std::vector<std::string> args,
                                         const std::vector<int>& permutation) {
    for (int card : permutation) {
        args.push_back(std::to_string(card));
    }
    return args;
}

// The moves of an answer line, read back into driver moves.
std::vector<DriverMove> movesOf(const std::string& line) {
    std::vector<DriverMove> moves;
    const std::string drag = R"({"drag":[)";
    const std::string stock = R"({"stock":true})";
    // Starting at 1 skips the brace that opens the answer itself, so each brace found after it is
    // tried as the start of a move. The same scan therefore serves single answers and range lines.
    for (std::size_t at = line.find('{', 1); at != std::string::npos; at = line.find('{', at + 1)) {
        // The whole literal has to match at this place. An object in neither form adds no move,
        // which then shows as a gap in the replay.
        if (line.compare(at, stock.size(), stock) == 0) {
            moves.push_back(DriverMove::stock());
        } else if (line.compare(at, drag.size(), drag) == 0) {
            std::size_t end = 0;
            // stoi stops at the comma and leaves the count of characters it read in end. For
            // {"drag":[12,5]} the prefix is 9 long and end is 2, so the deck is read from offset 9
            // + 2 + 1 = 12, just past the comma.
            const int card = std::stoi(line.substr(at + drag.size()), &end);
            const int deck = std::stoi(line.substr(at + drag.size() + end + 1));
            moves.push_back(DriverMove::drag(card, deck));
        }
    }
    return moves;
}

// The answer line's fields in order, with the moves left out: {"verdict":V,"seconds":..}.
bool hasShape(const std::string& line, const std::string& verdict) {
    const std::string head = R"({"verdict":")" + verdict + R"(","moves":[)";
    const std::size_t seconds = line.find(R"(],"seconds":)");
    const std::size_t states = line.find(R"(,"states":)");
    // With position 0, rfind can match only at the very start, which makes it a test for the
    // line's opening. A range line fails it, because there the deal number comes before the
    // verdict.
    return line.rfind(head, 0) == 0 && seconds != std::string::npos && states > seconds &&
           line.size() >= 2 && line.substr(line.size() - 2) == "}\n";
}

TEST(SolveCommand, PrintsOneJsonLineWhoseMovesReplay) {
    const CommandRun run = solve({"freecell", "--cells", "2", "--deal", "1"});
    ASSERT_EQ(run.code, 0) << run.err;
    EXPECT_TRUE(hasShape(run.out, "won")) << run.out;
    // The cell count must be the one passed to the command, since moves found for two cells are
    // judged by the table's own capacity for two.
    EXPECT_TRUE(
        replaysToWin(ReferenceTable::freecell(freecellDealPermutation(1), 2), movesOf(run.out)));

    const std::vector<int> permutation = klondikeDealPermutation(5);
    const CommandRun byPermutation =
        solve(withPermutation({"klondike", "--draw", "3"}, permutation));
    ASSERT_EQ(byPermutation.code, 0) << byPermutation.err;
    EXPECT_TRUE(replaysToWin(ReferenceTable::klondike(permutation, 3), movesOf(byPermutation.out)));
    // Makes sure this answer holds a stock click, so that the replay above has gone through the
    // stock branch of movesOf and not through drags alone.
    EXPECT_NE(byPermutation.out.find(R"({"stock":true})"), std::string::npos);
    // Naming the deal by number or spelling out its cards must lead to the same search. The
    // comparison also needs the solver to be repeatable: the same deal and options have to give
    // the same moves each time.
    EXPECT_EQ(movesOf(byPermutation.out),
              movesOf(solve({"klondike", "--draw", "3", "--deal", "5"}).out));
}

// getline drops the newline, so it is put back to give lines the form in which a single answer is
// printed. Empty text gives an empty list.
std::vector<std::string> linesOf(const std::string& text) {
    std::vector<std::string> lines;
    std::istringstream stream(text);
    for (std::string line; std::getline(stream, line);) {
        lines.push_back(line + "\n");
    }
    return lines;
}

// The middle deal is expected to be lost, so the range also shows that a lost deal neither ends
// the run nor changes the exit code.
TEST(SolveCommand, ARangePrintsOneLinePerDealWithMovesOnlyWhenAsked) {
    const CommandRun plain = solve({"freecell", "--deals", "11981-11983"});
    ASSERT_EQ(plain.code, 0) << plain.err;
    const std::vector<std::string> lines = linesOf(plain.out);
    ASSERT_EQ(lines.size(), 3u) << plain.out;
    const char* verdicts[] = {"won", "lost", "won"};
    for (std::size_t i = 0; i < lines.size(); ++i) {
        // For i = 1 this builds {"deal":11982,"verdict":"lost", and the check below wants
        // "seconds" straight after it. Without --moves the field is thus left out altogether, not
        // printed as an empty list.
        const std::string head =
            R"({"deal":)" + std::to_string(11981 + i) + R"(,"verdict":")" + verdicts[i] + "\",";
        EXPECT_EQ(lines[i].rfind(head + R"("seconds":)", 0), 0u) << lines[i];
        EXPECT_EQ(lines[i].find("moves"), std::string::npos) << lines[i];
        EXPECT_NE(lines[i].find(R"(,"states":)"), std::string::npos) << lines[i];
    }

    const CommandRun withMoves = solve({"freecell", "--cells", "2", "--deals", "1-2", "--moves"});
    ASSERT_EQ(withMoves.code, 0) << withMoves.err;
    const std::vector<std::string> moveLines = linesOf(withMoves.out);
    ASSERT_EQ(moveLines.size(), 2u) << withMoves.out;
    for (std::uint32_t deal = 1; deal <= 2; ++deal) {
        // Lines come in ascending deal order, so deal 1 is at index 0 and deal 2 at index 1.
        const std::string& line = moveLines[deal - 1];
        EXPECT_EQ(
            line.rfind(R"({"deal":)" + std::to_string(deal) + R"(,"verdict":"won","moves":[)", 0),
            0u)
            << line;
        EXPECT_TRUE(
            replaysToWin(ReferenceTable::freecell(freecellDealPermutation(deal), 2), movesOf(line)))
            << "deal " << deal;
    }
    // A single deal keeps its own line, moves and all.
    const CommandRun single = solve({"freecell", "--cells", "2", "--deal", "2"});
    EXPECT_TRUE(hasShape(single.out, "won")) << single.out;
    // Index 1 holds deal 2. Only the moves are compared, as the single answer has no deal field
    // and its timing differs.
    EXPECT_EQ(movesOf(single.out), movesOf(moveLines[1]));
}

TEST(SolveCommand, LimitsAreHonoured) {
    const CommandRun run =
        solve({"klondike", "--deal", "10", "--time-limit", "0.05", "--memory-limit", "16"});
    // Giving up is an answer, not an error: the code stays 0 and the line keeps its usual form
    // with an empty move list. The test relies on deal 10 being too hard for these limits.
    ASSERT_EQ(run.code, 0) << run.err;
    EXPECT_TRUE(hasShape(run.out, "undecided")) << run.out;
    EXPECT_TRUE(movesOf(run.out).empty());
}

TEST(SolveCommand, BadArgumentsAreRefusedWithAClearError) {
    const std::vector<int> klondike = klondikeDealPermutation(1);
    std::vector<int> repeated = klondike;
    // Overwriting one card with its neighbour keeps the count and the range right while one card
    // appears twice and another is missing, so only the check for duplicates can refuse it.
    repeated[0] = repeated[1];
    struct Case {
        std::vector<std::string> args;
        std::string says;
    };
    // Each text is a fragment that the error must contain, picked to tell one reason from another.
    // Several values sit just past an edge: 18446744073709551616 is 2^64, one more than 64 bits
    // hold, 86401 is a day plus one second, and 1e400 is beyond a double. Comparisons with nan are
    // false, so a plain "not above zero" test would let it through. A repeated option is refused
    // even with an equal value, and ahead of the complaint that its second use has no value.
    const std::vector<Case> cases{
        {{}, "game is missing"},
        {{"pyramid", "--deal", "1"}, "unknown game"},
        {{"freecell"}, "deal is missing"},
        {{"freecell", "--deal", "0"}, "1 to 1000000"},
        {{"freecell", "--deal", "1000001"}, "1 to 1000000"},
        {{"freecell", "--deal", "x"}, "deal number"},
        {{"freecell", "--deal"}, "needs a value"},
        {{"freecell", "--cells", "3", "--deal", "1"}, "free cells"},
        {{"freecell", "--draw", "1", "--deal", "1"}, "klondike only"},
        {{"klondike", "--suits", "2", "--deal", "1"}, "spider only"},
        {{"spider", "--cells", "2", "--deal", "1"}, "freecell only"},
        {{"klondike", "--draw", "2", "--deal", "1"}, "1 or 3"},
        {{"spider", "--suits", "3", "--deal", "1"}, "1, 2 or 4"},
        {{"klondike", "--deal", "1", "--time-limit", "0"}, "--time-limit"},
        {{"klondike", "--deal", "1", "--time-limit", "nan"}, "--time-limit"},
        {{"klondike", "--deal", "1", "--memory-limit", "0"}, "--memory-limit"},
        {{"klondike", "--deal", "1", "--memory-limit", "-5"}, "--memory-limit"},
        {{"klondike", "--deal", "1", "--verbose", "1"}, "unknown option"},
        {withPermutation({"klondike", "--deal", "1"}, klondike), "not both"},
        {withPermutation({"spider"}, klondike), "0 to 103"},
        {withPermutation({"klondike"}, repeated), "exactly once"},
        {{"klondike", "1", "2", "seven"}, "card number"},
        // An option given twice would silently solve another deal than the one meant.
        {{"freecell", "--deal", "7", "--deal", "8"}, "--deal is given twice"},
        {{"klondike", "--draw", "1", "--draw", "3", "--deal", "1"}, "--draw is given twice"},
        {{"spider", "--suits", "4", "--suits", "4", "--deal", "1"}, "--suits is given twice"},
        {{"freecell", "--cells", "2", "--deal", "1", "--cells", "4"}, "--cells is given twice"},
        {{"klondike", "--deal", "1", "--time-limit", "1", "--time-limit", "2"},
         "--time-limit is given twice"},
        {{"klondike", "--deal", "1", "--memory-limit", "16", "--memory-limit", "16"},
         "--memory-limit is given twice"},
        {{"freecell", "--deal", "1", "--deal"}, "--deal is given twice"},
        // Numbers out of place or out of range.
        {{"freecell", "--deal", "+7"}, "deal number"},
        {{"freecell", "--deal", "0x10"}, "deal number"},
        {{"freecell", "--deal", "7abc"}, "deal number"},
        {{"klondike", "--deal", "18446744073709551616"}, "deal number"},
        {{"klondike", "--draw", "-1", "--deal", "1"}, "--draw takes 1 or 3"},
        {{"klondike", "--draw", "3.0", "--deal", "1"}, "--draw takes 1 or 3"},
        {{"spider", "--suits", "99999999999", "--deal", "1"}, "--suits takes 1, 2 or 4"},
        {{"freecell", "--cells", "+4", "--deal", "1"}, "--cells takes 1, 2 or 4"},
        {{"klondike", "--deal", "1", "--time-limit", "inf"}, "--time-limit"},
        {{"klondike", "--deal", "1", "--time-limit", "-1"}, "--time-limit"},
        {{"klondike", "--deal", "1", "--time-limit", "86401"}, "at most a day"},
        {{"klondike", "--deal", "1", "--time-limit", "1e400"}, "--time-limit"},
        {{"klondike", "--deal", "1", "--time-limit", "1s"}, "--time-limit"},
        {{"klondike", "--deal", "1", "--memory-limit", "1048577"}, "1 to 1048576"},
        {{"klondike", "--deal", "1", "--memory-limit", "1e3"}, "--memory-limit"},
        {{"klondike", "1", "-0", "2"}, "\"-0\" is neither an option nor a card number"},
        // Ranges.
        {{"freecell", "--deals", "5"}, "--deals takes a range"},
        {{"freecell", "--deals", "9-3"}, "--deals takes a range"},
        {{"freecell", "--deals", "1-x"}, "--deals takes a range"},
        {{"freecell", "--deals", "-3"}, "--deals takes a range"},
        {{"freecell", "--deals", "0-3"}, "1 to 1000000"},
        {{"freecell", "--deals", "999999-1000001"}, "1 to 1000000"},
        {{"freecell", "--deals", "1-2", "--deal", "3"}, "not both"},
        {{"freecell", "--deal", "3", "--moves"}, "--moves goes with --deals"},
        {{"freecell", "--deals", "1-2", "--moves", "--moves"}, "--moves is given twice"},
    };
    // Nothing may reach the output on a refusal, so a caller reading answers never sees part of
    // one. The expected fragment labels a failure, since the cases have no names.
    for (const Case& c : cases) {
        const CommandRun run = solve(c.args);
        EXPECT_EQ(run.code, 2) << c.says;
        EXPECT_TRUE(run.out.empty()) << c.says;
        EXPECT_NE(run.err.find(c.says), std::string::npos) << run.err;
        EXPECT_NE(run.err.find("usage: cardora solve"), std::string::npos);
    }
}

} // namespace
} // namespace Cardora::SolverTests
