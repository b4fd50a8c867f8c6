// Spider's saved game: its JSON record, a game saved when the application goes to the
// background and continued by the next run on the same data (suit mode included), and saved
// games that cannot be continued.

#include "SpiderRun.h"

#include <gtest/gtest.h>

using namespace SpiderHintsUndoTest;

namespace {

// Plays the first move the hint list offers, by dragging it.
std::string playFirstHint(SpiderRun& run) {
    std::vector<std::pair<int, int>> hints = hintsOf(run.state("state"), "hints");
    // ASSERT_FALSE would not compile in a function that returns a value, so the check is an EXPECT
    // followed by an early return with an empty state.
    EXPECT_FALSE(hints.empty());
    if (hints.empty())
        return {};
    return run.state("drag " + std::to_string(hints[0].first) + " " +
                     std::to_string(hints[0].second));
}

// Indexes the pile list by position, which relies on the state listing the piles in order of their
// numbers.
int cardsOn(const Document& state, int deck) {
    return static_cast<int>(state.root()["piles"][deck]["cards"].size());
}

} // namespace

TEST(SpiderSavedGame, RecordReadsBackAsWrittenWithTheSuitModeAfterTheCommonFields) {
    SpiderUndoData data;
    data.IsCountable = true;
    data.AvailableUndoCounts = 2;
    data.Score = 30;
    data.Steps = 4;
    data.Time = 61;
    data.CardsNums = {3, 1, 2, 0};
    data.SuitsType = SpiderSuitsType::FourSuits;
    CardRecord ace{1, 13, 1, 1, 1, true, 5, 5, 0, {1.5f, -2.25f, 0}};
    // One pile holding a card and one empty pile, so both shapes go through writing and reading.
    data.States.push_back({true, {{{ace}, 0}, {{}, 18}}});

    std::string text = SpiderUndoPerformer::ToJson(data);
    // The closing brace in the expected text is what proves that SuitsType is the last field; four
    // suits are written as 2.
    EXPECT_NE(text.find("\"CardsNums\":[3,1,2,0],\"SuitsType\":2}"), std::string::npos) << text;

    std::string problem;
    std::optional<SpiderUndoData> read = SpiderUndoPerformer::FromJson(text, &problem);
    ASSERT_TRUE(read) << problem;
    EXPECT_EQ(read->SuitsType, SpiderSuitsType::FourSuits);
    // Writing the record again and comparing texts covers every written field without comparing
    // the structs member by member.
    EXPECT_EQ(SpiderUndoPerformer::ToJson(*read), text);
}

TEST(SpiderSavedGame, APausedGameIsContinuedByTheNextRunWithItsSuitsAndHistory) {
    // Declared outside the inner scope so that the folder outlives the first run and the second
    // finds the same store in it.
    DataFolder data;
    std::string dealt, beforeLastMove, saved;
    {
        SpiderRun run(Engine::PreferencesStore::open(data.store()));
        run.state("open spider");
        // The option is a position in the list of modes, so 2 picks four suits.
        run.state("option suits 2");
        dealt = run.state(dealLine(identity()));
        playFirstHint(run);
        // The moves are a hint, the stock and another hint. This state, taken after the second, is
        // what a single undo must bring back later.
        beforeLastMove = run.state("stock");
        saved = playFirstHint(run);
        // The application goes to the background and is ended there: no resume, no quit.
        run.state("pause");

        // Read while the first run is still alive, to show that pausing alone has written the
        // record.
        std::optional<SpiderUndoData> record = SpiderUndoPerformer::FromJson(
            Engine::prefs().getString(SpiderUndoPerformer::kLastGameKey));
        ASSERT_TRUE(record);
        EXPECT_EQ(record->SuitsType, SpiderSuitsType::FourSuits);
        EXPECT_EQ(record->States.size(), 4u) << "three moves and the pause";
        // The temporary mark sets the pause's snapshot apart from the states that belong to moves.
        EXPECT_TRUE(record->States.back().IsTemp);
    }

    SpiderRun run(Engine::PreferencesStore::open(data.store()));
    // A fresh run starts with one suit; the saved game's mode must win over it.
    std::string opened = run.state("open spider");
    ASSERT_TRUE(isOpen(opened, "_continueLayer")) << "the saved game is offered";
    run.state("press OnClickContinueYesBtn");
    // Continuing takes some game time, so the table is compared only after it has passed.
    std::string continued = run.state("advance 0.5");
    EXPECT_EQ(pilesOf(continued), pilesOf(saved));
    Document continuedDoc = Document::parse(continued);
    Document savedDoc = Document::parse(saved);
    Value s = continuedDoc.root();
    EXPECT_EQ(s["options"]["suits"].asInt(), 2);
    EXPECT_EQ(s["moves"].asInt(), savedDoc.root()["moves"].asInt());
    EXPECT_EQ(s["score"].asInt(), savedDoc.root()["score"].asInt());
    // The record held four states; the temporary one at the end is dropped on loading, which
    // leaves 4 - 1 = 3.
    EXPECT_EQ(s["undo"]["states"].asInt(), 3) << "the three moves, without the pause's snapshot";
    EXPECT_EQ(hintsOf(continued, "hints"), hintsOf(saved, "hints"));

    // The undo works only if the history was restored along with the cards, since the move it
    // takes back was made in the first run.
    EXPECT_EQ(pilesOf(run.state("undo")), pilesOf(beforeLastMove))
        << "undo goes back to the last move made before saving";

    // A replay deals the same game again, still with four suits.
    run.state("press OnClickPlayBtn");
    run.state("advance 0.5");
    run.state("press OnClickModalReplay");
    std::string replayed = run.state("advance 0.5");
    EXPECT_EQ(Document::parse(replayed).root()["options"]["suits"].asInt(), 2);
    // Compared with the state right after the first deal, so the saved game must also carry the
    // order of the cards and not just their present places.
    EXPECT_EQ(pilesOf(replayed), pilesOf(dealt));
}

// A saved game that cannot be read or does not fit the table is not offered; continuing it
// anyway deals a new game. Either way the log says why.
TEST(SpiderSavedGame, ADamagedSavedGameIsNotOfferedAndContinuingItDealsAFreshGame) {
    // An intact record from a one-suit game with one move made; the cases below each damage a copy
    // of it.
    std::string good;
    {
        SpiderRun run;
        run.state("open spider");
        run.state(dealLine(identity()));
        playFirstHint(run);
        run.state("pause");
        good = Engine::prefs().getString(SpiderUndoPerformer::kLastGameKey);
    }
    // Changes only the first match, so a single bad entry must be enough for rejection. The check
    // that the text was found keeps a change in the record's format from turning a case into a
    // test of an undamaged save.
    auto replaced = [&good](const std::string& from, const std::string& to) {
        std::size_t at = good.find(from);
        EXPECT_NE(at, std::string::npos) << from;
        std::string text = good;
        if (at != std::string::npos)
            text.replace(at, from.size(), to);
        return text;
    };
    struct Case {
        const char* name;
        std::string text;
        // Text that the log must contain, so that each record is rejected for its own damage and
        // not for some other reason.
        const char* reason;
    };
    // The last case gives card 14 the suit 1. In a one-suit game that card is the second copy of
    // the two of spades (14 mod 13 + 1 = 2) and is recorded with suit 0, so number and suit
    // disagree.
    const Case cases[] = {
        {"cut short", good.substr(0, good.size() / 2), "it is not JSON"},
        {"unknown suit mode", replaced("\"SuitsType\":0}", "\"SuitsType\":7}"),
         "SuitsType is not 0 (one suit), 1 (two suits) or 2 (four suits)"},
        {"no suit mode", replaced(",\"SuitsType\":0", ""), "SuitsType is missing"},
        {"a pile the table lacks", replaced("],\"DeckNum\":18}", "],\"DeckNum\":42}"),
         "pile 42 does not exist on this table"},
        {"a heart in a one-suit game",
         replaced("\"CardType\":0,\"CardNumber\":14,", "\"CardType\":1,\"CardNumber\":14,"),
         "card 14 is recorded as suit 1"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SpiderRun run;
        // Stored before the table opens, because opening is when the game decides whether to offer
        // the saved one.
        Engine::prefs().setString(SpiderUndoPerformer::kLastGameKey, c.text);
        std::string opened = run.state("open spider");
        EXPECT_FALSE(isOpen(opened, "_continueLayer"));
        Document table = Document::parse(opened);
        EXPECT_TRUE(table.root()["started"].asBool());
        // A full deal puts 54 of the 104 cards on the columns, four of six cards and six of five,
        // which leaves 50 in the stock.
        EXPECT_EQ(cardsOn(table, kStock), 50);
        std::string log = run("logs");
        EXPECT_NE(log.find("the saved game is not offered"), std::string::npos) << log;
        EXPECT_NE(log.find(c.reason), std::string::npos) << log;
        EXPECT_TRUE(run.data.keptAsideOnce(SpiderUndoPerformer::kLastGameKey, c.text))
            << "before anything can save over it";
        // The log comes back as JSON text, so the quotes around the key appear with backslashes;
        // the raw string matches them as they stand.
        EXPECT_NE(log.find(R"(Saved game \"SpiderLastGame\" was rejected)"), std::string::npos)
            << log;

        // Called directly because no continue window opened, so there is no button to press.
        run.logic()->GameManagerComponent->LoadGame();
        Document fresh = Document::parse(run.state("advance 0.5"));
        EXPECT_EQ(cardsOn(fresh, kStock), 50);
        EXPECT_EQ(cardsOn(fresh, column(0)), 6);
        // The damaged record came from a game with a move in it, so zeros here show that none of
        // its history was taken over.
        EXPECT_EQ(fresh.root()["undo"]["states"].asInt(), 0);
        EXPECT_EQ(fresh.root()["moves"].asInt(), 0);
        log = run("logs");
        EXPECT_NE(log.find("the saved game cannot be continued"), std::string::npos) << log;
        EXPECT_NE(log.find("a new game is dealt"), std::string::npos) << log;
        // The same text has now been turned down twice, on opening and on continuing, and the
        // check must hold as it did after the first time.
        EXPECT_TRUE(run.data.keptAsideOnce(SpiderUndoPerformer::kLastGameKey, c.text));
    }
}
