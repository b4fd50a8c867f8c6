// The statistics record: the bytes are the text stored under the draw-one Klondike record's
// key, read by a statistics controller as a table scene sets it up (its value labels and the
// statistics window's draw-rule pair). The controller then counts what the game manager
// reports of one won game, runs the table clock, and the window switches to the draw-three
// record and back, which reads the stored record again.
//
// A record the controller read whole must read whole again after it wrote its counts over it;
// a damaged one must be left exactly as it was found.

#include "core/StatisticsController.h"
#include "fuzz/FuzzEntries.h"
#include "platform/Application.h"
#include "platform/PreferencesStore.h"
#include "platform/Runtime.h"
#include "platform/Text.h"
#include "platform/Toggle.h"
#include "variants/klondike/scene/KlondikeGame.h"

#include <string>

namespace Cardora::Fuzz {
namespace {

constexpr double kFrame = 1.0 / 60.0;
// Long enough for the table clock to count twice.
constexpr int kClockFrames = 150;

struct StatisticsScene {
    std::string_view record;
    StatisticsController* stats = nullptr;
    Engine::Toggle* oneRule = nullptr;
    Engine::Toggle* threeRule = nullptr;

    void build(Engine::Scene& scene) {
        Engine::GameObject* root = scene.createRoot("Statistics");
        stats = root->addComponent<StatisticsController>();
        stats->_recordKeys = Cardora::App::KlondikeStatisticsKeys;
        // Stored before the controller wakes, which is when it reads the record.
        Engine::prefs().setString(stats->_recordKeys.front(), record);
        stats->_runningRecord = [] { return std::size_t{0}; };
        auto* group = root->addComponent<Engine::ToggleGroup>();
        oneRule = root->addChild("One")->addComponent<Engine::Toggle>();
        threeRule = root->addChild("Three")->addComponent<Engine::Toggle>();
        oneRule->setGroup(group);
        threeRule->setGroup(group);
        oneRule->setIsOnWithoutNotify(true);
        stats->_oneDrawRuleToggle = oneRule;
        stats->_threeDrawRuleToggle = threeRule;
        for (Engine::Text* StatisticsController::*label :
             {&StatisticsController::GameTimeAmountText, &StatisticsController::AverageGameTimeText,
              &StatisticsController::BestGameTimeText, &StatisticsController::BestGameMovesText,
              &StatisticsController::PlayedGamesAmountText,
              &StatisticsController::WonGamesAmountText, &StatisticsController::MovesAmountText,
              &StatisticsController::AverageScoreAmountText,
              &StatisticsController::GameVersionText})
            stats->*label = root->addChild("Label")->addComponent<Engine::Text>();
    }
};

// What the game manager reports of a game won in 95 seconds with 3 moves and a score of 640.
void winOneGame(StatisticsController& stats) {
    for (int move = 0; move < 3; ++move)
        stats.Moves.invoke();
    stats.PlayedGamesTime.invoke(95);
    stats.AverageTime.invoke();
    stats.IncreaseScore.invoke(640);
    stats.IncreaseWonGames.invoke();
    stats.BestTime.invoke(95);
    stats.BestMoves.invoke(3);
    stats.PlayedGames.invoke();
}

} // namespace

std::string statistics(std::string_view bytes) {
    Engine::Application::clearQuitRequest();
    Engine::prefs().deleteAll();
    StatisticsScene built{bytes};
    Engine::Runtime runtime;
    runtime.scenes().registerScene("statistics",
                                   [&built](Engine::Scene& scene) { built.build(scene); });
    runtime.scenes().loadScene("statistics");
    runtime.runFrame(kFrame);
    StatisticsController& stats = *built.stats;
    const std::string key = stats._recordKeys.front();
    const bool damaged = stats.IsDamaged(key);

    winOneGame(stats);
    for (int i = 0; i < kClockFrames; ++i)
        runtime.runFrame(kFrame);
    built.threeRule->setIsOn(true);
    winOneGame(stats);
    built.oneRule->setIsOn(true);

    if (damaged && Engine::prefs().getString(key) != bytes)
        return "a damaged record was written over";
    if (!damaged && stats.IsDamaged(key))
        return "the record written over a readable one cannot be read back: " +
               Engine::prefs().getString(key);
    return {};
}

} // namespace Cardora::Fuzz
