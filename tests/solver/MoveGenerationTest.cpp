// The solvers' move generators against the reference rules, on positions reached by random
// play. From every position, each table one player action reaches (for Klondike's talon also
// any number of stock clicks followed by a drag from the waste) must be a position the solver
// generates, or the position itself when the reductions fold it away; and every position the
// solver generates must be reachable that way. Fingerprints must tell positions apart exactly
// as far as the rules do.

#include "solver/DealNumbers.h"
#include "tests/solver/SolverTestSupport.h"

#include <gtest/gtest.h>
#include <map>
#include <random>
#include <set>

namespace Cardora::SolverTests {
namespace {

using namespace Cardora::Solver;

// Gives the standard ordered containers the strict order they need, taken from fingerprintLess().
struct FingerprintOrder {
    bool operator()(const Fingerprint& a, const Fingerprint& b) const {
        return fingerprintLess(a, b);
    }
};
using FingerprintSetOrdered = std::set<Fingerprint, FingerprintOrder>;

// Records fingerprint -> canonical table key and checks that the two agree both ways.
class FingerprintAudit {
public:
    // A position-blind audit still demands one fingerprint per table, but lets several tables
    // share a fingerprint.
    explicit FingerprintAudit(bool positionBlind) : _positionBlind(positionBlind) {}

    void record(const Fingerprint& fingerprint, const std::string& key) {
        ++_records;
        // emplace() leaves an existing entry alone and returns it, so a key seen before is
        // compared with the fingerprint it had the first time.
        const auto [byKey, newKey] = _byKey.emplace(key, fingerprint);
        EXPECT_TRUE(newKey || byKey->second == fingerprint) << "one table, two fingerprints";
        if (_positionBlind) {
            return;
        }
        const auto [byPrint, newPrint] = _byFingerprint.emplace(fingerprint, key);
        EXPECT_TRUE(newPrint || byPrint->second == key) << "two tables, one fingerprint";
    }

    int records() const { return _records; }

private:
    int _records = 0;
    bool _positionBlind;
    std::map<std::string, Fingerprint> _byKey;
    std::map<Fingerprint, std::string, FingerprintOrder> _byFingerprint;
};

// Builds two sets of fingerprints, one from the reference rules and one from the solver's
// generator, and compares them in both directions. The conversions are passed in because each game
// needs different extra data to turn a table into a state and back.
template <class Rules, class ToState, class ToTable>
void checkPosition(const Rules& rules, const ReferenceTable& table, ToState toState,
                   ToTable toTable, FingerprintAudit& audit, bool talonMacros) {
    using State = typename Rules::State;
    // Reference results are normalised before they are compared, since the solver's positions have
    // their automatic moves already played. The audit's key comes from the normalised state turned
    // back into a table, so key and fingerprint describe the same position.
    const auto normalised = [&](const ReferenceTable& after) {
        State state = toState(after);
        rules.normalize(state);
        audit.record(rules.fingerprint(state), toTable(state).canonicalKey());
        return rules.fingerprint(state);
    };
    const State position = toState(table);
    const Fingerprint self = normalised(table);

    FingerprintSetOrdered fromReference;
    // With wasteOnly set, only drags of the waste's top card count: after stock clicks, a drag
    // between columns would be a second action unrelated to the talon. Pile 11 is the waste in
    // Klondike alone, and only Klondike asks for this filter.
    const auto addDrags = [&](const ReferenceTable& from, bool wasteOnly) {
        for (const auto& [card, deck] : from.legalDrags()) {
            const auto& waste = from.piles()[11].cards;
            if (wasteOnly && (waste.empty() || waste.back().number != card)) {
                continue;
            }
            ReferenceTable after = from;
            after.drag(card, deck);
            fromReference.insert(normalised(after));
        }
    };
    addDrags(table, false);
    ReferenceTable clicked = table;
    if (clicked.stock()) {
        // Without macros a click is a move of its own, as in Spider. With them the solver joins
        // clicks and the following drag into one move, so a bare click is not expected among its
        // results.
        if (!talonMacros) {
            fromReference.insert(normalised(clicked));
        } else {
            // Every click count up to a full cycle of the talon, then a card from the waste.
            for (int clicks = 1; clicks <= 2 * 24 + 2; ++clicks) {
                // The drags come before the next click, so this pass sees the table after exactly
                // `clicks` clicks. With 24 talon cards and draw one, a cycle is 24 draws and one
                // turnover, 25 clicks, so the 50 passes cover two.
                addDrags(clicked, true);
                clicked.stock();
            }
        }
    }

    std::vector<typename Rules::Move> moves;
    rules.generateMoves(position, moves);
    FingerprintSetOrdered fromSolver;
    for (const auto& move : moves) {
        State child = position;
        rules.apply(child, move);
        // The child is not normalised here, so the sets can match only if apply() leaves it in
        // normal form.
        fromSolver.insert(rules.fingerprint(child));
    }
    // Reaching `self` is allowed because some legal drags change nothing that matters, such as
    // moving a card from one free cell to another.
    for (const Fingerprint& reached : fromReference) {
        EXPECT_TRUE(fromSolver.count(reached) == 1 || reached == self)
            << "a legal move is missing from\n"
            << table.describe();
    }
    // No such exception here: a generated position must come from a player action, even if it
    // equals the starting one.
    for (const Fingerprint& generated : fromSolver) {
        EXPECT_EQ(fromReference.count(generated), 1u) << "an illegal move from\n"
                                                      << table.describe();
    }
}

// Random play from the deal, checking the generator at every position on the way; a dead end
// starts the play again from the deal.
template <class Check>
void randomWalk(const ReferenceTable& deal, std::uint32_t seed, int steps, Check check) {
    std::mt19937 random(seed);
    ReferenceTable table = deal;
    // Stops at the first failing position, so its table description is not buried under later
    // failures.
    for (int step = 0; step < steps && !::testing::Test::HasFailure(); ++step) {
        check(table);
        std::vector<std::pair<int, int>> drags = table.legalDrags();
        const bool canClick = table.stockClickable();
        const int choices = static_cast<int>(drags.size()) + (canClick ? 1 : 0);
        // The restart uses up a step, so a walk ends even if the deal itself has no moves.
        if (choices == 0) {
            table = deal;
            continue;
        }
        // The index after the last drag stands for the stock click. With 5 drags and a clickable
        // stock the range is 0 to 5, and 5 clicks; without the click it ends at 4.
        const int choice = std::uniform_int_distribution(0, choices - 1)(random);
        if (choice == static_cast<int>(drags.size())) {
            table.stock();
        } else {
            table.drag(drags[choice].first, drags[choice].second);
        }
    }
}

TEST(MoveGeneration, FreecellMatchesTheRules) {
    for (int cells : {1, 2, 4}) {
        const FreecellRules rules(cells);
        FingerprintAudit audit(false);
        for (std::uint32_t deal : {1u, 2u, 3u, 4u}) {
            randomWalk(ReferenceTable::freecell(freecellDealPermutation(deal), cells), deal, 400,
                       [&](const ReferenceTable& table) {
                           checkPosition(
                               rules, table,
                               [&](const ReferenceTable& t) { return toFreecellState(t, cells); },
                               [&](const FreecellState& s) { return toReferenceTable(s, cells); },
                               audit, false);
                       });
        }
        // Each checked position records itself once, which makes 1600 over four walks of 400
        // steps. Exceeding that shows that moves were recorded as well.
        EXPECT_GT(audit.records(), 4 * 400);
    }
}

TEST(MoveGeneration, KlondikeMatchesTheRules) {
    for (int draw : {1, 3}) {
        // With draw one, clicking brings every talon card to the top of the waste wherever the
        // talon stands, so tables differing only in that may share a fingerprint. With draw three
        // the place decides which cards can be reached, and the audit checks both ways.
        FingerprintAudit audit(draw == 1);
        for (std::uint64_t deal : {1ull, 2ull, 3ull, 4ull, 5ull}) {
            const std::vector<int> permutation = klondikeDealPermutation(deal);
            const KlondikeRules rules(permutation, draw);
            randomWalk(
                ReferenceTable::klondike(permutation, draw), static_cast<std::uint32_t>(deal), 400,
                [&](const ReferenceTable& table) {
                    checkPosition(
                        rules, table,
                        [&](const ReferenceTable& t) { return toKlondikeState(t, rules); },
                        [&](const KlondikeState& s) { return toReferenceTable(s, rules, draw); },
                        audit, true);
                });
        }
        EXPECT_GT(audit.records(), 5 * 400);
    }
}

TEST(MoveGeneration, SpiderMatchesTheRules) {
    for (int suits : {1, 2, 4}) {
        FingerprintAudit audit(false);
        for (std::uint64_t deal : {1ull, 2ull, 3ull}) {
            const std::vector<int> permutation = spiderDealPermutation(deal);
            const SpiderRules rules(permutation, suits);
            randomWalk(ReferenceTable::spider(permutation, suits), static_cast<std::uint32_t>(deal),
                       400, [&](const ReferenceTable& table) {
                           checkPosition(
                               rules, table,
                               [](const ReferenceTable& t) { return toSpiderState(t); },
                               [&](const SpiderState& s) {
                                   return toReferenceTable(s, permutation, suits);
                               },
                               audit, false);
                       });
        }
        EXPECT_GT(audit.records(), 3 * 400);
    }
}

} // namespace
} // namespace Cardora::SolverTests
