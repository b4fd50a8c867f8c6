/*
 * Visits tables breadth first, using canonicalKey() so that tables equal under the rules are
 * queued once. Lost is returned only when the queue runs dry, so it is a proof.
 */
#include "tests/solver/ExhaustiveSearch.h"

#include <deque>
#include <string>
#include <unordered_set>

namespace Cardora::SolverTests {

Exhaustive exhaustiveVerdict(const ReferenceTable& start, std::size_t maxTables) {
    std::unordered_set<std::string> seen{start.canonicalKey()};
    std::deque<ReferenceTable> open{start};
    const auto visit = [&](const ReferenceTable& next) {
        if (seen.insert(next.canonicalKey()).second) {
            open.push_back(next);
        }
    };
    while (!open.empty()) {
        const ReferenceTable table = std::move(open.front());
        open.pop_front();
        if (table.isWon()) {
            return Exhaustive::Won;
        }
        // Tested after the win, so a won table at the front still counts. One table's successors
        // may push the total past the limit before this stops the search.
        if (seen.size() > maxTables) {
            return Exhaustive::TooLarge;
        }
        for (const auto& [card, deck] : table.legalDrags()) {
            ReferenceTable next = table;
            next.drag(card, deck);
            visit(next);
        }
        ReferenceTable clicked = table;
        if (clicked.stock()) {
            visit(clicked);
        }
    }
    return Exhaustive::Lost;
}

} // namespace Cardora::SolverTests
