#include "app/script/ScriptDriver.h"
#include "platform/Application.h"
#include "platform/Harness.h"
#include "platform/Json.h"
#include "platform/PreferencesStore.h"
#include "platform/Random.h"

#include <gtest/gtest.h>
#include <sstream>

using Cardora::App::ScriptDriver;

namespace {

struct Driver {
    Engine::Harness harness;
    ScriptDriver driver{harness.runtime()};
    Driver() {
        Engine::installPrefs(Engine::PreferencesStore::openInMemory());
        Cardora::App::registerBasicCommands(driver);
    }
    std::string operator()(const std::string& line) { return driver.execute(line); }
};

} // namespace

TEST(ScriptBasics, PreferencesOfEveryKindAndMissingKeys) {
    Driver run;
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
    for (const char* line : {"jump", "prefs set n int many", "prefs set n bool 1", "prefs",
                             "advance -1", "advance soon", "seed -3", "logs now"}) {
        Engine::Json::Document answer = Engine::Json::Document::parse(run(line));
        ASSERT_TRUE(answer.ok()) << line;
        EXPECT_TRUE(answer.root()["error"].isString()) << line;
    }
    EXPECT_EQ(run("prefs set n int 1"), R"({"key":"n","kind":"int","value":1})");
    EXPECT_EQ(run(""), "");
    EXPECT_EQ(run("# comment"), "");
}

TEST(ScriptBasics, AdvanceRunsWholeFramesOfGameTime) {
    Driver run;
    EXPECT_EQ(run("advance 0.5"), R"({"ok":true})");
    EXPECT_EQ(run.harness.runtime().clock().frameCount, 30u);
}

TEST(ScriptBasics, LogsReturnTheLinesSinceThePreviousCall) {
    Driver run;
    Engine::Log::warning("first");
    EXPECT_EQ(run("logs"), R"({"lines":[{"level":"warning","text":"first"}]})");
    EXPECT_EQ(run("logs"), R"({"lines":[]})");
}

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
    EXPECT_EQ(out.str(), "{\"ok\":true}\n");
}
