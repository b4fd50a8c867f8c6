/*
 * Plays Freecell through text commands to the script driver and checks the JSON state that comes
 * back. Each test builds its own Driver, opens the scene, and then deals, drags, presses or
 * toggles by name. Piles are addressed by index: 0 to 3 are the foundations, 4 to 11 the columns,
 * and the free cells in play start at 12, so the pile count is 12 plus the cells. Most games use
 * one fixed deal whose solution is known in advance, which lets a test state exact moves, piles
 * and scores.
 */
#include "app/scenes/GameScenes.h"
#include "app/script/HintCommands.h"
#include "app/script/ScriptDriver.h"
#include "app/script/SessionCommands.h"
#include "app/script/TableCommands.h"
#include "app/script/UndoCommands.h"
#include "platform/Application.h"
#include "platform/Harness.h"
#include "platform/Json.h"
#include "platform/PreferencesStore.h"
#include "tests/support/Permutations.h"
#include "tests/support/StateReading.h"
#include "variants/freecell/scene/FreecellScene.h"

#include <algorithm>
#include <gtest/gtest.h>
#include <sstream>

using Cardora::App::ScriptDriver;
using Engine::Json::Document;
using Engine::Json::Value;

namespace {

using CardoraTest::dealLine;
using CardoraTest::numbersOn;

struct Driver {
    // Must be declared before the driver, which is built from this harness's runtime and is
    // destroyed ahead of it.
    Engine::Harness harness;
    ScriptDriver driver{harness.runtime()};
    // Unless `firstStart`, the first-start panel has been seen before: the table is free to
    // play at once.
    explicit Driver(bool firstStart = false) {
        // Preferences held in memory start without stored values, so options chosen in one test do
        // not reach the next.
        Engine::installPrefs(Engine::PreferencesStore::openInMemory());
        Cardora::App::registerGameScenes(harness.runtime().scenes());
        Cardora::App::registerBasicCommands(driver);
        Cardora::App::registerTableCommands(driver);
        Cardora::App::registerSessionCommands(driver);
        Cardora::App::registerHintCommands(driver);
        Cardora::App::registerUndoCommands(driver);
        // Without this the first-start panel covers the table and drags have no effect, as
        // TheFirstStartPanelChoosesTheFirstGame shows.
        if (!firstStart)
            driver.execute("prefs set FirstPlay int 1");
    }
    // Runs a command that must answer with the state object.
    Document state(const std::string& line) {
        // Both checks are non-fatal, so after a refused command the test goes on with a document
        // that has no piles, and later failures may only be the consequence of the first one.
        std::string answer = driver.execute(line);
        Document doc = Document::parse(answer);
        EXPECT_TRUE(doc.ok()) << answer;
        EXPECT_TRUE(doc.root().has("piles")) << line << " → " << answer;
        return doc;
    }
    // For commands that should be refused. The text is copied into a string so that it outlives
    // the local document. The tests only compare it with the empty string, so the wording of a
    // message is free to change.
    std::string error(const std::string& line) {
        Document doc = Document::parse(driver.execute(line));
        return std::string(doc.root()["error"].asString());
    }
};

// Card number of suit (0 spade, 1 heart, 2 club, 3 diamond) and rank.
constexpr int cardOf(int suit, int rank) {
    // Gives 0 to 51: the ace of spades is 0, the 3 of spades 2, the 2 of diamonds 3 * 13 + 2 - 1 =
    // 40.
    return suit * 13 + rank - 1;
}

// The k-th card to go up in a game that builds the foundations rank by rank, spades, hearts,
// clubs, diamonds: the ace of spades first, the king of diamonds last.
constexpr int nthUp(int k) {
    // For k = 8 the suit is 0 and the rank 3, the 3 of spades; for k = 47 they are 3 and 12, the
    // queen of diamonds.
    return cardOf(k % 4, k / 4 + 1);
}

// A deal that comes out in that order layer by layer (the top cards of the columns are the
// first eight), except that the 3 of spades lies on the ace of spades in column 3. So the
// game opens with two column moves and a free cell: the 2 of diamonds onto the 3 of spades,
// the two of them onto the 4 of diamonds, which that uncovers, and the 2 of diamonds into a
// cell; then every card goes up in order.
std::vector<int> layeredDeal() {
    std::vector<int> p;
    for (int k = 0; k < 52; ++k)
        p.push_back(nthUp(k));
    // Entries eight apart share a column, the smaller index nearer the top. Index 0 is the top
    // card of column 3 and index 8 lies right under it, so the swap puts the 3 of spades over the
    // ace.
    std::swap(p[0], p[8]);
    return p;
}

// Names keep the order of the state, and the tests compare the whole list, so an extra open window
// fails them too.
std::vector<std::string> windowsOf(Value state) {
    std::vector<std::string> names;
    for (Value window : state["windows"].elements())
        names.emplace_back(window.asString());
    return names;
}

// Three things must agree: 13 cards on each foundation, a game that no longer counts as started,
// and the win layer among the open windows. Only the number of cards is checked, not which they
// are.
bool isWon(Value state) {
    for (int suit = 0; suit < 4; ++suit)
        if (state["piles"][suit]["cards"].size() != 13u)
            return false;
    std::vector<std::string> windows = windowsOf(state);
    return !state["started"].asBool() &&
           std::find(windows.begin(), windows.end(), "_winLayer") != windows.end();
}

} // namespace

TEST(FreecellDriver, OpenShowsTheTableAndItsOptions) {
    Driver run;
    Document doc = run.state("open freecell");
    Value s = doc.root();
    EXPECT_EQ(s["scene"].asString(), "freecell");
    EXPECT_TRUE(s["started"].asBool());
    EXPECT_EQ(s["options"]["cells"].asInt(), 4);
    EXPECT_EQ(s["options"]["difficulty"].asInt(), 0);
    ASSERT_EQ(s["piles"].size(), 16u);
    for (int i = 0; i < 16; ++i) {
        Value pile = s["piles"][i];
        EXPECT_EQ(pile["deck"].asInt(), i);
        EXPECT_EQ(pile["type"].asInt(), i < 4 ? 2 : i < 12 ? 1 : 5);
        // The 52 cards do not divide evenly over eight columns: the first four get 7 and the last
        // four 6, 28 + 24 in all.
        EXPECT_EQ(pile["cards"].size(), i < 4 || i >= 12 ? 0u : i < 8 ? 7u : 6u);
        for (Value card : pile["cards"].elements())
            EXPECT_TRUE(card["up"].asBool());
    }
    // The table fits the canvas between the top bar and the button panel.
    for (int i = 0; i < 16; ++i) {
        Value pile = s["piles"][i];
        EXPECT_GT(pile["x"].asFloat(), 0);
        EXPECT_LT(pile["x"].asFloat(), 1080);
        EXPECT_LT(pile["y"].asFloat(), 1920 - 200);
        EXPECT_GT(pile["y"].asFloat(), 200);
    }
    // Freecell deals every card at the start, so the command has nothing left to turn over. The
    // columns are compared with s, which still holds the state from before it.
    Document clicked = run.state("stock");
    EXPECT_EQ(clicked.root()["moves"].asInt(), 0) << "the stock only held the deal";
    for (int i = 4; i < 12; ++i)
        EXPECT_EQ(numbersOn(clicked.root(), i), numbersOn(s, i));
}

TEST(FreecellDriver, OptionsAreChosenAsTheDialogWouldAndAdoptedByTheNextDeal) {
    Driver run;
    run.state("open freecell");
    // A choice is only stored for the next deal, while the state reports the options of the
    // running game. That is why the count stays at 4 here and changes after the deal line.
    Document chosen = run.state("option cells 2");
    EXPECT_EQ(chosen.root()["options"]["cells"].asInt(), 4) << "the running game keeps its cells";
    Document dealt = run.state(dealLine(layeredDeal()));
    EXPECT_EQ(dealt.root()["options"]["cells"].asInt(), 2);
    EXPECT_EQ(dealt.root()["piles"].size(), 14u);

    run.state("option difficulty 1");
    // The refusal follows the pending difficulty: no Easy game has been dealt yet at this point.
    EXPECT_NE(run.error("option cells 1"), "") << "an Easy game has four cells";
    Document easy = run.state(dealLine(layeredDeal()));
    // Easy overrides the 2 chosen earlier, so the table is back to 12 + 4 piles.
    EXPECT_EQ(easy.root()["options"]["cells"].asInt(), 4);
    EXPECT_EQ(easy.root()["options"]["difficulty"].asInt(), 1);
    EXPECT_EQ(easy.root()["piles"].size(), 16u);

    // The difficulty has to go back first, since a cell count other than four is refused while
    // Easy is chosen.
    run.state("option difficulty 0");
    run.state("option cells 1");
    Document one = run.state(dealLine(layeredDeal()));
    EXPECT_EQ(one.root()["options"]["cells"].asInt(), 1);
    EXPECT_EQ(one.root()["options"]["difficulty"].asInt(), 0);

    // Easy is off by now, so these are refused for their own sake: counts or levels outside the
    // choices, a value that is not a number, and options this game does not have.
    for (const char* bad : {"option cells 3", "option cells 0", "option difficulty 2",
                            "option cells many", "option rule 1", "option suits 1"})
        EXPECT_NE(run.error(bad), "") << bad;
}

TEST(FreecellDriver, AScriptedGameIsWonWithOneTwoAndFourCells) {
    for (int cells : {1, 2, 4}) {
        SCOPED_TRACE(std::to_string(cells) + " free cells");
        Driver run;
        run.state("open freecell");
        run.state("option cells " + std::to_string(cells));
        Document dealt = run.state(dealLine(layeredDeal()));
        ASSERT_EQ(dealt.root()["piles"].size(), static_cast<std::size_t>(12 + cells));
        // Cells take the indices from 12 up to 11 + cells, so this is the first index past them:
        // 13 with a single cell. Card 40 is the 2 of diamonds, an exposed card that could go into
        // a real cell.
        EXPECT_NE(run.error("drag 40 " + std::to_string(12 + cells)), "")
            << "no slot beyond the cells in play";

        const int twoOfDiamonds = cardOf(3, 2);
        const int threeOfSpades = cardOf(0, 3);
        // Column 4 (pile 8) shows the 2 of diamonds; column 3 (pile 7) the 3 of spades.
        Document onto = run.state("drag " + std::to_string(twoOfDiamonds) + " 7");
        EXPECT_EQ(numbersOn(onto.root(), 7).back(), twoOfDiamonds);
        EXPECT_EQ(numbersOn(onto.root(), 8).back(), cardOf(3, 4));
        // Dragging the 3 takes the 2 lying on it along. With one cell in play a run of two needs
        // that cell empty, so the move into the cell has to come after this one.
        Document run2 = run.state("drag " + std::to_string(threeOfSpades) + " 8");
        EXPECT_EQ(numbersOn(run2.root(), 8),
                  (std::vector<int>{nthUp(47), nthUp(39), nthUp(31), nthUp(23), cardOf(3, 4),
                                    threeOfSpades, twoOfDiamonds}))
            << "a run of two within the capacity";
        Document cell = run.state("drag " + std::to_string(twoOfDiamonds) + " 12");
        EXPECT_EQ(numbersOn(cell.root(), 12), std::vector<int>{twoOfDiamonds});
        EXPECT_EQ(cell.root()["moves"].asInt(), 3);
        // Moves between columns and into a cell earn nothing, so the final score comes from the
        // foundations alone.
        EXPECT_EQ(cell.root()["score"].asInt(), 0);

        // Declared outside the loop to keep the state after the last card. Since nthUp(k) has suit
        // k % 4, each suit builds on the foundation of the same index, and the 2 of diamonds
        // leaves its cell at k = 7.
        Document last;
        for (int k = 0; k < 52; ++k)
            last = run.state("drag " + std::to_string(nthUp(k)) + " " + std::to_string(k % 4));
        Value s = last.root();
        EXPECT_TRUE(isWon(s));
        // Three opening moves plus 52 cards to the foundations; the score is ten for each of those
        // cards.
        EXPECT_EQ(s["moves"].asInt(), 55);
        EXPECT_EQ(s["score"].asInt(), 520);
        EXPECT_EQ(s["labels"]["scoreWin"].asString(), "YOUR SCORE: 520");
    }
}

TEST(FreecellDriver, TheFirstStartPanelChoosesTheFirstGame) {
    Driver run(/*firstStart=*/true);
    Document opened = run.state("open freecell");
    EXPECT_EQ(windowsOf(opened.root()), std::vector<std::string>{"_newgamefirststart"});
    // The top card of the first column could go into the empty cell 12 if the table were free, so
    // a move count of 0 shows that the panel stopped the drag.
    int top = numbersOn(opened.root(), 4).back();
    Document covered = run.state("drag " + std::to_string(top) + " 12");
    EXPECT_EQ(covered.root()["moves"].asInt(), 0) << "the panel keeps the pointer off the table";

    run.state("toggle FreecellCardLogic._easyToggleFirstTime on");
    EXPECT_NE(run.error("toggle FreecellCardLogic._oneFreecellToggleFirstTime on"), "")
        << "an Easy game has four cells";
    // Leaving Easy makes the same toggle available again that was refused a moment ago.
    run.state("toggle FreecellCardLogic._randomToggleFirstTime on");
    run.state("toggle FreecellCardLogic._oneFreecellToggleFirstTime on");
    run.state("press HideNewGameFirstStart");
    Document played = run.state("advance 0.5");
    Value s = played.root();
    EXPECT_TRUE(windowsOf(s).empty());
    EXPECT_EQ(s["options"]["cells"].asInt(), 1);
    EXPECT_EQ(s["piles"].size(), 13u);
    // Counting over all 13 piles shows that the new deal is complete and that no card of the
    // covered game was lost or doubled.
    int dealt = 0;
    for (Value pile : s["piles"].elements())
        dealt += static_cast<int>(pile["cards"].size());
    EXPECT_EQ(dealt, 52);
}

TEST(FreecellDriver, TheNewGameDialogDealsWithTheChosenCells) {
    Driver run;
    run.state("open freecell");
    Document dialog = run.state("press OnClickPlayBtn");
    EXPECT_EQ(windowsOf(dialog.root()), std::vector<std::string>{"_gameLayer"});
    run.state("toggle FreecellCardLogic._twoFreecellToggle on");
    // This button asks for a fresh deal; the replay button further down goes through the same
    // dialog but keeps the cards.
    run.state("press OnClickModalRandom");
    Document two = run.state("advance 0.5");
    EXPECT_TRUE(windowsOf(two.root()).empty());
    EXPECT_EQ(two.root()["options"]["cells"].asInt(), 2);
    EXPECT_EQ(two.root()["piles"].size(), 14u);

    // Easy takes the count out of the player's hands; the replay keeps the deal.
    run.state("press OnClickPlayBtn");
    run.state("toggle FreecellCardLogic._easyToggle on");
    // The refused toggle must leave the dialog usable: the replay that follows still starts an
    // Easy game.
    EXPECT_NE(run.error("toggle FreecellCardLogic._oneFreecellToggle on"), "");
    run.state("press OnClickModalReplay");
    Document easy = run.state("advance 0.5");
    EXPECT_EQ(easy.root()["options"]["cells"].asInt(), 4);
    EXPECT_EQ(easy.root()["options"]["difficulty"].asInt(), 1);
    // Easy normally rearranges a random deal to bring low cards up. Equal columns show that a
    // replay skips this and takes over only the new options.
    for (int column = 4; column < 12; ++column)
        EXPECT_EQ(numbersOn(easy.root(), column), numbersOn(two.root(), column));
}

TEST(FreecellDriver, TapUndoAndAutoCompleteFinishTheGame) {
    Driver run;
    run.state("open freecell");
    // With a single cell the tapped card has exactly one cell it could go to, pile 12, besides the
    // column move that should win.
    run.state("option cells 1");
    run.state(dealLine(layeredDeal()));
    const int twoOfDiamonds = cardOf(3, 2);
    const int threeOfSpades = cardOf(0, 3);
    // The tap's move is the first hint for the card: a column comes before a free cell.
    Document tapped = run.state("tap " + std::to_string(twoOfDiamonds));
    EXPECT_EQ(numbersOn(tapped.root(), 7).back(), twoOfDiamonds);
    Document undone = run.state("undo");
    // The card is back on column 4 and the cell is still empty, so the undo reversed the column
    // move and left nothing behind.
    EXPECT_EQ(numbersOn(undone.root(), 8).back(), twoOfDiamonds);
    EXPECT_TRUE(numbersOn(undone.root(), 12).empty());

    // Repeats the three opening moves of the known solution. After them every card can go up in
    // order without a cell, which matters because auto-complete does not move cards into cells.
    run.state("tap " + std::to_string(twoOfDiamonds));
    run.state("drag " + std::to_string(threeOfSpades) + " 8");
    run.state("drag " + std::to_string(twoOfDiamonds) + " 12");
    // One command plays all the remaining cards: the state it answers with is already won, and
    // auto-complete has switched itself off.
    Document done = run.state("autocomplete");
    EXPECT_TRUE(isWon(done.root()));
    EXPECT_FALSE(done.root()["autoComplete"]["active"].asBool());
}

TEST(FreecellDriver, ALeftHandedPlayerGetsTheFoundationsOnTheLeft) {
    namespace Layout = Cardora::App::FreecellTableLayout;
    Driver run;
    Document right = run.state("open freecell");
    // Before the switch, the foundations take slots 4 to 7 and the cells slots 0 to 3.
    for (int k = 0; k < 4; ++k) {
        EXPECT_FLOAT_EQ(right.root()["piles"][k]["x"].asFloat(), Layout::slotX(4 + k));
        EXPECT_FLOAT_EQ(right.root()["piles"][12 + k]["x"].asFloat(), Layout::slotX(k));
    }
    run.state("press OnClickSettingBtn");
    Document left = run.state("press OnClickOrientationSwitch");
    // The switch swaps the two groups of slots but not the pile indices, so the foundations are
    // still 0 to 3 and scripts address the same piles in both layouts.
    for (int k = 0; k < 4; ++k) {
        Value foundation = left.root()["piles"][k];
        Value cell = left.root()["piles"][12 + k];
        EXPECT_FLOAT_EQ(foundation["x"].asFloat(), Layout::slotX(k));
        EXPECT_FLOAT_EQ(cell["x"].asFloat(), Layout::slotX(4 + k));
        // The layout is mirrored sideways only; the height of the row stays.
        EXPECT_FLOAT_EQ(cell["y"].asFloat(), Layout::kTopRowY);
    }
    // The cards follow their piles.
    Document moved = run.state("press OnClickSettingLayerCloseBtn");
    // Gives the closing settings layer time to go before the drag, because an open panel can keep
    // the pointer off the table.
    run.state("advance 0.5");
    int top = numbersOn(moved.root(), 4).back();
    Document inCell = run.state("drag " + std::to_string(top) + " 12");
    // Pile 12 now stands at slot 4 instead of slot 0, and the card dropped on it must take that
    // new position.
    EXPECT_FLOAT_EQ(inCell.root()["piles"][12]["cards"][0]["x"].asFloat(), Layout::slotX(4));
}
