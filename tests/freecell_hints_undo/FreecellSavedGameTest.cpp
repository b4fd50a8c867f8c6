// The Freecell saved game: its JSON text, a game continued by the next run of the application
// on the same data with its free cells and difficulty, and saved games that cannot be
// continued.

#include "FreecellRun.h"
#include "platform/Log.h"

#include <algorithm>
#include <atomic>
#include <chrono>
#include <filesystem>
#include <gtest/gtest.h>
#include <unistd.h>

using namespace FreecellHintsUndoTest;

namespace {

// Preferences key the saved game is stored under. The rejection test reads the saved text through
// it and plants its edited texts under it.
const std::string kKey = FreecellUndoPerformer::kLastGameKey;

// Owns a directory under the system's temp folder that outlives a single run, so two runs can open
// the same preferences file one after the other. Declare it before the runs that use it: locals
// are destroyed in reverse order, and the directory must go last.
class DataFolder {
public:
    DataFolder() {
        static std::atomic<int> counter{0};
        const auto now = std::chrono::steady_clock::now().time_since_epoch().count();
        // The process id keeps parallel test processes apart. The clock and the counter keep
        // folders within one process apart, even when two are made in the same tick.
        _path = std::filesystem::temp_directory_path() /
                ("cardora-freecell-" + std::to_string(::getpid()) + "-" + std::to_string(now) +
                 "-" + std::to_string(counter++));
        std::filesystem::create_directories(_path);
    }
    ~DataFolder() {
        // The overload taking an error code reports a failed removal there instead of throwing,
        // and an exception leaving a destructor would end the test program.
        std::error_code ec;
        std::filesystem::remove_all(_path, ec);
    }
    // A copy would share the path, and whichever object died first would delete the folder under
    // the other.
    DataFolder(const DataFolder&) = delete;
    DataFolder& operator=(const DataFolder&) = delete;

    std::filesystem::path store() const { return _path / "preferences.db"; }

private:
    std::filesystem::path _path;
};

bool isOpen(const std::string& state, std::string_view window) {
    Document doc = Document::parse(state);
    for (Value name : doc.root()["windows"].elements())
        if (name.asString() == window)
            return true;
    return false;
}

const int kSpade5 = cardOf(kSpade, 5), kSpade8 = cardOf(kSpade, 8), kClubAce = cardOf(kClub, 1);

// Column 0 ends in the run 8♠ 7♦, column 1 in the 9♥ it fits on, column 2 in the ace of clubs
// and column 3 in the 5♠.
std::vector<int> deal() {
    // With topOf and underTopOf worked out, the fixed positions are 11 for the 8♠, 3 for the 7♦, 2
    // for the 9♥, 1 for the ace and 0 for the 5♠.
    return permutationWith({{underTopOf(0), kSpade8},
                            {topOf(0), cardOf(kDiamond, 7)},
                            {topOf(1), cardOf(kHeart, 9)},
                            {topOf(2), kClubAce},
                            {topOf(3), kSpade5}});
}

// A run, a cell and a foundation move.
void playThreeMoves(FreecellRun& run, std::string* beforeLast = nullptr) {
    // Dragging the 8♠ takes the 7♦ lying on it along. This has to come first: with one empty cell
    // the capacity is 1 + 1 = 2, just enough for the pair, and the 5♠ would fill that cell.
    run.state("drag " + std::to_string(kSpade8) + " " + std::to_string(column(1)));
    run.state("drag " + std::to_string(kSpade5) + " " + std::to_string(cell(0)));
    // Taken after two of the three moves, so it is the position a single undo must bring back.
    // Callers that don't undo pass nothing.
    if (beforeLast)
        *beforeLast = pilesOf(run.state("state"));
    run.state("drag " + std::to_string(kClubAce) + " 0");
}

// Whether the state shows a deal nobody has played yet on the table's own four cells: 7 cards
// on columns 0-3, 6 on columns 4-7, nothing elsewhere, every card once, and no history.
::testing::AssertionResult isFreshDeal(const std::string& stateText) {
    Document doc = Document::parse(stateText);
    Value s = doc.root();
    // Twelve foundations and columns plus four cells. A table still set to the two cells of the
    // rejected game would show 14 piles.
    if (s["piles"].size() != 16u)
        return ::testing::AssertionFailure() << s["piles"].size() << " piles";
    std::vector<bool> seen(52, false);
    for (int deck = 0; deck < 16; ++deck) {
        Value cards = s["piles"][deck]["cards"];
        // Piles 0-3 and 12-15 must be empty, 4-7 hold seven cards and 8-11 six: 4 * 7 + 4 * 6 =
        // 52. With no number repeated, that count means the whole pack is present.
        std::size_t expected = deck < 4 || deck >= 12 ? 0 : deck < 8 ? 7 : 6;
        if (cards.size() != expected)
            return ::testing::AssertionFailure() << "pile " << deck << " holds " << cards.size();
        for (Value c : cards.elements()) {
            int n = c["n"].asInt(-1);
            // The range is tested before the number is used as an index into seen.
            if (n < 0 || n > 51 || seen[static_cast<std::size_t>(n)])
                return ::testing::AssertionFailure() << "card " << n << " on pile " << deck;
            seen[static_cast<std::size_t>(n)] = true;
        }
    }
    // The fallback of -1 makes a missing counter fail here instead of passing for zero.
    if (s["undo"]["states"].asInt(-1) != 0 || s["moves"].asInt(-1) != 0)
        return ::testing::AssertionFailure() << "a history or moves are left";
    if (s["options"]["cells"].asInt() != 4)
        return ::testing::AssertionFailure() << "not the table's own cells";
    return ::testing::AssertionSuccess();
}

} // namespace

TEST(FreecellSavedGame, IsOneJsonObjectWithTheCellsAndDifficultyLast) {
    FreecellUndoData data;
    data.Score = 10;
    data.Steps = 2;
    data.Time = 31;
    data.AmountType = FreecellAmountType::OneFreeCell;
    data.Difficulty = FreecellDifficultyType::Easy;
    UndoStates paused;
    paused.IsTemp = true;
    // A state flagged as temporary, with one empty pile, shows how the flag and an empty card list
    // are written.
    paused.DecksRecord.push_back({{}, 12});
    data.States.push_back(paused);
    data.CardsNums = {1, 0};
    // The adjacent literals join into one string without spaces, and the comparison is exact, so
    // field order counts too. IsCountable and AvailableUndoCounts are not set above; the text
    // expects their defaults.
    const std::string expected =
        R"({"IsCountable":false,"AvailableUndoCounts":0,"Score":10,"Steps":2,"Time":31,)"
        R"("States":[{"IsTemp":true,"DecksRecord":[{"CardsRecord":[],"DeckNum":12}]}],)"
        R"("CardsNums":[1,0],"AmountType":1,"Difficulty":1})";
    EXPECT_EQ(FreecellUndoPerformer::ToJson(data), expected);
    // Reading the text and writing it again must give the same text, which checks the reader
    // without comparing the structs field by field.
    std::optional<FreecellUndoData> back = FreecellUndoPerformer::FromJson(expected);
    ASSERT_TRUE(back);
    EXPECT_EQ(FreecellUndoPerformer::ToJson(*back), expected);
}

TEST(FreecellSavedGame, APausedGameIsContinuedByTheNextRunWithItsCellsAndDifficulty) {
    struct Case {
        const char* what;
        int cells;
        int difficulty;
    } cases[] = {{"two cells, random", 2, 0}, {"one cell, easy", 1, 1}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        DataFolder data;
        // Declared outside the inner block because the first run fills them and the second is
        // compared with them after the first is gone.
        std::string fresh, beforeLast, saved;
        {
            FreecellRun run(Engine::PreferencesStore::open(data.store()));
            run.state("open freecell");
            if (c.difficulty == 0) {
                run.state("option cells " + std::to_string(c.cells));
            } else {
                // The dialog gives an Easy game four cells; a game saved with fewer is
                // continued as it was all the same.
                run.logic()->TempFreecellAmountType = static_cast<FreecellAmountType>(c.cells);
                run.logic()->TempFreecellDifficulty = FreecellDifficultyType::Easy;
            }
            // The piles before any move, which the replay at the end must deal again.
            fresh = pilesOf(run.state(dealLine(deal())));
            playThreeMoves(run, &beforeLast);
            // Read before the pause, since pausing records a state of its own that the continued
            // game must not count.
            saved = run.state("state");
            // The application goes to the background and is ended there.
            run.state("pause");
        }

        // The first run has been destroyed by now, so what this one knows of the game comes from
        // the preferences file.
        FreecellRun run(Engine::PreferencesStore::open(data.store()));
        ASSERT_TRUE(isOpen(run.state("open freecell"), "_continueLayer"));
        run.state("press OnClickContinueYesBtn");
        std::string continued = run.state("advance 0.5");
        EXPECT_EQ(pilesOf(continued), pilesOf(saved));
        Document continuedDoc = Document::parse(continued);
        Document savedDoc = Document::parse(saved);
        Value s = continuedDoc.root();
        EXPECT_EQ(s["options"]["cells"].asInt(), c.cells);
        EXPECT_EQ(s["options"]["difficulty"].asInt(), c.difficulty);
        EXPECT_EQ(s["piles"].size(), static_cast<std::size_t>(12 + c.cells));
        EXPECT_EQ(s["moves"].asInt(), savedDoc.root()["moves"].asInt());
        EXPECT_EQ(s["score"].asInt(), 10);
        EXPECT_EQ(s["undo"]["states"].asInt(), 3) << "the three moves, without the pause's";
        EXPECT_GT(s["hints"].size(), 0u) << "the hints of the continued game";
        // Entries past the first four must stay inactive after the load, whatever cell count was
        // saved.
        for (std::size_t k = 4; k < run.logic()->FreecellDeckArray.size(); ++k)
            EXPECT_FALSE(run.logic()->FreecellDeckArray[k]->gameObject().activeSelf());

        // Three states are held, so one undo takes the ace off the foundation and leaves the run
        // and cell moves in place.
        EXPECT_EQ(pilesOf(run.state("undo")), beforeLast)
            << "undo goes back to the last move made before saving";

        // A replay deals the saved game's cards again, with its options.
        run.state("press OnClickPlayBtn");
        run.state("advance 0.5");
        run.state("press OnClickModalReplay");
        std::string replayed = run.state("advance 0.5");
        Document replayedDoc = Document::parse(replayed);
        EXPECT_EQ(replayedDoc.root()["options"]["cells"].asInt(), c.cells);
        EXPECT_EQ(replayedDoc.root()["options"]["difficulty"].asInt(), c.difficulty);
        EXPECT_EQ(pilesOf(replayed), fresh);
    }
}

// One real two-cell game is saved, then damaged in a different way per case. Each text is met
// twice: when the table opens, and when a load is forced.
TEST(FreecellSavedGame, ASavedGameThatDoesNotFitGivesAFreshDealAndSaysWhy) {
    std::string text;
    {
        FreecellRun run;
        run.state("open freecell");
        run.state("option cells 2");
        run.state(dealLine(deal()));
        playThreeMoves(run);
        run.state("pause");
        text = Engine::prefs().getString(kKey);
    }
    // Changes the parsed data and writes it out again, so the text stays well-formed and differs
    // by the edit alone. EXPECT is used because ASSERT returns void, which a lambda returning a
    // string can't do.
    auto edited = [&](void (*edit)(FreecellUndoData&)) {
        std::optional<FreecellUndoData> data = FreecellUndoPerformer::FromJson(text);
        EXPECT_TRUE(data);
        if (!data)
            return text;
        edit(*data);
        return FreecellUndoPerformer::ToJson(*data);
    };
    // Edits the raw text for damage the typed data can't express, such as a field left out. A
    // search text that isn't found fails the test, so a case can't quietly run on an undamaged
    // game.
    auto replacedOnce = [&](const std::string& from, const std::string& to) {
        std::string t = text;
        std::size_t at = t.find(from);
        EXPECT_NE(at, std::string::npos) << from;
        return at == std::string::npos ? t : t.replace(at, from.size(), to);
    };
    // In the first case, one cell leaves piles 0 to 12, while the two-cell game also recorded pile
    // 13.
    struct Case {
        const char* what;
        std::string text;
        const char* reason;
    } cases[] = {
        {"a cell its own game did not have",
         edited([](FreecellUndoData& d) { d.AmountType = FreecellAmountType::OneFreeCell; }),
         "States[0]: pile 13 does not exist on this table"},
        {"a cell count that is none", replacedOnce(R"("AmountType":2)", R"("AmountType":3)"),
         "AmountType is not 1, 2 or 4"},
        {"no difficulty", replacedOnce(R"(,"Difficulty":0)", ""), "Difficulty is missing"},
        {"a card recorded twice", edited([](FreecellUndoData& d) {
             // Record 4 is column 0. It keeps five of its seven cards after the run has left, so
             // entries 0 and 1 both exist.
             DeckRecord& columnZero = d.States.back().DecksRecord[4];
             columnZero.CardsRecord[1] = columnZero.CardsRecord[0];
         }),
         "is recorded twice"},
        {"truncated JSON", text.substr(0, text.size() / 2), "it is not JSON"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        FreecellRun run;
        // Planted before the table is opened, because opening it is what decides whether the game
        // is offered.
        Engine::prefs().setString(kKey, c.text);
        Engine::ScopedLogCapture log;
        EXPECT_FALSE(isOpen(run.state("open freecell"), "_continueLayer")) << "not offered";
        EXPECT_TRUE(log.containsFragment("the saved game is not offered"));
        EXPECT_TRUE(run.data.keptAsideOnce(kKey, c.text)) << "before anything can save over it";
        EXPECT_TRUE(log.containsFragment(R"(Saved game "FreecellLastGame" was rejected)"));
        // With no window to press, the load is called directly, so the same text is rejected on
        // this path as well.
        run.logic()->InitCardLogic();
        run.undo()->LoadGame();
        EXPECT_TRUE(isFreshDeal(run.state("state")));
        EXPECT_TRUE(log.containsFragment(c.reason));
        EXPECT_TRUE(log.containsFragment("a new game is dealt"));
        EXPECT_EQ(run.undo()->StatesData().Steps, 0) << "the counters start again";
        // The second rejection must not have added another copy of the text.
        EXPECT_TRUE(run.data.keptAsideOnce(kKey, c.text));
    }
}
