#pragma once

// The controller of the start-up scene. It runs the start of the application:
//
//   logo (animationTime s) → splash panel, if the settings name one (until its button is
//   pressed, or animationTime s more without a button) → consent step → framework managers
//   created under this object → 1 s → "AnalyticsManager.TrackBase" → the game scene.
//
// When it wakes it configures the framework preferences file from the settings (key constant
// and security mode), before anything else can read that file, and puts the settings' logo,
// background and jingle on the scene's widgets. With an empty sceneToLoad the logo screen
// simply stays. Without settings it logs "Kobu Settings not found!" and quits with -1.
//
// Its object, named "LogoSceneManager", must be a root that survives scene changes (give it a
// DontDestroyOnLoad): the managers live under it for the rest of the run and find the
// settings through it:
//
//     auto* logo = getComponentInParent<Oskel::LogoSceneManager>();
//     const Oskel::OskelSettings* settings = logo ? logo->settings() : nullptr;

#include "framework/OskelSettings.h"
#include "platform/Component.h"
#include "platform/Coroutine.h"
#include "platform/Handle.h"

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

namespace Engine {
class AudioSource;
class GameObject;
class Image;
} // namespace Engine

namespace Oskel {

class LogoSceneManager : public Engine::Component {
public:
    using Template = std::function<void(Engine::GameObject&)>;
    // Runs the consent step and calls back once consent is settled, at once when no dialog is
    // needed. False when no consent manager is there to do it.
    using ConsentStep = std::function<bool(std::function<void()> onSettled)>;

    // Where the start-up stands; the steps only ever move forward.
    enum class Step { Logo, Splash, Consent, Managers, GameScene, Stopped, Failed };

    static constexpr std::string_view ObjectName = "LogoSceneManager";
    static constexpr float SceneLoadDelaySeconds = 1.0f;
    // The name of the managers' object under this one.
    static constexpr std::string_view ManagersObjectName = "Managers";

    // --- Scene set-up -----------------------------------------------------------------------
    // The framework managers, created under this object once consent is settled.
    Template ManagersPrefab;
    // The settings; when none, the "KobuSettings" resource is read.
    std::shared_ptr<const OskelSettings> settings_Kobu;
    // The logo screen's widgets, which go away with the logo scene.
    Engine::Handle<Engine::Image> backgroundImage;
    Engine::Handle<Engine::Image> logoImage;
    Engine::Handle<Engine::AudioSource> audioSource;
    // The consent manager's start-up step (GDPRManager::TryShowGDPRConsent in the game).
    ConsentStep consentStep;

    // The settings, resolved on first use and cached; null when there are none (after the
    // error and the quit request).
    const OskelSettings* settings();
    // The same settings, shared with a manager that keeps them.
    std::shared_ptr<const OskelSettings> sharedSettings();
    std::string sceneToLoad();
    int animationTime();
    bool encryptedPlayerPrefs();

    // The start-up steps; each runs once, later calls are ignored.
    void LoadSplash();
    void LoadGDPR();
    void TermsOfServiceDialogClosed();
    void LoadScene();

    Step step() const { return _step; }
    // True while a splash panel with a button waits for a press.
    bool isWaitingForSplashButton() const { return _waitingForSplashButton; }
    Engine::GameObject* splashPanel() const { return _splash.get(); }
    Engine::GameObject* managers() const { return _managers.get(); }

protected:
    void awake() override;
    void start() override;

private:
    Engine::Routine runAfter(float seconds, void (LogoSceneManager::*next)());

    std::optional<std::shared_ptr<const OskelSettings>> _settings;
    Step _step = Step::Logo;
    bool _splashRequested = false;
    bool _consentRequested = false;
    bool _managersRequested = false;
    bool _sceneRequested = false;
    bool _waitingForSplashButton = false;
    Engine::Handle<Engine::GameObject> _splash;
    Engine::Handle<Engine::GameObject> _managers;
};

std::string_view ToString(LogoSceneManager::Step step);

} // namespace Oskel
