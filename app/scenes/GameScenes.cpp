#include "app/scenes/GameScenes.h"

#include "app/scenes/FreecellScene.h"
#include "app/scenes/KlondikeScene.h"
#include "app/scenes/SpiderScene.h"

namespace Cardora::App {

void registerGameScenes(Engine::SceneManager& scenes) {
    scenes.registerScene("klondike", buildKlondikeScene);
    scenes.registerScene("freecell", buildFreecellScene);
    scenes.registerScene("spider", buildSpiderScene);
}

} // namespace Cardora::App
