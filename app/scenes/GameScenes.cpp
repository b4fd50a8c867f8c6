#include "app/scenes/GameScenes.h"

#include "variants/freecell/scene/FreecellScene.h"
#include "variants/klondike/scene/KlondikeScene.h"
#include "variants/spider/scene/SpiderScene.h"

namespace Cardora::App {

void registerGameScenes(Engine::SceneManager& scenes) {
    scenes.registerScene("klondike", buildKlondikeScene);
    scenes.registerScene("freecell", buildFreecellScene);
    scenes.registerScene("spider", buildSpiderScene);
}

} // namespace Cardora::App
