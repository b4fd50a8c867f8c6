// The stand-in services' files: one whole JSON line per call, kept through damage and failure.

#include "platform/StandInAnalytics.h"

#include "platform/FileRead.h"
#include "platform/Harness.h"
#include "platform/Json.h"
#include "platform/JsonLinesFile.h"
#include "tests/framework/TempFolder.h"
#include "tests/support/DataFolder.h"

#include <csignal>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <sys/resource.h>

namespace {

namespace Stand = Engine::StandInAnalytics;

// Checks the two things a recorded call leaves behind: a line in the file of its service and an
// entry in a journal that can be taken once. The tests work in a scoped data folder, where they
// damage a file or block its path and then compare the file, the journal and the log. The last
// test goes to JsonLinesFile directly and makes the system itself refuse part of a write.
void recordScreen(const std::string& screen) {
    Stand::record({std::string(Stand::Singular), "event", "Show", {{"screenName", screen}}});
}

// A data folder of the test's own and an empty journal.
struct Fresh {
    CardoraTest::ScopedDataFolder data;
    Fresh() { Stand::takeJournal(); }
};

std::filesystem::path singularFile(const CardoraTest::ScopedDataFolder& data) {
    return data.path() / Stand::fileName(Stand::Singular);
}

TEST(StandInAnalytics, EachCallIsOneWholeJsonLineWithItsGameTime) {
    Fresh fresh;
    const CardoraTest::ScopedDataFolder& data = fresh.data;
    Engine::Harness harness;
    // Time moves on before the first call, so a time left at zero would fail the check below.
    harness.seconds(1.5);
    recordScreen("Main Menu");
    Stand::record({std::string(Stand::IronSource),
                   "setAppResources",
                   "setAppResources",
                   {{"kind", std::string("currencies")},
                    {"names", std::vector<std::string>{"Coins ", "Gems"}}}});
    // The quote and the line break must be escaped; a raw line break would split this record, and
    // the file would show three lines instead of two.
    recordScreen("Shop \"Deluxe\"\n");

    // The IronSource call goes to its own file, so lines[1] is the third call made, not the
    // second.
    std::vector<std::string> lines = CardoraTest::readLines(singularFile(data));
    ASSERT_EQ(lines.size(), 2u);
    auto doc = Engine::Json::Document::parse(lines[1]);
    ASSERT_TRUE(doc.ok()) << lines[1];
    EXPECT_EQ(doc.root()["service"].asString(), "singular");
    EXPECT_EQ(doc.root()["name"].asString(), "Show");
    EXPECT_EQ(doc.root()["params"]["screenName"].asString(), "Shop \"Deluxe\"\n");
    EXPECT_NEAR(doc.root()["t"].asDouble(), harness.runtime().clock().time, 1e-9);
    EXPECT_GT(doc.root()["t"].asDouble(), 1.4);

    std::vector<std::string> ironsource =
        CardoraTest::readLines(data.path() / "analytics-ironsource.jsonl");
    ASSERT_EQ(ironsource.size(), 1u);
    // Cutting at the time field leaves text that can be compared exactly, including the order of
    // the keys and the trailing space in "Coins ".
    EXPECT_EQ(ironsource[0].substr(0, ironsource[0].find(",\"t\":")),
              "{\"service\":\"ironsource\",\"call\":\"setAppResources\",\"name\":"
              "\"setAppResources\",\"params\":{\"kind\":\"currencies\",\"names\":"
              "[\"Coins \",\"Gems\"]}");
    EXPECT_EQ(Stand::takeJournal().size(), 3u);
    EXPECT_TRUE(Stand::takeJournal().empty()) << "taken once";
}

TEST(StandInAnalytics, AFileLeftWithAnUnfinishedLineKeepsItAndIsLogged) {
    CardoraTest::ScopedDataFolder data;
    Engine::ScopedLogCapture log;
    const std::string earlier = "{\"service\":\"singular\",\"name\":\"A\"}";
    // The temporary stream closes at the end of this statement, so the broken text is on disk
    // before the first call is recorded.
    std::ofstream(singularFile(data)) << earlier << "\n{\"service\":\"sing";
    recordScreen("Main Menu");
    recordScreen("Shop");
    std::vector<std::string> lines = CardoraTest::readLines(singularFile(data));
    // The four lines are the earlier one, the fragment and the two new records. If the first
    // record were written straight after the fragment, the two would share a line and neither
    // could be parsed.
    ASSERT_EQ(lines.size(), 4u);
    EXPECT_EQ(lines[0], earlier);
    EXPECT_EQ(lines[1], "{\"service\":\"sing");
    EXPECT_TRUE(Engine::Json::Document::parse(lines[2]).ok());
    EXPECT_TRUE(Engine::Json::Document::parse(lines[3]).ok());
    std::vector<Engine::LogLine> logged = log.take();
    // Two calls give one warning, since only the first of them meets the unfinished end.
    ASSERT_EQ(logged.size(), 1u);
    EXPECT_EQ(logged[0].level, Engine::LogLevel::Warning);
    EXPECT_NE(logged[0].text.find("analytics-singular.jsonl"), std::string::npos);
}

TEST(StandInAnalytics, AnUnwritableFileIsLoggedOnceAndTheCallsGoOn) {
    Fresh fresh;
    const CardoraTest::ScopedDataFolder& data = fresh.data;
    Engine::ScopedLogCapture log;
    std::filesystem::create_directory(singularFile(data)); // no file can go there
    recordScreen("Main Menu");
    recordScreen("Shop");
    std::vector<Engine::LogLine> logged = log.take();
    ASSERT_EQ(logged.size(), 1u);
    EXPECT_EQ(logged[0].level, Engine::LogLevel::Error);
    EXPECT_EQ(logged[0].text.rfind("StandInAnalytics: could not write analytics-singular.jsonl", 0),
              0u)
        << logged[0].text;
    EXPECT_EQ(Stand::takeJournal().size(), 2u) << "the driver still sees the calls";

    // With the directory gone the next call is written normally. The file then holds only "Win":
    // calls that failed to reach it are not written later.
    std::filesystem::remove(singularFile(data));
    recordScreen("Win");
    EXPECT_EQ(CardoraTest::readLines(singularFile(data)).size(), 1u);
    EXPECT_TRUE(log.take().empty());
}

TEST(JsonLinesFile, AWriteThatFailsHalfWayCutsTheFileBackToItsEarlierLines) {
    CardoraTest::ScopedDataFolder data;
    const std::filesystem::path path = data.path() / "lines.jsonl";
    ASSERT_TRUE(Engine::JsonLinesFile::append(path, "{\"n\":1}").written);
    const std::string before = *Engine::readRegularFile(path);

    // A file-size limit a few bytes past the end makes the next write stop part-way.
    std::signal(SIGXFSZ, SIG_IGN);
    // With SIGXFSZ ignored, a write beyond the limit returns an error instead of ending the
    // process. The present limits are kept so that they can be put back.
    rlimit previous{};
    ASSERT_EQ(getrlimit(RLIMIT_FSIZE, &previous), 0);
    rlimit tight = previous;
    // Only the soft limit is lowered, which lets the process raise it again. The first line and
    // its line break take 8 bytes, so the limit is 12 and the longer second record cannot fit.
    tight.rlim_cur = before.size() + 4;
    ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &tight), 0);
    Engine::JsonLinesFile::AppendResult result =
        Engine::JsonLinesFile::append(path, "{\"n\":2,\"padding\":\"xxxxxxxxxxxxxxxx\"}");
    // The limit holds for every file the process writes, so it is lifted before the expectations,
    // whose failures may have to be written to a report.
    setrlimit(RLIMIT_FSIZE, &previous);

    EXPECT_FALSE(result.written);
    EXPECT_FALSE(result.failure.empty());
    EXPECT_EQ(*Engine::readRegularFile(path), before);
}

} // namespace
