#pragma once

// The table scenes of the game, shared by the window app and the script driver.

#include "platform/Scene.h"

namespace Cardora::App {

// Registers every table scene under its name ("klondike").
void registerGameScenes(Engine::SceneManager& scenes);

} // namespace Cardora::App
