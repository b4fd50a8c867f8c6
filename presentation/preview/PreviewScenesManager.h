#pragma once

// The chooser of the game scenes. It makes a button for every entry; a press loads that game
// scene on top of the chooser, which stays loaded, and shows the overlay canvas with its back
// control. The back control, a touch with enough fingers, or a player leaving the table
// (TableExit) saves the running game, unloads the game scene and returns to the chooser.
//
// While a game scene is open the chooser's own widgets (ChooserContent) are hidden, so they
// neither show through the table nor take its clicks. The overlay is moved among the objects
// kept across scene loads, so it draws and takes the pointer above the game scene; the
// manager destroys it with itself.

#include "platform/Component.h"
#include "platform/Event.h"
#include "platform/Handle.h"
#include "presentation/preview/PreviewScene.h"

#include <functional>
#include <string>
#include <vector>

namespace Engine {
class Scene;
class SceneManager;
} // namespace Engine

namespace Cardora::Presentation {

class PreviewScenesManager : public Engine::Component {
public:
    // Fills a new button object; the object must carry a PreviewSceneItem.
    using ButtonTemplate = std::function<void(Engine::GameObject&)>;

    // Declared before the chooser's own name, which shares the entry type's name.
    std::vector<Presentation::PreviewScene> Scenes;
    // The name of the chooser scene itself.
    std::string PreviewScene;
    ButtonTemplate SceneButton;
    Engine::GameObject* ScenesContainer = nullptr;
    Engine::GameObject* PreviewSceneBtnsCanvas = nullptr;
    // The chooser's widgets, hidden while a game scene is open.
    Engine::GameObject* ChooserContent = nullptr;
    int _numberOfTouchesToEnterDevScene = 4;

    void Initialize();
    void LoadSceneAdditively(const std::string& scene);
    void OpenPreviewScene();
    // For the overlay's back control: returns only while a game scene is open.
    void ForceOpenPreviewScene();

    // The open scene's name: empty before anything opened, else a game's or the chooser's.
    const std::string& activeScene() const { return _activeScene; }
    bool isGameOpen() const { return !_activeScene.empty() && _activeScene != PreviewScene; }
    // The overlay, wherever it lives now; none when it is gone.
    Engine::GameObject* overlay() const { return _overlay.get(); }

protected:
    void start() override;
    void update() override;
    void onDestroy() override;

private:
    void onSceneLoaded(Engine::Scene& scene);
    void showChooser(bool shown);

    std::string _activeScene;
    Engine::Handle<Engine::GameObject> _overlay;
    Engine::SceneManager* _scenes = nullptr;
    Engine::ListenerId _loadedListener = 0;
};

} // namespace Cardora::Presentation
