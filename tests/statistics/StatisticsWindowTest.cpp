#include "app/scenes/GameScenes.h"
#include "app/script/ScriptDriver.h"
#include "core/GameManager.h"
#include "core/StatisticsController.h"
#include "platform/Application.h"
#include "platform/Json.h"
#include "platform/Log.h"
#include "platform/PreferencesStore.h"
#include "platform/Text.h"

#include <gtest/gtest.h>
#include <numeric>
#include <sstream>
#include <string>
#include <vector>

using Cardora::App::ScriptDriver;
using Cardora::Controller::GameManager;
using Engine::Json::Document;

namespace {

constexpr const char* kOne = "STATISTICS_ONE_DECK_RULE";
constexpr const char* kThree = "STATISTICS_THREE_DECK_RULE";

struct Driver {
    Engine::Runtime runtime;
    ScriptDriver driver{runtime};

    Driver() {
        Engine::installPrefs(Engine::PreferencesStore::openInMemory());
        Engine::prefs().setInt("FirstPlay", 1); // no first-start window over the table
        Cardora::App::registerGameScenes(runtime.scenes());
        Cardora::App::registerAllCommands(driver);
    }

    // Runs a command that must succeed.
    std::string operator()(const std::string& line) {
        std::string answer = driver.execute(line);
        EXPECT_EQ(answer.find("\"error\""), std::string::npos) << line << " → " << answer;
        return answer;
    }

    void openStatisticsWindow() {
        (*this)("press OnClickSettingBtn");
        (*this)("advance 0.5");
        (*this)("press OnClickStatisticBtn");
        (*this)("advance 1");
        std::string state = (*this)("state");
        ASSERT_NE(state.find("\"_statisticLayer\""), std::string::npos) << state;
    }

    // The text of a label of the open statistics window (active objects only).
    std::string label(const char* name) {
        Engine::GameObject* object = runtime.findObject(name);
        Engine::Text* text = object ? object->getComponent<Engine::Text>() : nullptr;
        return text ? text->text() : "<not shown>";
    }

    std::string record(const char* key) { return Engine::prefs().getString(key, "<none>"); }

    // The first piece of the record: the time at the table.
    std::int64_t tableTime(const char* key) { return std::stoll(record(key)); }
};

std::string dealOfOrder() {
    std::vector<int> order(52);
    std::iota(order.begin(), order.end(), 0);
    std::ostringstream line;
    line << "deal";
    for (int n : order)
        line << ' ' << n;
    return line.str();
}

} // namespace

TEST(StatisticsWindow, ShowsTheRecordOfTheChosenDrawRuleAndItsVersionLine) {
    Driver run;
    Engine::prefs().setString(kOne, "3725/250/125/2/2/40/9000/4500/95/60");
    Engine::prefs().setString(kThree, "60/0/0/7/0/0/0/0/0/0");
    run("open klondike");
    run.openStatisticsWindow();

    struct Row {
        const char* label;
        std::string text;
    };
    const Row one[] = {
        {"PlayedGamesAmountText", "3"},
        {"WonGamesAmountText", "2"},
        {"BestGameTimeText", "00:01:35"},
        {"BestGameMovesText", "60"},
        {"AverageGameTimeText", "00:02:05"},
        {"AverageScoreAmountText", "4500"},
        {"MovesAmountText", "40"},
        {"GameTimeAmountText", StatisticsController::ConvertLongToTimeFormat(run.tableTime(kOne))},
        {"GameVersionText", "GAME VERSION V." + Engine::Application::version()},
    };
    for (const Row& row : one)
        EXPECT_EQ(run.label(row.label), row.text) << row.label;
    EXPECT_GT(run.tableTime(kOne), 3725) << "the table clock counts while the window is open";

    // Draw three shown: its numbers, and the draw-one game's clock stands still meanwhile.
    run("toggle StatisticsController._threeDrawRuleToggle on");
    std::int64_t oneTime = run.tableTime(kOne);
    EXPECT_EQ(run.label("PlayedGamesAmountText"), "7");
    EXPECT_EQ(run.label("GameTimeAmountText"), "00:01:00");
    run("advance 3");
    EXPECT_EQ(run.tableTime(kOne), oneTime);
    EXPECT_EQ(run.record(kThree), "60/0/0/7/0/0/0/0/0/0");

    // Closing the window puts it back on the running game's rule, and the clock goes on.
    run("press OnClickStatisticLayerCloseBtn");
    run("advance 2");
    EXPECT_GT(run.tableTime(kOne), oneTime);
    run("press OnClickStatisticBtn");
    run("advance 1");
    EXPECT_EQ(run.label("PlayedGamesAmountText"), "3");
}

TEST(StatisticsWindow, SpiderAndFreecellCountTheirOwnRecordAndShowIt) {
    struct Case {
        const char* scene;
        const char* key;
    } cases[] = {{"spider", "STATISTICS_SPIDER"}, {"freecell", "STATISTICS_FREECELL"}};
    for (const Case& c : cases) {
        Driver run;
        run(std::string("open ") + c.scene);
        std::string stored = run.record(c.key);
        EXPECT_EQ(stored.substr(stored.find('/')), "/0/0/1/0/0/0/0/0/0") << c.scene;
        run.openStatisticsWindow();
        EXPECT_EQ(run.label("PlayedGamesAmountText"), "1") << c.scene;
        EXPECT_EQ(run.label("GameVersionText"), "GAME VERSION V." + Engine::Application::version());
        EXPECT_EQ(run.record(kOne), "<none>")
            << "no Klondike record from a " << c.scene << " table";
    }
}

TEST(StatisticsWindow, TheSessionFeedsTheRecordOfTheRunningDrawRule) {
    Driver run;
    run("open klondike");
    run("option rule 1");
    run(dealOfOrder());
    GameManager* session = run.runtime.findObjectOfType<GameManager>();
    ASSERT_NE(session, nullptr);
    StatisticsController* stats = StatisticsController::Instance;
    ASSERT_NE(stats, nullptr);
    EXPECT_EQ(stats->CurrentStatisticRule, Cardora::Model::Enum::DeckRule::THREE_RULE);

    session->CardMove();
    session->CardMove();
    run("advance 5.05");
    session->HasWinGame();

    // Moves 2, won clock 5 s, final score 600000 / 5, best time and moves of this game; the
    // deal itself is not a started game, so the average time has no divisor yet, and the win
    // counts the game as started (no record wins more games than it started).
    std::string three = run.record(kThree);
    EXPECT_EQ(three.substr(three.find('/')), "/5/0/1/1/2/120000/0/5/2") << three;
    stats->GetByRule(kThree);
    EXPECT_FALSE(stats->IsDamaged(kThree)) << "read back whole";
    std::string one = run.record(kOne);
    EXPECT_EQ(one.substr(one.find('/')), "/0/0/1/0/0/0/0/0/0")
        << "the draw-one record only has the game the scene started with";
}
