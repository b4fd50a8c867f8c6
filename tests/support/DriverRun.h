#pragma once

// A run of the application played through the script driver, as a player (or a bot) plays it:
// one harness is one run, with every driver command. The table opens without its first-start
// window, so the buttons are not covered. Each game's run derives from it for its own
// controller type.

#include "app/scenes/GameScenes.h"
#include "table/TableState.h"
#include "app/script/ScriptDriver.h"
#include "core/Card.h"
#include "platform/Application.h"
#include "platform/Harness.h"
#include "platform/PreferencesStore.h"
#include "tests/support/DataFolder.h"
#include "tests/support/Permutations.h"

#include <cstdlib>
#include <gtest/gtest.h>
#include <memory>
#include <string>

namespace CardoraTest {

// The "piles" member of a state object, as text: every card of every pile with its face,
// draggability, position, visibility and picture.
inline std::string pilesOf(const std::string& state) {
    std::size_t from = state.find("\"piles\":");
    std::size_t to = state.find(",\"hints\":");
    if (from == std::string::npos || to == std::string::npos)
        return "no piles in " + state;
    return state.substr(from, to - from);
}

template <class Logic>
struct DriverRun {
    // Whatever the run keeps in the data folder stays out of the player's.
    ScopedDataFolder data;
    Engine::Harness harness;
    Cardora::App::ScriptDriver driver{harness.runtime()};

    // With `store` the run keeps its data there (a later run can continue from it); without,
    // in memory.
    explicit DriverRun(std::unique_ptr<Engine::PreferencesStore> store = nullptr) {
        Engine::installPrefs(store ? std::move(store) : Engine::PreferencesStore::openInMemory());
        Cardora::App::registerGameScenes(harness.runtime().scenes());
        Cardora::App::registerAllCommands(driver);
        (*this)("prefs set FirstPlay int 1");
    }

    std::string operator()(const std::string& line) { return driver.execute(line); }

    // Runs a command that must answer with the state object.
    std::string state(const std::string& line) {
        std::string answer = driver.execute(line);
        EXPECT_NE(answer.find("\"piles\":"), std::string::npos) << line << " → " << answer;
        return answer;
    }

    // The open table's rules controller, or none.
    Logic* logic() {
        return dynamic_cast<Logic*>(Cardora::App::TableState::FindLogic(harness.runtime()));
    }

    Cardora::Controller::Card* card(int number) {
        for (Cardora::Controller::Card* c : logic()->CardsArray)
            if (c->CardNumber == number)
                return c;
        ADD_FAILURE() << "no card " << number;
        std::abort();
    }
};

} // namespace CardoraTest
