/*
 * Checks the basic script commands, which are preferences, advance, seed, logs and quit, by
 * comparing their JSON answers and the engine state they leave behind. Each test builds a fresh
 * engine, an empty in-memory preferences store and a driver, then feeds it command lines. Much of
 * the weight is on refusal: a bad number must give an error that names the problem, while the
 * clock and the stored values stay as they were. The exact answer strings fix the format,
 * including field order and how numbers are written.
 */
#include "app/script/ScriptDriver.h"
#include "platform/Application.h"
#include "platform/Harness.h"
#include "platform/Json.h"
#include "platform/Log.h"
#include "platform/PreferencesStore.h"
#include "platform/Random.h"

#include <gtest/gtest.h>
#include <limits>
#include <sstream>
#include <string>

using Cardora::App::ScriptDriver;

namespace {

struct Driver {
    Engine::Harness harness;
    // Built on the harness's runtime, so it must stay declared after the harness.
    ScriptDriver driver{harness.runtime()};
    Driver() {
        // A new empty store for each test, so keys such as "n" can be reused without meeting older
        // values.
        Engine::installPrefs(Engine::PreferencesStore::openInMemory());
        Cardora::App::registerBasicCommands(driver);
    }
    std::string operator()(const std::string& line) { return driver.execute(line); }
};

} // namespace

TEST(ScriptBasics, PreferencesOfEveryKindAndMissingKeys) {
    Driver run;
    // The rows run in order and build on each other: the read of "s" and the delete of "n" need
    // the rows that set them. The double space in "two  words" must survive, so the value is the
    // rest of the line and not a list of words.
    struct Case {
        std::string command, answer;
    } cases[] = {
        {"prefs set n int -7", R"({"key":"n","kind":"int","value":-7})"},
        {"prefs set f float 0.5", R"({"key":"f","kind":"float","value":0.5})"},
        {"prefs set s string two  words", R"({"key":"s","kind":"string","value":"two  words"})"},
        {"prefs get s", R"({"key":"s","kind":"string","value":"two  words"})"},
        {"prefs delete n", R"({"key":"n","exists":false})"},
        {"prefs get nothing", R"({"key":"nothing","exists":false})"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(run(c.command), c.answer) << c.command;
}

TEST(ScriptBasics, MalformedCommandsAnswerWithAnErrorAndTheRunGoesOn) {
    Driver run;
    // Covers an unknown command, a value of the wrong type, an unsupported kind, missing
    // arguments, negative numbers and an argument too many.
    for (const char* line : {"jump", "prefs set n int many", "prefs set n bool 1", "prefs",
                             "advance -1", "advance soon", "seed -3", "logs now"}) {
        Engine::Json::Document answer = Engine::Json::Document::parse(run(line));
        ASSERT_TRUE(answer.ok()) << line;
        EXPECT_TRUE(answer.root()["error"].isString()) << line;
    }
    EXPECT_EQ(run("prefs set n int 1"), R"({"key":"n","kind":"int","value":1})");
    // Blank lines and comments give an empty answer, not a JSON object.
    EXPECT_EQ(run(""), "");
    EXPECT_EQ(run("# comment"), "");
}

TEST(ScriptBasics, AdvanceRunsWholeFramesOfGameTime) {
    Driver run;
    EXPECT_EQ(run("advance 0.5"), R"({"ok":true})");
    // Half a second at 60 frames a second.
    EXPECT_EQ(run.harness.runtime().clock().frameCount, 30u);
}

TEST(ScriptBasics, OutOfPlaceNumbersAreRefusedAndChangeNothing) {
    Driver run;
    // Valid values set first, so that the checks at the end can tell a refused write from one that
    // stored zero or a clipped number.
    run("prefs set kept int 5");
    run("prefs set keptFloat float 0.5");
    // The second field is a piece of the error sentence: either the rejected text in quotes,
    // spaces included, or the limit it broke. The longest advance is 3600 seconds, and 3600 × 60
    // gives the 216000 frames.
    struct Case {
        std::string command, says;
    } cases[] = {
        // A duration that would run for years, or cast out of range.
        {"advance 99999999", "3600"},
        {"advance 1.6e17", "216000 frames"},
        {"advance 3600.5", "3600"},
        {"advance 1e400", "'1e400'"},
        {"advance inf", "'inf'"},
        {"advance nan", "'nan'"},
        {"advance -0", "'-0'"},
        {"advance +1", "'+1'"},
        {"advance 0x10", "'0x10'"},
        {"advance 1s", "'1s'"},
        {"advance", "one number"},
        {"advance 1 2", "one number"},
        {"prefs set kept int 2147483648", "-2147483648 to 2147483647"},
        {"prefs set kept int -2147483649", "'-2147483649'"},
        {"prefs set kept int 12abc", "'12abc'"},
        {"prefs set kept int +5", "'+5'"},
        {"prefs set kept int 0x10", "'0x10'"},
        {"prefs set kept int 1.5", "'1.5'"},
        {"prefs set kept int 5 ", "'5 '"},
        {"prefs set kept int 5 6", "'5 6'"},
        {"prefs set keptFloat float 1e39", "'1e39'"},
        {"prefs set keptFloat float -1e39", "3.4e38"},
        {"prefs set keptFloat float 3.5e38", "'3.5e38'"},
        {"prefs set keptFloat float inf", "'inf'"},
        {"prefs set keptFloat float -infinity", "'-infinity'"},
        {"prefs set keptFloat float nan", "'nan'"},
        {"prefs set keptFloat float 1e400", "'1e400'"},
        {"seed -0", "'-0'"},
        {"seed +1", "'+1'"},
        {"seed 18446744073709551616", "18446744073709551615"},
        {"seed 0x10", "'0x10'"},
        {"seed 1 2", "one whole number"},
    };
    for (const Case& c : cases) {
        Engine::Json::Document answer = Engine::Json::Document::parse(run(c.command));
        ASSERT_TRUE(answer.ok()) << c.command;
        std::string sentence(answer.root()["error"].asString());
        // Looks for a fragment, so the rest of the wording may change freely.
        EXPECT_NE(sentence.find(c.says), std::string::npos) << c.command << " → " << sentence;
    }
    EXPECT_EQ(run.harness.runtime().clock().frameCount, 0u) << "no refused advance ran";
    EXPECT_EQ(run("prefs get kept"), R"({"key":"kept","kind":"int","value":5})");
    EXPECT_EQ(run("prefs get keptFloat"), R"({"key":"keptFloat","kind":"float","value":0.5})");
}

// The partner of the refusals above: the limits themselves are valid, and one step beyond them is
// not.
TEST(ScriptBasics, NumbersAtTheEdgeOfTheirRangeAreTaken) {
    Driver run;
    EXPECT_EQ(run("prefs set n int -2147483648"),
              R"({"key":"n","kind":"int","value":-2147483648})");
    EXPECT_EQ(run("prefs set n int 2147483647"), R"({"key":"n","kind":"int","value":2147483647})");
    EXPECT_EQ(run("prefs set f float 3.4028235e38"),
              R"({"key":"f","kind":"float","value":3.4028235e+38})")
        << "the largest float";
    // Underflow is treated unlike overflow: 1e-50 is rounded to zero and accepted, while 1e39 is
    // refused.
    EXPECT_EQ(run("prefs set f float 1e-50"), R"({"key":"f","kind":"float","value":0.0})")
        << "too small for a float: the nearest one";
    EXPECT_EQ(run("seed 18446744073709551615"), R"({"ok":true})");
}

// Calls runFor directly, past the parsing of the advance command, so the bound must hold there as
// well.
TEST(ScriptBasics, RunningFramesOutsideTheBoundRunsNoneAndSaysWhy) {
    Driver run;
    // Empties the captured log, so that the count below starts from nothing.
    Engine::Log::takeCaptured();
    // NaN needs its own case because comparing it with either bound is false, so a plain "too
    // small or too large" test would let it through.
    for (double seconds : {-1.0, ScriptDriver::kLongestRunSeconds + 1, 1.6e17,
                           std::numeric_limits<double>::quiet_NaN()})
        run.driver.runFor(seconds);
    EXPECT_EQ(run.harness.runtime().clock().frameCount, 0u);
    int refusals = 0;
    // Each matching line adds one, so four bad durations must give four errors.
    for (const Engine::LogLine& line : Engine::Log::takeCaptured())
        refusals += line.level == Engine::LogLevel::Error &&
                    line.text.find("cannot run for") != std::string::npos;
    EXPECT_EQ(refusals, 4);
}

// Reading also empties the list, so the second call finds nothing. The time is 0.0 because no
// frame has run.
TEST(ScriptBasics, LogsReturnTheLinesSinceThePreviousCall) {
    Driver run;
    Engine::Log::warning("first");
    EXPECT_EQ(run("logs"), R"({"lines":[{"level":"warning","text":"first","t":0.0}]})");
    EXPECT_EQ(run("logs"), R"({"lines":[]})");
}

// The generator is shared, so seeding again must restart its sequence whatever was drawn before.
// The wide range makes a match by chance unlikely.
TEST(ScriptBasics, SeedMakesTheSharedGeneratorRepeatable) {
    Driver run;
    run("seed 42");
    int a = Engine::Random::range(0, 1000000);
    run("seed 42");
    EXPECT_EQ(Engine::Random::range(0, 1000000), a);
}

TEST(ScriptBasics, QuitAnswersThenEndsTheRun) {
    Driver run;
    std::istringstream in("quit\nprefs get x\n");
    std::ostringstream out;
    EXPECT_EQ(run.driver.run(in, out), 0);
    // The exact text shows both halves: quit gets its own answer, and the command after it gets
    // none.
    EXPECT_EQ(out.str(), "{\"ok\":true}\n");
}
