// Whole games won with the keyboard alone: a winning line from the solver for a fixed deal,
// each move played by walking the focus with the arrows and pressing Enter, through the driver,
// up to the win window.

#include "solver/Solver.h"
#include "tests/keyboard_play/KeyboardPlayer.h"
#include "tests/solver_replay/GameReplay.h"
#include "tests/support/DriverRun.h"

#include <gtest/gtest.h>
#include <ostream>
#include <sstream>

namespace {

using namespace Cardora::Solver;
using Cardora::Controller::CardLogic;
using CardoraTest::KeyboardPlayer;
using Engine::Json::Document;

struct WinCase {
    const char* name;
    GameOptions options;
    std::uint64_t deal;
};

void PrintTo(const WinCase& c, std::ostream* os) {
    *os << c.name;
}

bool winWindowOpen(const std::string& state) {
    const Document document = Document::parse(state);
    for (Engine::Json::Value window : document.root()["windows"].elements())
        if (window.asString() == "_winLayer")
            return true;
    return false;
}

class KeyboardWin : public ::testing::TestWithParam<WinCase> {};

TEST_P(KeyboardWin, TheWholeGameIsPlayedWithKeysToTheWinWindow) {
    const WinCase& c = GetParam();
    const std::vector<int> permutation = dealPermutation(c.options.game, c.deal);
    SolveLimits limits;
    limits.timeLimitSeconds = 30;
    const SolveResult solution = solveDeal(c.options, permutation, limits);
    ASSERT_EQ(solution.verdict, Verdict::Won) << "the solver found no win for the deal";

    CardoraTest::DriverRun<CardLogic> run;
    run.state(std::string("open ") + gameName(c.options.game));
    run.state(Cardora::SolverTests::optionCommandFor(c.options));
    std::ostringstream deal;
    deal << "deal";
    for (int n : permutation)
        deal << ' ' << n;
    run.state(deal.str());

    // From here on the table sees nothing but keys.
    KeyboardPlayer player([&run](const std::string& line) { return run(line); });
    for (std::size_t i = 0; i < solution.moves.size(); ++i) {
        const DriverMove& move = solution.moves[i];
        SCOPED_TRACE("move " + std::to_string(i));
        if (move.kind == DriverMove::Kind::Stock) {
            ASSERT_TRUE(player.drawFromStock()) << player.failure();
            continue;
        }
        ASSERT_TRUE(player.move(move.card, move.deck)) << player.failure();
        const int landed = CardoraTest::pileOf(Document::parse(player.state()).root(), move.card);
        // A Spider run completed by the drop has left for a foundation at once.
        const bool completed = c.options.game == Game::Spider && landed < 8;
        ASSERT_TRUE(landed == move.deck || completed)
            << "card " << move.card << " to pile " << move.deck << " lies on " << landed;
    }
    EXPECT_TRUE(winWindowOpen(run.state("state")))
        << "every move happened but the win window did not open";
    RecordProperty("keys", player.keysPressed());
}

INSTANTIATE_TEST_SUITE_P(Games, KeyboardWin,
                         ::testing::Values(WinCase{"KlondikeDrawOne", {Game::Klondike, 1, 4, 4}, 1},
                                           WinCase{"SpiderOneSuit", {Game::Spider, 1, 1, 4}, 1},
                                           WinCase{"Freecell", {Game::Freecell, 1, 4, 4}, 1}),
                         [](const ::testing::TestParamInfo<WinCase>& param) {
                             return std::string(param.param.name);
                         });

} // namespace
