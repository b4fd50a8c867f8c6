#pragma once

// Lifetime statistics of the table's kind of game. The session drives it through named event
// hooks (invoking a hook with no handler bound does nothing), and the Klondike controller tells
// it the draw rule of every new game through InitRuleToggle; the statistics window's two
// draw-rule toggles choose which Klondike record is shown.

#include "core/DeckRule.h"
#include "platform/Component.h"
#include "platform/Event.h"
#include "platform/Handle.h"
#include "platform/Toggle.h"

#include <cstdint>

class StatisticsController : public Engine::Component {
public:
    // The one instance of the live table scene, or null.
    static StatisticsController* Instance;

    Engine::Event<> SaveStat;
    Engine::Event<> GetStat;
    Engine::Event<std::int64_t> IncreaseGamesTime;
    Engine::Event<> PlayedGames;
    Engine::Event<std::int64_t> PlayedGamesTime;
    Engine::Event<std::int64_t> IncreaseScore;
    Engine::Event<> IncreaseWonGames;
    Engine::Event<> AverageTime;
    Engine::Event<std::int64_t> BestTime;
    Engine::Event<> AverageScore;
    Engine::Event<std::int64_t> BestMoves;
    Engine::Event<> Moves;

    Cardora::Model::Enum::DeckRule CurrentStatisticRule = Cardora::Model::Enum::DeckRule::ONE_RULE;

    // Set by the table scene: the statistics window's draw-rule switch.
    Engine::Toggle* _oneDrawRuleToggle = nullptr;
    Engine::Toggle* _threeDrawRuleToggle = nullptr;

    // Sets the window's toggles with notification, so their listeners switch the shown rule.
    void InitRuleToggle(Cardora::Model::Enum::DeckRule rule);
    void ChangeStatisticType(Cardora::Model::Enum::DeckRule rule);

protected:
    void awake() override;
    void onDestroy() override;

private:
    // The toggles may be destroyed first when the scene unloads.
    Engine::Handle<Engine::Toggle> _oneToggleAlive;
    Engine::Handle<Engine::Toggle> _threeToggleAlive;
    Engine::ListenerId _oneListener = 0;
    Engine::ListenerId _threeListener = 0;
};
