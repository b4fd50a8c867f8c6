#pragma once

// The games of the program, each described once by its own folder: the scene name players and
// scripts use, the title, the table's builder and what the rest of the program needs to know
// about the game without knowing the game (its new-game options for the driver, its statistics
// records, its saved-game keys, its art and the solver that plays it).
//
//     GameRegistry games;
//     registerKlondike(games);              // one line per game, in the order they are listed
//     games.find("klondike")->title;        // "Klondike"

#include "core/CardLogic.h"
#include "platform/Scene.h"

#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace Cardora::App {

// One new-game option of a game, as the driver's `option NAME VALUE` sets it.
struct GameOption {
    std::string name;
    // Takes the value as the new-game dialog would; answers a sentence saying why not (a value
    // the option does not have, a dialog that does not let it be chosen now), or an empty
    // string when it took the value. Only ever called with the game's own rules controller.
    std::function<std::string(Controller::CardLogic& logic, int value)> apply;
    // The value the state object reports under "options"; none: the option is not reported.
    std::function<std::optional<int>(const Controller::CardLogic& logic)> read;
};

// An option of the game whose rules controller is `Logic`: its functions see that controller.
// Any other controller is refused in words that name the game (`title`).
template <class Logic>
GameOption optionOf(std::string name, std::string title,
                    std::string (*apply)(Logic& logic, int value),
                    std::optional<int> (*read)(const Logic& logic) = nullptr) {
    GameOption option;
    option.apply = [name, title, apply](Controller::CardLogic& logic, int value) -> std::string {
        auto* own = dynamic_cast<Logic*>(&logic);
        if (!own)
            return "Option " + name + " belongs to a " + title + " table.";
        return apply(*own, value);
    };
    if (read)
        option.read = [read](const Controller::CardLogic& logic) -> std::optional<int> {
            const auto* own = dynamic_cast<const Logic*>(&logic);
            return own ? read(*own) : std::nullopt;
        };
    option.name = std::move(name);
    return option;
}

struct GameDescriptor {
    // The scene name, also the word that opens the game on the command line and in the driver.
    std::string name;
    std::string title;
    Engine::SceneManager::Builder build;
    int cardCount = 0;
    // In the order the state object lists the ones it reports.
    std::vector<GameOption> options;
    // The preference keys of the game's statistics records.
    std::vector<std::string> statisticsKeys;
    // The preference keys of the game's saved games.
    std::vector<std::string> savedGameKeys;
    // The images that stand for the game (its icon first).
    std::vector<std::string> iconPaths;
    // The game name `cardora solve` takes for it; empty when no solver plays it.
    std::string solverGame;

    const GameOption* option(std::string_view optionName) const;
};

class GameRegistry {
public:
    // False, and nothing added, when the name is empty or taken, or there is no builder.
    bool add(GameDescriptor game);
    const GameDescriptor* find(std::string_view name) const;
    // In registration order.
    const std::vector<GameDescriptor>& all() const { return _games; }
    bool empty() const { return _games.empty(); }

    // Every game's saved-game keys, game by game.
    std::vector<std::string> savedGameKeys() const;
    // The names as a sentence lists them: "klondike, spider or freecell".
    std::string namesInWords() const;
    // The titles joined by `separator`.
    std::string titles(std::string_view separator) const;

private:
    std::vector<GameDescriptor> _games;
};

// The games of the running program. A table scene is built from nothing but its scene, yet its
// settings window backs up the saved games of every game, so the one place that registers the
// tables also makes their registry the process's; everything that can be handed the registry
// is handed it instead. Empty until then. The registry must outlive every scene.
const GameRegistry& installedGames();
void installGames(const GameRegistry& games);

} // namespace Cardora::App
