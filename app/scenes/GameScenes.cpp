/*
 * Turns each game in a registry into a scene registered under its name, with a chooser scene added
 * for the built-in set.
 */
#include "app/scenes/GameScenes.h"

#include "app/scenes/ChooserScene.h"

namespace Cardora::App {

const GameRegistry& builtInGames() {
    // Filled once, on the first call; later calls return this same object.
    static const GameRegistry games = [] {
        GameRegistry all;
        registerBuiltInGames(all);
        return all;
    }();
    return games;
}

void registerGameScenes(Engine::SceneManager& scenes, const GameRegistry& games) {
    for (const GameDescriptor& game : games.all())
        scenes.registerScene(game.name, game.build);
    installGames(games);
}

void registerGameScenes(Engine::SceneManager& scenes) {
    registerGameScenes(scenes, builtInGames());
    // Gets the same registry object as the game scenes above.
    registerChooserScene(scenes, builtInGames());
}

} // namespace Cardora::App
