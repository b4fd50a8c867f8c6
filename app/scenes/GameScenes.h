#pragma once

// The table scenes of the game, shared by the window app and the script driver.

#include "platform/Scene.h"
#include "table/GameRegistry.h"

namespace Cardora::App {

// Adds every game of variants/ to the registry, in the order they are listed there (the build
// writes this function from that list).
void registerBuiltInGames(GameRegistry& games);

// The games this program is built with. One registry for the process: it is fixed when the
// program is linked and never changes, so every user shares it; a program with other games
// (a test) builds a registry of its own and hands it to the functions below.
const GameRegistry& builtInGames();

// Registers every game's table scene under its name ("klondike"), and makes `games` the
// process's installed games (see installedGames). `games` must outlive the scenes.
void registerGameScenes(Engine::SceneManager& scenes, const GameRegistry& games);
// The same for the built-in games, with the chooser that lists them ("chooser",
// app/scenes/ChooserScene.h).
void registerGameScenes(Engine::SceneManager& scenes);

} // namespace Cardora::App
