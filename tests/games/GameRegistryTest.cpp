/*
 * Fills an empty registry with small made-up descriptors and reads its texts, keys and lookups
 * back, then does the same reading on the registry the program itself ships with. The first test
 * runs in sequence on one registry, so each expectation depends on the additions and refusals
 * before it. The second changes nothing and holds the built-in games to a table of expected
 * values.
 */
#include "table/GameRegistry.h"

#include "app/scenes/GameScenes.h"

#include <gtest/gtest.h>

using Cardora::App::GameDescriptor;
using Cardora::App::GameRegistry;

namespace {

// The least that the registry accepts: a name and a callable build, here one that leaves the scene
// empty. The saved-game key comes from the title, so "Bee" gives "BeeLastGame".
GameDescriptor game(const std::string& name, const std::string& title) {
    GameDescriptor d;
    d.name = name;
    d.title = title;
    d.build = [](Engine::Scene&) {};
    d.savedGameKeys = {title + "LastGame"};
    return d;
}

} // namespace

TEST(GameRegistry, KeepsTheOrderOfRegistrationAndRefusesANameTwiceOrAGameWithoutATable) {
    GameRegistry games;
    EXPECT_EQ(games.namesInWords(), "");
    EXPECT_TRUE(games.add(game("b", "Bee")));
    EXPECT_EQ(games.namesInWords(), "b");
    EXPECT_TRUE(games.add(game("a", "Ant")));
    EXPECT_EQ(games.namesInWords(), "b or a");
    // The name alone decides: another title does not help, and the find below still gives "Ant",
    // the first registration.
    EXPECT_FALSE(games.add(game("a", "Other")));
    EXPECT_FALSE(games.add(game("", "Nameless")));
    GameDescriptor unbuilt = game("c", "Cat");
    unbuilt.build = nullptr;
    EXPECT_FALSE(games.add(unbuilt));
    // Three additions were refused and left no trace. The order stays b, a, which is not
    // alphabetical.
    ASSERT_EQ(games.all().size(), 2u);
    EXPECT_EQ(games.find("a")->title, "Ant");
    EXPECT_EQ(games.find("c"), nullptr);
    EXPECT_EQ(games.titles("+"), "Bee+Ant");
    EXPECT_EQ(games.savedGameKeys(), (std::vector<std::string>{"BeeLastGame", "AntLastGame"}));
}

// The texts players and scripts have always seen come from the three registered games.
TEST(GameRegistry, TheBuiltInGamesAreTheThreeInTheirOrderWithTheirKeys) {
    const GameRegistry& games = Cardora::App::builtInGames();
    EXPECT_EQ(games.namesInWords(), "klondike, spider or freecell");
    EXPECT_EQ(games.titles(" \xC2\xB7 "), "Klondike \xC2\xB7 Spider \xC2\xB7 Freecell");
    EXPECT_EQ(games.savedGameKeys(),
              (std::vector<std::string>{"KlondikeLastGame", "SpiderLastGame", "FreecellLastGame"}));
    struct Expected {
        const char* name;
        int cards;
        std::vector<std::string> records;
        std::vector<std::string> reported;
    } expected[] = {
        {"klondike", 52, {"STATISTICS_ONE_DECK_RULE", "STATISTICS_THREE_DECK_RULE"}, {"rule"}},
        {"spider", 104, {"STATISTICS_SPIDER"}, {"suits"}},
        {"freecell", 52, {"STATISTICS_FREECELL"}, {"cells", "difficulty"}},
    };
    for (const Expected& e : expected) {
        const GameDescriptor* d = games.find(e.name);
        ASSERT_NE(d, nullptr) << e.name;
        EXPECT_EQ(d->cardCount, e.cards) << e.name;
        EXPECT_EQ(d->statisticsKeys, e.records) << e.name;
        EXPECT_EQ(d->solverGame, e.name);
        std::vector<std::string> reported;
        // An option without a read function is left out. The names are compared in order, so
        // freecell must have cells before difficulty.
        for (const auto& option : d->options)
            if (option.read)
                reported.push_back(option.name);
        EXPECT_EQ(reported, e.reported) << e.name;
    }
}
