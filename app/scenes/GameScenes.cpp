#include "app/scenes/GameScenes.h"

#include "app/scenes/KlondikeScene.h"

namespace Cardora::App {

void registerGameScenes(Engine::SceneManager& scenes) {
    scenes.registerScene("klondike", buildKlondikeScene);
}

} // namespace Cardora::App
