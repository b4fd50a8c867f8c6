#pragma once

// What a data folder must hold once the program that wrote to it has died: every write whose
// answer was read is there. A write that was sent but not answered when the program died may
// or may not have reached the disk, so its outcome is accepted as well.
//
// The answers to `prefs set`, `prefs delete` and `pause` vouch for their writes. The writes a
// game makes as it goes (statistics at every start and move, the deletion of a won game) are
// not answered for on their own: they are vouched for by the next answered write, as the store
// keeps writes in order.

#include "tests/durability/Answers.h"

#include <array>
#include <cstdint>
#include <map>
#include <optional>
#include <string>

namespace CardoraTest {

struct GameFacts {
    const char* scene;
    const char* statisticsKey; // Klondike: the draw-one record, the rule the runs play
    bool hasStock;
};

inline constexpr std::array<GameFacts, 3> kGames = {{
    {"klondike", "STATISTICS_ONE_DECK_RULE", true},
    {"spider", "STATISTICS_SPIDER", true},
    {"freecell", "STATISTICS_FREECELL", false},
}};

// The saved game of one table: the piles it continues with, or none.
using SavedTable = std::optional<std::string>;

struct ExpectedGame {
    // The saved game as of the last answered write.
    SavedTable saved;
    // A change since that no answer vouches for yet (a win deletes the saved game).
    std::optional<SavedTable> unvouched;
    // The save (or deletion, by a winning move) under way when the program died.
    std::optional<SavedTable> underWay;
    // The statistics record counts at least these games started and moves made...
    std::int64_t leastStarted = 0;
    std::int64_t leastMoves = 0;
    // ...and these more once a later write is answered.
    std::int64_t laterStarted = 0;
    std::int64_t laterMoves = 0;
};

struct ExpectedData {
    // Every key written so far, with its value after the last answered write (none: deleted).
    std::map<std::string, std::optional<StoredValue>> values;
    // The key write under way when the program died, if any.
    std::optional<std::pair<std::string, std::optional<StoredValue>>> valueUnderWay;
    std::array<ExpectedGame, kGames.size()> games;

    // An answered write also vouches for every write made before it.
    void vouchForEarlierWrites() {
        for (ExpectedGame& game : games) {
            if (game.unvouched)
                game.saved = *game.unvouched;
            game.unvouched.reset();
            game.leastStarted += game.laterStarted;
            game.leastMoves += game.laterMoves;
            game.laterStarted = 0;
            game.laterMoves = 0;
        }
    }
    void forgetUnanswered() {
        valueUnderWay.reset();
        for (ExpectedGame& game : games)
            game.underWay.reset();
    }
};

} // namespace CardoraTest
