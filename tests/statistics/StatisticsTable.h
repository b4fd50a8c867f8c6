#pragma once

// A scene with nothing but the statistics controller: the records of one game's table, its value
// labels, the draw-rule pair of its window (an exclusive group, as the window has it) and a
// running Klondike rule the test sets. The preferences store is in memory and may be filled
// before the scene loads.
// Built by hand: the running rule is the test's, where a built table takes it from its game.

#include "core/StatisticsController.h"
#include "platform/Application.h"
#include "platform/Harness.h"
#include "platform/PreferencesStore.h"
#include "platform/Text.h"
#include "platform/Toggle.h"
#include "variants/freecell/scene/FreecellGame.h"
#include "variants/klondike/scene/KlondikeGame.h"
#include "variants/spider/scene/SpiderGame.h"

#include <iterator>
#include <string>
#include <vector>

namespace StatisticsTest {

using Cardora::Model::Enum::DeckRule;
// Whose records the table keeps, as that game's scene sets them; None keeps none.
enum class Kind { None, Klondike, Spider, Freecell };

inline std::vector<std::string> recordKeysOf(Kind kind) {
    switch (kind) {
    case Kind::Klondike:
        return Cardora::App::KlondikeStatisticsKeys;
    case Kind::Spider:
        return Cardora::App::SpiderStatisticsKeys;
    case Kind::Freecell:
        return Cardora::App::FreecellStatisticsKeys;
    case Kind::None:
        break;
    }
    return {};
}

inline void freshStore() {
    Engine::installPrefs(Engine::PreferencesStore::openInMemory());
}

inline std::string record(const std::string& key) {
    return Engine::prefs().getString(key, "<none>");
}

struct StatisticsTable {
    Engine::Harness h;
    StatisticsController* stats = nullptr;
    DeckRule runningRule = DeckRule::ONE_RULE;

    // Loads the scene and runs its first frame, so the controller has woken and started.
    explicit StatisticsTable(Kind kind) {
        h.loadScene("statistics", [this, kind](Engine::Scene& scene) { build(scene, kind); });
        h.frames(1);
    }

    Engine::Text* label(const char* name) {
        Engine::GameObject* object = h.runtime().findObject(name);
        return object ? object->getComponent<Engine::Text>() : nullptr;
    }
    std::string text(const char* name) { return label(name) ? label(name)->text() : ""; }

private:
    void build(Engine::Scene& scene, Kind kind) {
        Engine::GameObject* root = scene.createRoot("Statistics");
        stats = root->addComponent<StatisticsController>();
        stats->_recordKeys = recordKeysOf(kind);
        if (kind == Kind::Klondike)
            stats->_runningRecord = [this] {
                return StatisticsController::RecordOfRule(runningRule);
            };
        auto* group = root->addComponent<Engine::ToggleGroup>();
        stats->_oneDrawRuleToggle = root->addChild("One")->addComponent<Engine::Toggle>();
        stats->_threeDrawRuleToggle = root->addChild("Three")->addComponent<Engine::Toggle>();
        stats->_oneDrawRuleToggle->setGroup(group);
        stats->_threeDrawRuleToggle->setGroup(group);
        stats->_oneDrawRuleToggle->setIsOnWithoutNotify(true);
        Engine::Text* StatisticsController::*const labels[] = {
            &StatisticsController::GameTimeAmountText,
            &StatisticsController::AverageGameTimeText,
            &StatisticsController::BestGameTimeText,
            &StatisticsController::BestGameMovesText,
            &StatisticsController::PlayedGamesAmountText,
            &StatisticsController::WonGamesAmountText,
            &StatisticsController::MovesAmountText,
            &StatisticsController::AverageScoreAmountText,
            &StatisticsController::GameVersionText,
        };
        const char* names[] = {"GameTimeAmountText", "AverageGameTimeText",    "BestGameTimeText",
                               "BestGameMovesText",  "PlayedGamesAmountText",  "WonGamesAmountText",
                               "MovesAmountText",    "AverageScoreAmountText", "GameVersionText"};
        for (std::size_t i = 0; i < std::size(labels); ++i)
            stats->*labels[i] = root->addChild(names[i])->addComponent<Engine::Text>();
    }
};

} // namespace StatisticsTest
