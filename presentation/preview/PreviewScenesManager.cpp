/*
 * Runs the game chooser: builds a button per scene entry, opens the chosen game additively and
 * brings the player back. Initialize() makes the buttons, sets the overlay canvas aside, listens
 * for loaded scenes and installs the way back from a table. A press goes through
 * LoadSceneAdditively(), which hides the chooser and records the scene in _activeScene;
 * onSceneLoaded() then shows the overlay. OpenPreviewScene() reverses this, saving a started game
 * before its scene is unloaded, and is reached by a multi-finger touch or through TableExit.
 */
#include "presentation/preview/PreviewScenesManager.h"

#include "core/CardLogic.h"
#include "core/SnapshotKind.h"
#include "platform/Button.h"
#include "platform/GameObject.h"
#include "platform/Image.h"
#include "platform/Input.h"
#include "platform/Log.h"
#include "platform/Runtime.h"
#include "platform/Text.h"
#include "presentation/preview/PreviewSceneItem.h"
#include "presentation/preview/TableExit.h"

namespace Cardora::Presentation {
namespace {

// The rules controller of any loaded scene, also while a window has switched its card layer
// off.
Controller::CardLogic* findRulesController(Engine::Runtime& runtime) {
    // Scenes still loading are passed over; the first controller in drawing order wins, and null
    // means none was found.
    for (Engine::Scene* scene : runtime.scenes().scenesInDrawingOrder()) {
        if (!scene->isLoaded())
            continue;
        for (const auto& root : scene->roots())
            if (auto* found = root->getComponentInChildren<Controller::CardLogic>(true))
                return found;
    }
    return nullptr;
}

} // namespace

void PreviewScenesManager::start() {
    Initialize();
}

void PreviewScenesManager::Initialize() {
    Engine::Runtime* runtime = Engine::Runtime::current();
    if (!runtime)
        return;
    if (ScenesContainer && !SceneButton)
        Engine::Log::error("PreviewScenesManager: '" + gameObject().name() +
                           "' has no button template");
    if (ScenesContainer && SceneButton) {
        // Removes what the container already holds, so running Initialize() again does not double
        // the buttons.
        for (const auto& child : ScenesContainer->children())
            Engine::GameObject::destroy(child.get());
        for (const Presentation::PreviewScene& entry : Scenes) {
            Engine::GameObject* made =
                runtime->instantiate(SceneButton, entry.Scene, ScenesContainer);
            auto* item = made ? made->getComponent<PreviewSceneItem>() : nullptr;
            if (!item || !item->Btn || !item->Txt) {
                Engine::Log::error("PreviewScenesManager: the button template of '" +
                                   gameObject().name() + "' makes no button with a label");
                continue;
            }
            // The listener captures its own copy, so it does not depend on the entry in Scenes
            // staying in place.
            const std::string scene = entry.Scene;
            item->Btn->onClick().addListener([this, scene] { LoadSceneAdditively(scene); });
            if (auto* image = item->Btn->getComponent<Engine::Image>())
                image->setSprite(runtime->resources().loadSprite(entry.Icon));
            item->Txt->setText(entry.Name);
            // Switched on once the button is filled, also when the template itself is kept
            // inactive.
            made->setActive(true);
        }
    }
    if (PreviewSceneBtnsCanvas) {
        _overlay = PreviewSceneBtnsCanvas;
        PreviewSceneBtnsCanvas->setActive(false);
        // Kept objects draw, and take the pointer, above every loaded scene.
        if (!PreviewSceneBtnsCanvas->parent())
            Engine::GameObject::dontDestroyOnLoad(PreviewSceneBtnsCanvas);
    }
    // _scenes doubles as the mark of being subscribed, so a repeated Initialize() adds no second
    // listener.
    if (!_scenes) {
        _scenes = &runtime->scenes();
        _loadedListener =
            _scenes->sceneLoaded().addListener([this](Engine::Scene& s) { onSceneLoaded(s); });
    }
    // If the callback outlives this manager, the handle yields null and the callback answers
    // false.
    Engine::Handle<PreviewScenesManager> self(this);
    TableExit::install(this, [self] {
        PreviewScenesManager* manager = self.get();
        if (!manager || !manager->isGameOpen())
            return false;
        manager->ForceOpenPreviewScene();
        return true;
    });
}

void PreviewScenesManager::LoadSceneAdditively(const std::string& scene) {
    Engine::Runtime* runtime = Engine::Runtime::current();
    if (!runtime)
        return;
    // Recorded before the load, because OpenPreviewScene() needs the name to unload the scene
    // again.
    _activeScene = scene;
    // Hidden at once, so a second press cannot open a second game before this one is loaded.
    showChooser(false);
    runtime->scenes().loadScene(scene, Engine::LoadSceneMode::Additive);
}

void PreviewScenesManager::onSceneLoaded(Engine::Scene&) {
    // Before any game was opened there is nothing to go back from.
    if (!isGameOpen())
        return;
    if (Engine::GameObject* overlay = _overlay.get())
        overlay->setActive(true);
    showChooser(false);
}

void PreviewScenesManager::update() {
    // Opening the chooser sets _activeScene to PreviewScene, so fingers still held down do not
    // trigger it again next frame.
    if (_activeScene != PreviewScene &&
        Engine::Input::touchCount() >= _numberOfTouchesToEnterDevScene)
        OpenPreviewScene();
}

void PreviewScenesManager::OpenPreviewScene() {
    Engine::Runtime* runtime = Engine::Runtime::current();
    if (!runtime)
        return;
    // A table still waiting for the player's answer to "continue?" has dealt nothing; saving
    // it would replace the saved game with an empty table.
    if (Controller::CardLogic* logic = findRulesController(*runtime); logic && logic->IsGameStarted)
        logic->SaveGameState(Controller::SnapshotKind::Temporary);
    // Follows the save, which needs the scene's controller. The name is empty when no game has
    // been opened, and then nothing is unloaded.
    if (!_activeScene.empty() && _activeScene != PreviewScene)
        runtime->scenes().unloadScene(_activeScene);
    _activeScene = PreviewScene;
    if (Engine::GameObject* overlay = _overlay.get())
        overlay->setActive(false);
    showChooser(true);
}

void PreviewScenesManager::ForceOpenPreviewScene() {
    if (_activeScene != PreviewScene)
        OpenPreviewScene();
}

void PreviewScenesManager::showChooser(bool shown) {
    if (ChooserContent)
        ChooserContent->setActive(shown);
}

void PreviewScenesManager::onDestroy() {
    TableExit::clear(this);
    // The listener captures this object, so it must be removed before the object goes.
    if (_scenes)
        _scenes->sceneLoaded().removeListener(_loadedListener);
    // A canvas kept across loads does not go with this scene, so it is destroyed by hand.
    if (Engine::GameObject* overlay = _overlay.get())
        Engine::GameObject::destroy(overlay);
}

} // namespace Cardora::Presentation
