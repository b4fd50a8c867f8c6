// Saved games written by an earlier version of the program (the seeds of the saved-game fuzz
// corpus, kept as they were written) still continue: the continued table holds the piles, the
// moves and the score the file says.

#include "app/scenes/GameScenes.h"
#include "platform/Json.h"
#include "platform/PreferencesStore.h"
#include "tests/support/DriverRun.h"

#include <fstream>
#include <gtest/gtest.h>
#include <sstream>
#include <string>
#include <vector>

namespace {

using Engine::Json::Document;
using Engine::Json::Value;

std::string readSeed(const std::string& game) {
    std::ifstream in(std::string(CARDORA_FUZZ_FOLDER) + "/corpus/saved_game_" + game +
                     "/paused-after-one-move.json");
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

// The number of cards on each pile of a record's last position.
std::vector<int> savedPileSizes(const Document& saved) {
    Value states = saved.root()["States"];
    Value piles = states[states.size() - 1]["DecksRecord"];
    std::vector<int> sizes;
    for (std::size_t i = 0; i < piles.size(); ++i)
        sizes.push_back(static_cast<int>(piles[i]["CardsRecord"].size()));
    return sizes;
}

std::vector<int> tablePileSizes(const Document& state) {
    Value piles = state.root()["piles"];
    std::vector<int> sizes;
    for (std::size_t i = 0; i < piles.size(); ++i)
        sizes.push_back(static_cast<int>(piles[i]["cards"].size()));
    return sizes;
}

class EarlierSavedGame : public testing::TestWithParam<const char*> {};

TEST_P(EarlierSavedGame, Continues) {
    const std::string game = GetParam();
    const std::string text = readSeed(game);
    ASSERT_FALSE(text.empty()) << "no seed for " << game;
    Document saved = Document::parse(text);
    ASSERT_TRUE(saved.ok());

    CardoraTest::DriverRun<Cardora::Controller::CardLogic> run;
    const Cardora::App::GameDescriptor* descriptor = Cardora::App::builtInGames().find(game);
    ASSERT_NE(descriptor, nullptr);
    Engine::prefs().setString(descriptor->savedGameKeys.front(), text);

    const std::string offered = run("open " + game);
    ASSERT_NE(offered.find("_continueLayer"), std::string::npos) << offered;
    run.state("press OnClickContinueYesBtn");
    // The game is laid out once the window has closed.
    const std::string answer = run.state("advance 0.5");
    Document continued = Document::parse(answer);
    ASSERT_TRUE(continued.ok());
    EXPECT_EQ(continued.root()["moves"].asInt(-1), saved.root()["Steps"].asInt(-2));
    EXPECT_EQ(continued.root()["score"].asInt(-1), saved.root()["Score"].asInt(-2));
    EXPECT_EQ(tablePileSizes(continued), savedPileSizes(saved));
}

INSTANTIATE_TEST_SUITE_P(EveryGame, EarlierSavedGame,
                         testing::Values("klondike", "spider", "freecell"));

} // namespace
