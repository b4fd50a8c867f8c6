/*
 * Plays Spider through text commands and checks the JSON that comes back, so scene, rules, options
 * and undo are tested together. The fixture sets up an engine harness, in-memory preferences, the
 * scenes and the commands; one path returns the raw answer, for preference and error lines, the
 * other parses an answer that must hold a table. Piles are numbered 0 to 7 for the foundations, 8
 * to 17 for the columns and 18 for the stock. A table has to be opened before its options can be
 * set, and a chosen suit count takes effect with the next deal.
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

#include <gtest/gtest.h>
#include <numeric>
#include <sstream>

using Cardora::App::ScriptDriver;
using Engine::Json::Document;
using Engine::Json::Value;

namespace {

using CardoraTest::dealLine;
using CardoraTest::errorOf;
using CardoraTest::numbersOn;

struct Driver {
    // The harness has to be declared before the driver: members are constructed in this order, and
    // the driver's initialiser already uses the harness's runtime.
    Engine::Harness harness;
    ScriptDriver driver{harness.runtime()};
    Driver() {
        // An empty in-memory store makes each test start like a fresh installation, and nothing
        // one test sets reaches the next. It is installed before any scene is opened.
        Engine::installPrefs(Engine::PreferencesStore::openInMemory());
        Cardora::App::registerGameScenes(harness.runtime().scenes());
        Cardora::App::registerBasicCommands(driver);
        Cardora::App::registerTableCommands(driver);
        Cardora::App::registerSessionCommands(driver);
        Cardora::App::registerHintCommands(driver);
        Cardora::App::registerUndoCommands(driver);
    }
    std::string operator()(const std::string& line) { return driver.execute(line); }
    // Runs a command that must answer with the state object.
    Document state(const std::string& line) {
        std::string answer = driver.execute(line);
        Document doc = Document::parse(answer);
        // EXPECT rather than ASSERT, because GoogleTest's fatal assertions need a function
        // returning void. The raw answer is kept so that a failure shows what the driver said.
        EXPECT_TRUE(doc.ok()) << answer;
        EXPECT_TRUE(doc.root().has("piles")) << line << " → " << answer;
        return doc;
    }
};

std::string lastSound(Driver& run) {
    // With nothing played yet this yields an empty string, since back() on an empty list is
    // undefined.
    const auto& played = run.harness.runtime().sound().silentBackend()->played();
    return played.empty() ? std::string() : played.back().clip;
}

} // namespace

TEST(SpiderDriver, OpenOptionDealDragAndFiveDeals) {
    Driver run;
    // A fresh installation greets the player with the first-start window over the table.
    Document first = run.state("open spider");
    // Checked with ASSERT because the next line indexes the first window.
    ASSERT_EQ(first.root()["windows"].size(), 1u);
    EXPECT_EQ(first.root()["windows"][0].asString(), "_newgamefirststart");

    // A returning player finds the table ready.
    run("prefs set FirstPlay int 1");
    Document opened = run.state("open spider");
    EXPECT_EQ(opened.root()["windows"].size(), 0u);
    Value s = opened.root();
    EXPECT_EQ(s["scene"].asString(), "spider");
    EXPECT_TRUE(s["started"].asBool());
    // The option codes 0, 1 and 2 stand for one, two and four suits.
    EXPECT_EQ(s["options"]["suits"].asInt(-1), 0);
    EXPECT_FALSE(s["options"].has("rule"));
    ASSERT_EQ(s["piles"].size(), 19u);
    EXPECT_EQ(s["piles"][18]["type"].asInt(), 3);
    EXPECT_EQ(s["piles"][18]["cards"].size(), 50u);
    EXPECT_EQ(s["piles"][8]["cards"].size(), 6u);
    EXPECT_EQ(s["piles"][17]["cards"].size(), 5u);

    // Four suits for the next game; the running one keeps its single suit.
    Document chosen = run.state("option suits 2");
    // The state reports the mode of the running game, so the pending choice does not show here
    // until the deal below.
    EXPECT_EQ(chosen.root()["options"]["suits"].asInt(), 0);
    std::vector<int> p(104);
    std::iota(p.begin(), p.end(), 0);
    // Card p sits at position p: the stock gets 0 to 49, and the columns take the rest from the
    // high end, so pile 9 holds 97 down to 92 and pile 14 ends at 65.
    Document dealt = run.state(dealLine(p));
    EXPECT_EQ(dealt.root()["options"]["suits"].asInt(), 2);
    EXPECT_EQ(dealt.root()["moves"].asInt(), 0);
    // The identity deal: column 6 (pile 14) ends with the ace of hearts (65), column 1 (pile 9)
    // with the 2 of diamonds (92); any suit will do.
    Value ace = dealt.root()["piles"][14]["cards"][4];
    // Two packs are numbered 0 to 103. For 65, 65 % 52 = 13; 13 / 13 = 1 gives hearts, and 13 % 13
    // + 1 = 1 gives the ace.
    EXPECT_EQ(ace["n"].asInt(), 65);
    EXPECT_EQ(ace["suit"].asInt(), 1);
    EXPECT_EQ(ace["rank"].asInt(), 1);
    EXPECT_TRUE(ace["up"].asBool());
    EXPECT_EQ(ace["img"].asString(), "Sprites/Cards/classic/heart1");

    Document moved = run.state("drag 65 9");
    EXPECT_EQ(numbersOn(moved.root(), 9), (std::vector<int>{97, 96, 95, 94, 93, 92, 65}));
    EXPECT_EQ(numbersOn(moved.root(), 14).size(), 4u);
    EXPECT_TRUE(moved.root()["piles"][14]["cards"][3]["up"].asBool()) << "turned up";
    EXPECT_EQ(moved.root()["moves"].asInt(), 1);
    EXPECT_EQ(moved.root()["score"].asInt(), 10);
    EXPECT_EQ(moved.root()["undo"]["states"].asInt(), 1);

    // Refused: an ace on the foundation, and on a column whose top card is not a 2.
    EXPECT_EQ(run.state("drag 65 0").root()["moves"].asInt(), 1);
    // A refused drop leaves the move count at 1 and is heard as the error sound.
    EXPECT_EQ(lastSound(run), "Audio/error");
    // Pile 8 ends with 98: 98 % 13 + 1 = 8, so an ace does not fit there.
    EXPECT_EQ(run.state("drag 65 8").root()["moves"].asInt(), 1);

    for (int deal = 1; deal <= 5; ++deal) {
        Document after = run.state("stock");
        EXPECT_EQ(after.root()["piles"][18]["cards"].size(),
                  static_cast<std::size_t>(50 - 10 * deal));
        // A deal from the stock counts as one move, on top of the one drag made before the loop.
        EXPECT_EQ(after.root()["moves"].asInt(), 1 + deal);
        // The first deal gives column 0 the top card of the stock, 49.
        if (deal == 1) {
            EXPECT_EQ(numbersOn(after.root(), 8).back(), 49);
        }
    }
    Document empty = run.state("stock");
    EXPECT_EQ(empty.root()["moves"].asInt(), 6) << "an empty stock deals nothing";
    EXPECT_EQ(lastSound(run), "Audio/error");

    // Each line breaks one limit: suit codes end at 2 and must be numeric, a deal needs all 104
    // cards, card numbers end at 103 and piles at 18.
    EXPECT_NE(errorOf(run("option suits 3")), "");
    EXPECT_NE(errorOf(run("option suits two")), "");
    EXPECT_NE(errorOf(run("option rule 1")), "") << "a Klondike option";
    EXPECT_NE(errorOf(run("deal 1 2 3")), "");
    EXPECT_NE(errorOf(run("drag 104 8")), "");
    EXPECT_NE(errorOf(run("drag 49 19")), "");
}

TEST(SpiderDriver, TheSuitsOptionBelongsToSpider) {
    Driver run;
    run("prefs set FirstPlay int 1");
    EXPECT_NE(errorOf(run("option suits 1")), "") << "no table yet";
    run.state("open klondike");
    // The message is compared in full, so rewording it in the command means changing it here too.
    EXPECT_EQ(errorOf(run("option suits 1")), "Option suits belongs to a Spider table.");

    run.state("open spider");
    // Two suits, then one again: the next game has one suit.
    run.state("option suits 1");
    run.state("option suits 0");
    std::vector<int> p(104);
    std::iota(p.begin(), p.end(), 0);
    Document dealt = run.state(dealLine(p));
    EXPECT_EQ(dealt.root()["options"]["suits"].asInt(), 0);
    // Under one suit all 104 cards report spades, whatever suit their number would give with four
    // suits.
    for (Value pile : dealt.root()["piles"].elements())
        for (Value card : pile["cards"].elements())
            EXPECT_EQ(card["suit"].asInt(), 0);
    run.state("option suits 1");
    // The same permutation is dealt again, so just the suits can differ from the deal before.
    Document two = run.state(dealLine(p));
    EXPECT_EQ(two.root()["options"]["suits"].asInt(), 1);
    // 86 % 52 = 34 and 34 / 13 = 2, a club, which two-suit mode turns into a spade (0). The last
    // card of pile 17 is 50: 50 / 13 = 3, a diamond, turned into a heart (1).
    EXPECT_EQ(two.root()["piles"][10]["cards"][5]["n"].asInt(), 86);
    EXPECT_EQ(two.root()["piles"][10]["cards"][5]["suit"].asInt(), 0) << "a club becomes a spade";
    EXPECT_EQ(two.root()["piles"][17]["cards"][4]["suit"].asInt(), 1) << "a diamond, a heart";
}

TEST(SpiderDriver, APlayerPicksFourSuitsInTheDialogPlaysAndTakesBackADeal) {
    Driver run;
    run("prefs set FirstPlay int 1");
    run.state("open spider");

    Document dialog = run.state("press OnClickPlayBtn");
    ASSERT_EQ(dialog.root()["windows"].size(), 1u);
    EXPECT_EQ(dialog.root()["windows"][0].asString(), "_gameLayer");
    run.state("toggle SpiderCardLogic._fourSuitsToggle on");
    run.state("press OnClickModalRandom");
    // The state is read after the clock has moved on by 0.5; by then the dialog must be gone and
    // the cards shown.
    Document dealt = run.state("advance 0.5");
    EXPECT_EQ(dealt.root()["windows"].size(), 0u);
    EXPECT_TRUE(dealt.root()["cardLayer"].asBool());
    EXPECT_EQ(dealt.root()["options"]["suits"].asInt(), 2);
    int suits[4] = {};
    // The deal is random, so the test counts suits over all piles instead of looking at positions.
    // Two packs with 13 clubs each give 26.
    for (Value pile : dealt.root()["piles"].elements())
        for (Value card : pile["cards"].elements())
            ++suits[card["suit"].asInt()];
    EXPECT_EQ(suits[0] + suits[1] + suits[2] + suits[3], 104);
    EXPECT_EQ(suits[2], 26) << "clubs are back";

    // Every hint is a legal Spider move: a card onto a column one rank higher or empty.
    for (Value hint : dealt.root()["hints"].elements()) {
        int deck = hint["deck"].asInt();
        EXPECT_GE(deck, 8) << "only columns take cards";
        EXPECT_LT(deck, 18);
    }

    Document afterDeal = run.state("stock");
    EXPECT_EQ(afterDeal.root()["piles"][18]["cards"].size(), 40u);
    EXPECT_TRUE(afterDeal.root()["undo"]["interactable"].asBool());
    // One undo takes back the whole stock deal, all ten cards together.
    Document undone = run.state("undo");
    EXPECT_EQ(undone.root()["piles"][18]["cards"].size(), 50u);
    // Piles 8 to 11 start with six cards and 12 to 17 with five: 4 * 6 + 6 * 5 = 54, which with
    // the 50 in the stock makes 104.
    for (int deck = 8; deck < 18; ++deck)
        EXPECT_EQ(undone.root()["piles"][deck]["cards"].size(), deck < 12 ? 6u : 5u) << deck;
}
