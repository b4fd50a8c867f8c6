// Spider's hint lists and taps on the real table: what each list holds, the series of taps
// that carries a card on from column to column, and runs completed by a tap or auto-complete.

#include "SpiderRun.h"

#include <gtest/gtest.h>

using namespace SpiderHintsUndoTest;

namespace {

using Moves = std::vector<std::pair<int, int>>;

// A 6 (card 5) that fits on the 7s of columns 1, 2 and 3; a queen (card 11) on column 4 that
// fits on the kings of columns 5-9. No column is empty, so these are the only moves.
Layout sixOnThreeSevens() {
    return {
        {column(0), {{spade(10, 7), false}, {spade(6)}}},
        {column(1), {{spade(7, 0)}}},
        {column(2), {{spade(7, 1)}}},
        {column(3), {{spade(7, 2)}}},
        {column(4), {{spade(12)}}},
        {column(5), {{spade(13, 0)}}},
        {column(6), {{spade(13, 1)}}},
        {column(7), {{spade(13, 2)}}},
        {column(8), {{spade(13, 3)}}},
        {column(9), {{spade(13, 4)}}},
    };
}

std::string tap(SpiderRun& run, int n) {
    return run.state("tap " + std::to_string(n));
}

} // namespace

TEST(SpiderHints, ListsLeaveMovesToEmptyColumnsAndSidewaysMovesToThePlayer) {
    SpiderRun run;
    // Column 0: a 6-5 run over a face-down card; column 1: another 6; column 2: a king alone;
    // column 3: a 4 over a face-down card. Columns 4-9 are empty.
    std::string table = run.arrange({
        {column(0), {{spade(10, 6), false}, {spade(6, 0)}, {spade(5, 0)}}},
        {column(1), {{spade(6, 1)}}},
        {column(2), {{spade(13, 0)}}},
        {column(3), {{spade(10, 7), false}, {spade(4, 0)}}},
    });

    EXPECT_EQ(hintsOf(table, "autoHints"), (Moves{{spade(4), column(0)}}))
        << "only the 4 onto the 5 is safe to play automatically";

    Moves expectedStart{{spade(4), column(0)}};
    for (int c = 4; c < 10; ++c)
        expectedStart.emplace_back(spade(4), column(c));
    expectedStart.emplace_back(spade(5), column(1)); // the 5 from one 6 to the other: sideways
    Moves hints = hintsOf(table, "hints");
    ASSERT_GE(hints.size(), expectedStart.size());
    EXPECT_EQ(Moves(hints.begin(), hints.begin() + static_cast<long>(expectedStart.size())),
              expectedStart)
        << "card by card, the columns in pile order";
    auto has = [&](std::pair<int, int> move) {
        return std::find(hints.begin(), hints.end(), move) != hints.end();
    };
    EXPECT_TRUE(has({spade(13), column(4)})) << "a king heading its column may still move";
    EXPECT_TRUE(has({spade(6, 0), column(4)})) << "a run moves to an empty column as a whole";
    EXPECT_FALSE(has({spade(6, 0), column(1)})) << "a 6 does not go on a 6";
}

TEST(SpiderHints, RepeatedTapsCarryTheCardOnToEachDestinationThenStartAgain) {
    SpiderRun run;
    run.arrange(sixOnThreeSevens());
    const int six = spade(6);

    EXPECT_EQ(pileOf(tap(run, six), six), column(1));
    EXPECT_EQ(pileOf(tap(run, six), six), column(2));
    EXPECT_EQ(pileOf(tap(run, six), six), column(3));
    EXPECT_EQ(run.hints()->TapSeriesPiles().size(), 3u)
        << "the series remembers every column the card has lain on";
    std::string fourth = tap(run, six);
    EXPECT_EQ(pileOf(fourth, six), column(1)) << "every destination visited: the first again";
    EXPECT_EQ(run.hints()->TapSeriesCard(), nullptr) << "and the series is over";
    Document doc = Document::parse(fourth);
    EXPECT_EQ(doc.root()["moves"].asInt(), 4) << "each tap is a real move";
    EXPECT_EQ(doc.root()["undo"]["states"].asInt(), 4);

    // A new series starts from where the card lies now.
    EXPECT_EQ(pileOf(tap(run, six), six), column(2));
}

TEST(SpiderHints, TappingAnotherCardStartsTheSeriesOver) {
    SpiderRun run;
    run.arrange(sixOnThreeSevens());
    const int six = spade(6), queen = spade(12);

    EXPECT_EQ(pileOf(tap(run, six), six), column(1));
    EXPECT_EQ(pileOf(tap(run, six), six), column(2));
    EXPECT_EQ(pileOf(tap(run, queen), queen), column(5));
    EXPECT_EQ(run.hints()->TapSeriesCard(), run.card(queen));
    // Without the restart the 6 would skip column 1, where it has lain already.
    EXPECT_EQ(pileOf(tap(run, six), six), column(1));
}

TEST(SpiderHints, TapOnACardWithoutAMoveSoundsAnErrorAndChangesNothing) {
    SpiderRun run;
    std::string before = run.arrange(sixOnThreeSevens());
    run("logs");
    const int king = spade(13, 2);

    std::string after = tap(run, king);
    EXPECT_EQ(pilesOf(after), pilesOf(before));
    EXPECT_EQ(Document::parse(after).root()["moves"].asInt(), 0);
    const auto& played = run.harness.runtime().sound().silentBackend()->played();
    ASSERT_FALSE(played.empty());
    EXPECT_EQ(played.back().clip, "Audio/error");
    EXPECT_NE(run("logs").find("After double tap! This Card: " + std::to_string(king) +
                               " is not available for complete to ace pack."),
              std::string::npos);
}

// The ace that completes king-to-ace sends the run to the first foundation, whichever way the
// ace is played; the column's new top card is turned up.
TEST(SpiderHints, ARunCompletedByATapOrByAutoCompleteGoesToAFoundation) {
    for (const char* command : {"tap 0", "autocomplete"}) {
        SCOPED_TRACE(command);
        SpiderRun run;
        Layout layout{{column(1), {{spade(5, 7), false}, {spade(1)}}}};
        for (int rank = 13; rank >= 2; --rank)
            layout[column(0)].push_back({spade(rank)});
        std::string table = run.arrange(layout);
        ASSERT_EQ(hintsOf(table, "autoHints"), (Moves{{spade(1), column(0)}}));

        std::string done = run.state(command);
        Document doc = Document::parse(done);
        Value s = doc.root();
        EXPECT_EQ(s["piles"][0]["cards"].size(), 13u);
        EXPECT_EQ(s["piles"][column(0)]["cards"].size(), 0u);
        ASSERT_EQ(s["piles"][column(1)]["cards"].size(), 1u);
        EXPECT_TRUE(s["piles"][column(1)]["cards"][0]["up"].asBool());
        EXPECT_EQ(s["score"].asInt(), 20) << "the drop and the completed run";
        EXPECT_FALSE(s["autoComplete"]["active"].asBool());
    }
}
