// A game the program was never told about, registered alone and played through the driver.

#include "tests/games/toy/ToyGame.h"

#include "app/scenes/GameScenes.h"
#include "app/script/ScriptDriver.h"
#include "platform/Application.h"
#include "platform/Harness.h"
#include "platform/Json.h"
#include "platform/PreferencesStore.h"

#include <gtest/gtest.h>
#include <string>

using Cardora::App::GameRegistry;
using Engine::Json::Document;

namespace {

// Outlives every scene of the test program.
const GameRegistry& toyGames() {
    // The lambda fills the registry on the first call, and later calls return that same object.
    // The driver and the scene registration both take it, so they know the same games.
    static const GameRegistry games = [] {
        GameRegistry only;
        Toy::registerToy(only);
        return only;
    }();
    return games;
}

// The harness stands before the driver because the driver's initializer uses its runtime. Members
// are destroyed in reverse order, so the driver goes first.
struct ToyRun {
    Engine::Harness harness;
    Cardora::App::ScriptDriver driver{harness.runtime(), toyGames()};

    ToyRun() {
        // Preferences held in memory give each run empty statistics, whatever an earlier test
        // stored.
        Engine::installPrefs(Engine::PreferencesStore::openInMemory());
        Cardora::App::registerGameScenes(harness.runtime().scenes(), toyGames());
        Cardora::App::registerAllCommands(driver);
        driver.execute("prefs set FirstPlay int 1");
    }
    // An answer that is not valid JSON fails the test but does not stop it.
    Document operator()(const std::string& line) {
        std::string answer = driver.execute(line);
        Document doc = Document::parse(answer);
        EXPECT_TRUE(doc.ok()) << line << " → " << answer;
        return doc;
    }
    // The fallback text makes a command that unexpectedly succeeds show up plainly in the failed
    // comparison.
    std::string error(const std::string& line) {
        Document answer = (*this)(line);
        return std::string(answer.root()["error"].asString("<no error>"));
    }
    // One piece of the toy's statistics record.
    std::string recordPiece(int piece) {
        // Pieces are parted by slashes and counted from 0: for "4/7/9", piece 1 cuts off "4/" and
        // returns "7".
        std::string record = Engine::prefs().getString(Toy::kStatisticsKeys.front(), "");
        for (int i = 0; i < piece; ++i)
            record = record.substr(record.find('/') + 1);
        return record.substr(0, record.find('/'));
    }
};

} // namespace

TEST(ToyGame, TheDriverNamesItOpensItAndReportsItsOption) {
    ToyRun run;
    EXPECT_EQ(run.error("open"), "open takes the name of a game: toy.");
    EXPECT_EQ(run.error("state"), "No table is open; use 'open toy' first.");
    EXPECT_EQ(run.error("open klondike"), "There is no table named 'klondike' in this build.");

    Document opened = run("open toy");
    EXPECT_EQ(opened.root()["scene"].asString(""), "toy");
    // The fallback -1 is no valid mode, so a missing field cannot pass for mode 0.
    EXPECT_EQ(opened.root()["options"]["mode"].asInt(-1), 0);
    EXPECT_EQ(opened.root()["piles"].size(), 3u);
    EXPECT_EQ(opened.root()["piles"][1]["cards"].size(), 4u) << "all four on the one pile";
}

TEST(ToyGame, ItsOptionGoesToTheNextGameAndItsMovesCountInItsOwnRecord) {
    ToyRun run;
    run("open toy");
    EXPECT_EQ(run.recordPiece(3), "1") << "the opened game counts as started";

    EXPECT_EQ(run.error("option mode 2"), "The toy mode is 0 or 1.");
    EXPECT_EQ(run.error("option rule 1"), "There is no option 'rule' for this table.");
    // The choice lands in TempMode, while the answer reports CurrentMode, which changes only when
    // a new game starts.
    EXPECT_EQ(run("option mode 1").root()["options"]["mode"].asInt(-1), 0)
        << "the running game keeps its mode";
    // The deal starts the next game, and with it the chosen mode 1 takes effect.
    Document dealt = run("deal 3 2 1 0");
    EXPECT_EQ(dealt.root()["options"]["mode"].asInt(-1), 1);

    // Index 3 is the last of the four cards and so the top one, the only card of the pile that may
    // be dragged. The drag line names the card by its number and the foundation as pile 0.
    const int top = dealt.root()["piles"][1]["cards"][3]["n"].asInt(-1);
    Document moved = run("drag " + std::to_string(top) + " 0");
    EXPECT_EQ(moved.root()["piles"][0]["cards"].size(), 1u);
    EXPECT_EQ(moved.root()["moves"].asInt(-1), 1);
    EXPECT_EQ(run.recordPiece(5), "1") << "the move is counted in STATISTICS_TOY";
}
