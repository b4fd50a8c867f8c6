// The whole program killed with SIGKILL while it writes, over and over, on one data folder:
// after every kill the store file must pass SQLite's own check, and a new run must find every
// write whose answer was read, continue every saved game and read every statistics record.
//
// CARDORA_DURABILITY_KILLS sets the number of kills (the normal run makes a few dozen; the
// test labelled "long" a thousand) and CARDORA_DURABILITY_SEED replays the random writes and
// kill points of an earlier run; the seed is printed either way.

#include "tests/durability/DataFolderCheck.h"
#include "tests/durability/DriverProcess.h"
#include "tests/durability/WriterRun.h"
#include "tests/framework/TempFolder.h"

#include <cstdint>
#include <cstdlib>
#include <gtest/gtest.h>
#include <iostream>
#include <random>
#include <string>

namespace CardoraTest {
namespace {

constexpr int kShortRunKills = 24;

std::uint64_t numberFromEnvironment(const char* name, std::uint64_t fallback) {
    const char* text = std::getenv(name);
    if (text == nullptr || *text == '\0')
        return fallback;
    return std::strtoull(text, nullptr, 10);
}

std::string joined(const std::vector<std::string>& lines) {
    std::string text;
    for (const std::string& line : lines)
        text += "  " + line + "\n";
    return text;
}

// The tables open without their first-start window from the first kill on, as for anyone who
// has played before; only then does a table offer its saved game.
void markPlayedBefore(const std::filesystem::path& dataDir, ExpectedData& expected) {
    std::string problem;
    std::unique_ptr<DriverProcess> process =
        DriverProcess::start(CARDORA_PROGRAM, dataDir, &problem);
    ASSERT_TRUE(process) << problem;
    ASSERT_EQ(process->ask("prefs set FirstPlay int 1"),
              R"({"key":"FirstPlay","kind":"int","value":1})");
    ASSERT_EQ(process->finish(), 0);
    StoredValue played;
    played.number = 1;
    expected.values["FirstPlay"] = played;
}

TEST(DurabilityTest, EveryAnsweredWriteSurvivesSigkill) {
    const int kills =
        static_cast<int>(numberFromEnvironment("CARDORA_DURABILITY_KILLS", kShortRunKills));
    const std::uint64_t seed =
        numberFromEnvironment("CARDORA_DURABILITY_SEED", std::random_device{}());
    std::cout << "durability seed " << seed << " (CARDORA_DURABILITY_SEED=" << seed
              << " replays it)" << std::endl;

    TempFolder folder;
    const std::filesystem::path dataDir = folder / "data";
    ExpectedData expected;
    ASSERT_NO_FATAL_FAILURE(markPlayedBefore(dataDir, expected));

    int done = 0;
    long long checkedWrites = 0;
    int lost = 0, damaged = 0, continued = 0, writeUnderWay = 0;
    for (int kill = 1; kill <= kills; ++kill) {
        // Each kill draws from its own stream, so a replay makes the same choices for every
        // kill even where the timing of an earlier one came out differently.
        std::seed_seq streams{seed & 0xffffffffu, seed >> 32, static_cast<std::uint64_t>(kill)};
        std::mt19937_64 random(streams);
        const KillPoint point = KillPoint::random(random);
        const WriterOutcome written = runWriter(CARDORA_PROGRAM, dataDir, point, random, expected);
        const std::string integrity = storeIntegrityProblem(dataDir / "preferences.db");
        const CheckOutcome checked = checkDataFolder(CARDORA_PROGRAM, dataDir, expected, random);
        const std::vector<std::string> aside = keptAsideFiles(dataDir);

        ++done;
        checkedWrites += written.answeredWrites;
        lost += checked.lost;
        damaged += checked.damaged + (integrity.empty() ? 0 : 1) + static_cast<int>(aside.size());
        continued += checked.continued;
        writeUnderWay += written.writeUnderWay ? 1 : 0;

        std::vector<std::string> problems = written.problems;
        if (!integrity.empty())
            problems.push_back("PRAGMA integrity_check: " + integrity);
        for (const std::string& name : aside)
            problems.push_back("kept aside as corrupt: " + name);
        problems.insert(problems.end(), checked.problems.begin(), checked.problems.end());
        if (!problems.empty()) {
            folder.keep();
            ADD_FAILURE() << "kill " << kill << " of " << kills << " (seed " << seed << "), "
                          << point.describe() << "; under way: '" << written.lastCommand
                          << "'; data folder kept at " << dataDir << ":\n"
                          << joined(problems);
            break;
        }
    }
    std::cout << "durability: " << done << " kills, " << checkedWrites
              << " answered writes checked, " << lost << " lost, " << damaged << " damaged ("
              << writeUnderWay << " kills with a write under way, " << continued
              << " saved games continued)" << std::endl;
    EXPECT_EQ(lost, 0);
    EXPECT_EQ(damaged, 0);
    // Guards against a run that checked nothing: the writes must have been answered and saved
    // games continued.
    EXPECT_GT(checkedWrites, 0);
    EXPECT_GT(continued, 0);
}

} // namespace
} // namespace CardoraTest
