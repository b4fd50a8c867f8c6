/*
 * Plays Klondike through text commands and checks the JSON answers. A line goes to
 * ScriptDriver::execute, which runs it against the scenes of the harness and answers with the
 * state of the table or with an error. Tests read good answers through Driver::state and refused
 * ones through errorOf. A table must be opened before the other commands work, and chosen options
 * wait for the next deal.
 */
#include "app/script/TableCommands.h"

#include "app/scenes/GameScenes.h"
#include "app/script/ScriptDriver.h"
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

// The harness is declared before the driver because the driver is built from its runtime; members
// are built in this order and destroyed in reverse.
struct Driver {
    Engine::Harness harness;
    ScriptDriver driver{harness.runtime()};
    Driver() {
        Engine::installPrefs(Engine::PreferencesStore::openInMemory());
        Engine::prefs().setInt("FirstPlay", 1); // no first-start window over the table
        Cardora::App::registerGameScenes(harness.runtime().scenes());
        Cardora::App::registerBasicCommands(driver);
        Cardora::App::registerTableCommands(driver);
    }
    // Gives the raw answer, for commands that should be refused and for comparing whole states as
    // text.
    std::string operator()(const std::string& line) { return driver.execute(line); }
    // Runs a command that must answer with the state object.
    Document state(const std::string& line) {
        std::string answer = driver.execute(line);
        Document doc = Document::parse(answer);
        // EXPECT and not ASSERT, since ASSERT cannot be used in a function that returns a value.
        // The answer is printed on failure because it may hold the error sentence.
        EXPECT_TRUE(doc.ok()) << answer;
        EXPECT_TRUE(doc.root().has("piles")) << line << " → " << answer;
        return doc;
    }
};

} // namespace

TEST(TableCommands, OpenAnswersTheStateObjectWithEveryKey) {
    Driver run;
    // A refusal shows as a non-empty sentence from errorOf.
    EXPECT_NE(errorOf(run("state")), "") << "no table yet";
    Document doc = run.state("open klondike");
    Value s = doc.root();
    EXPECT_EQ(s["scene"].asString(), "klondike");
    EXPECT_TRUE(s["started"].asBool());
    // The fallback of -1 keeps a missing rule from passing as rule 0.
    EXPECT_EQ(s["options"]["rule"].asInt(-1), 0);
    for (const char* key : {"score", "moves", "time", "labels", "piles", "hints", "autoHints",
                            "hintIndex", "undo", "autoComplete", "cardLayer", "windows"})
        EXPECT_TRUE(s.has(key)) << key;
    for (const char* key : {"time", "score", "steps", "timeWin", "scoreWin", "stepsWin"})
        EXPECT_TRUE(s["labels"][key].isString()) << key;
    EXPECT_EQ(s["labels"]["time"].asString(), "00:00");
    for (const char* key : {"states", "available", "countable", "interactable"})
        EXPECT_TRUE(s["undo"].has(key)) << key;
    ASSERT_EQ(s["piles"].size(), 13u);
    Value stock = s["piles"][12];
    EXPECT_EQ(stock["deck"].asInt(), 12);
    EXPECT_EQ(stock["type"].asInt(), 3);
    EXPECT_EQ(stock["cards"].size(), 24u);
    // Column 0 is dealt a single card, so its first card is also its open one.
    Value card = s["piles"][4]["cards"][0];
    for (const char* key : {"n", "suit", "rank", "color", "up", "drag", "x", "y", "shown", "img"})
        EXPECT_TRUE(card.has(key)) << key;
    EXPECT_TRUE(card["up"].asBool());
    EXPECT_EQ(std::string(card["img"].asString()).rfind("Sprites/Cards/classic/", 0), 0u);
    EXPECT_TRUE(s["cardLayer"].asBool());
    EXPECT_EQ(s["windows"].size(), 0u);

    // An unknown game and a surplus argument are both refused.
    EXPECT_NE(errorOf(run("open solitaire")), "");
    EXPECT_NE(errorOf(run("state now")), "");
}

TEST(TableCommands, DealDragAndStockPlayThroughThePointer) {
    Driver run;
    run("open klondike");
    // The identity deal: column 0 (pile 4) holds the king of diamonds (51), column 1 the
    // 10 of diamonds (48) on the jack; the stock's top card is the jack of clubs (23).
    std::vector<int> p(52);
    // With the numbers in order, places 51 down to 24 fill the columns and 23 down to 0 are left
    // for the stock, drawn from 23 on.
    std::iota(p.begin(), p.end(), 0);
    // Put the queen of spades (11) on top of column 0's king of diamonds.
    std::swap(p[49], p[11]); // column 1's top becomes the queen of spades
    Document dealt = run.state(dealLine(p));
    EXPECT_EQ(numbersOn(dealt.root(), 4), std::vector<int>{51});
    // Cards are listed from the bottom of the pile up, so the 11 at the end is the one that can be
    // dragged.
    EXPECT_EQ(numbersOn(dealt.root(), 5), (std::vector<int>{50, 11}));
    EXPECT_EQ(dealt.root()["moves"].asInt(), 0);

    Document moved = run.state("drag 11 4");
    EXPECT_EQ(numbersOn(moved.root(), 4), (std::vector<int>{51, 11}));
    EXPECT_EQ(numbersOn(moved.root(), 5), std::vector<int>{50});
    // Taking the queen away uncovers card 50, which turns up as part of the same move: one move
    // and one undo state, not two.
    EXPECT_TRUE(moved.root()["piles"][5]["cards"][0]["up"].asBool()) << "turned up";
    EXPECT_EQ(moved.root()["moves"].asInt(), 1);
    EXPECT_EQ(moved.root()["undo"]["states"].asInt(), 1);
    EXPECT_TRUE(moved.root()["undo"]["interactable"].asBool());

    Document stock = run.state("stock");
    // Under rule 0 a press on the stock turns a single card.
    EXPECT_EQ(numbersOn(stock.root(), 11), std::vector<int>{23});
    EXPECT_EQ(stock.root()["moves"].asInt(), 2);

    // Dragged to an empty spot of the table the card goes back.
    Document back = run.state("drag 11 540 700");
    EXPECT_EQ(numbersOn(back.root(), 4), (std::vector<int>{51, 11}));
    // The count stays at 2, as a card that returns to its pile is not a move.
    EXPECT_EQ(back.root()["moves"].asInt(), 2);

    // Card 99 does not exist, piles end at 12, the coordinates are not numbers, and the last
    // command has no target.
    EXPECT_NE(errorOf(run("drag 99 4")), "");
    EXPECT_NE(errorOf(run("drag 11 13")), "");
    EXPECT_NE(errorOf(run("drag 11 x y")), "");
    EXPECT_NE(errorOf(run("drag 11")), "");
}

TEST(TableCommands, OptionsAreAdoptedByTheNextDeal) {
    Driver run;
    run("open klondike");
    std::vector<int> p(52);
    std::iota(p.begin(), p.end(), 0);
    Document chosen = run.state("option rule 1");
    EXPECT_EQ(chosen.root()["options"]["rule"].asInt(), 0) << "the running game keeps its rule";
    Document dealt = run.state(dealLine(p));
    EXPECT_EQ(dealt.root()["options"]["rule"].asInt(), 1);
    Document three = run.state("stock");
    // Rule 1 draws three cards, turned one after another, so 21 ends on top of the waste.
    EXPECT_EQ(numbersOn(three.root(), 11), (std::vector<int>{23, 22, 21}));

    run.state("option klondike-difficulty 1");
    run.state("option replace 0");
    // Rule 2 is out of range, suits is not an option of this game, and a number has to be written
    // in digits.
    EXPECT_NE(errorOf(run("option rule 2")), "");
    EXPECT_NE(errorOf(run("option suits 1")), "");
    EXPECT_NE(errorOf(run("option rule one")), "");

    std::vector<int> twice = p;
    // Card 1 now appears twice and card 0 is missing, though the count is still 52.
    twice[0] = 1;
    EXPECT_NE(errorOf(run(dealLine(twice))), "");
    EXPECT_NE(errorOf(run("deal 1 2 3")), "");
    Document unchanged = run.state("state");
    EXPECT_EQ(numbersOn(unchanged.root(), 11), (std::vector<int>{23, 22, 21}))
        << "a refused deal changes nothing";
}

TEST(TableCommands, OutOfPlaceNumbersAreRefusedAndMoveNothing) {
    Driver run;
    run("open klondike");
    std::vector<int> p(52);
    std::iota(p.begin(), p.end(), 0);
    std::swap(p[49], p[11]); // the queen of spades (11) tops column 1, beside column 0's king
    // Kept as the full answer text, so the comparison at the end covers every key of the state.
    const std::string before = run(dealLine(p));
    // `says` is a part of the expected error. Several numbers would hit a real target if cut to 32
    // bits: 4294967300 is 2^32 + 4, which would become pile 4, and 4294967297 would become rule 1.
    // 1e39 is beyond the range of a float. One argument after the card is read as a pile, two as a
    // position.
    struct Case {
        std::string command, says;
    } cases[] = {
        // Card 0 and pile 4 exist: a sign, a point or a suffix must not reach them.
        {"drag -0 4", "no card '-0'"},
        {"drag +0 4", "no card '+0'"},
        {"drag 0x0 4", "no card '0x0'"},
        {"drag 11abc 4", "no card '11abc'"},
        {"drag 2147483648 4", "no card '2147483648'"},
        {"drag 11 -0", "no pile '-0'"},
        {"drag 11 +4", "no pile '+4'"},
        {"drag 11 4.0", "no pile '4.0'"},
        {"drag 11 4e0", "no pile '4e0'"},
        {"drag 11 -1", "no pile '-1'"},
        {"drag 11 4294967300", "no pile '4294967300'"},
        {"drag 11 540 inf", "'inf'"},
        {"drag 11 nan 700", "'nan'"},
        {"drag 11 1e39 700", "'1e39'"},
        {"drag 11 540 100000.5", "-100000 to 100000"},
        {"drag 11 -3e9 700", "'-3e9'"},
        {"drag 11 540 700px", "'700px'"},
        {"drag 11 +540 700", "'+540'"},
        {"option rule -0", "'-0'"},
        {"option rule +1", "'+1'"},
        {"option rule 1.0", "'1.0'"},
        {"option rule 4294967297", "'4294967297'"},
        {"option replace -1", "'-1'"},
        {"option replace 1001", "0 to 1000"},
    };
    // The commands run one after another on the same table, so a change made by one of them would
    // show in the comparison after the loop.
    for (const Case& c : cases) {
        std::string sentence = errorOf(run(c.command));
        EXPECT_NE(sentence.find(c.says), std::string::npos) << c.command << " → " << sentence;
    }
    std::string signedDeal = dealLine(p);
    // The spaces on both sides make the search find card 0 itself and not the last digit of 10 or
    // 20.
    signedDeal.replace(signedDeal.find(" 0 "), 3, " -0 ");
    EXPECT_NE(errorOf(run(signedDeal)).find("'-0'"), std::string::npos);
    EXPECT_EQ(run("state"), before) << "a refused command changes nothing";

    // The farthest corner of the world is a place to drag to: the card goes back.
    Document far = run.state("drag 11 -100000 100000");
    // The limits belong to the range: 100000 is accepted here, while 100000.5 was refused above.
    EXPECT_EQ(numbersOn(far.root(), 5), (std::vector<int>{50, 11}));
    // The highest value allowed; 1001 was refused above.
    run.state("option replace 1000");
}
