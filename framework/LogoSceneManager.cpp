/*
 * Runs the start-up as a chain of steps, where each one leads to the next through a timed
 * coroutine, a button press or a callback. Several triggers can reach the same step, so a step
 * sets its own flag before it does its work and returns early when the flag is already set. The
 * steps read one cached settings object and do nothing when there is none. The widgets are filled
 * in awake(), and start() then sets the first timer.
 */
#include "framework/LogoSceneManager.h"

#include "framework/ContentTemplates.h"
#include "framework/MessageIds.h"
#include "framework/MessageManager.h"
#include "framework/PlayerPrefs.h"
#include "platform/Application.h"
#include "platform/Button.h"
#include "platform/GameObject.h"
#include "platform/Image.h"
#include "platform/Log.h"
#include "platform/Runtime.h"
#include "platform/Sound.h"

namespace Oskel {
namespace {

// An empty path means the settings name no sprite, so the result is null and no load is tried.
// clipAt follows the same rule.
Engine::SpriteRef spriteAt(const ContentReference& path) {
    Engine::Runtime* runtime = Engine::Runtime::current();
    if (path.empty() || !runtime)
        return nullptr;
    return runtime->resources().loadSprite(path);
}

Engine::AudioClipRef clipAt(const ContentReference& path) {
    Engine::Runtime* runtime = Engine::Runtime::current();
    if (path.empty() || !runtime)
        return nullptr;
    return runtime->sound().loadClip(path);
}

// Gives null when there is no runtime, no such resource or text that does not parse; settings()
// treats the three alike.
std::shared_ptr<const OskelSettings> settingsFromResource() {
    Engine::Runtime* runtime = Engine::Runtime::current();
    if (!runtime)
        return nullptr;
    std::optional<std::string> text =
        runtime->resources().loadText(std::string(OskelSettings::ResourceName));
    if (!text)
        return nullptr;
    std::optional<OskelSettings> parsed = OskelSettings::FromJsonText(*text);
    if (!parsed)
        return nullptr;
    return std::make_shared<const OskelSettings>(std::move(*parsed));
}

// Inactive or disabled buttons are passed over because they cannot be pressed, and waiting for one
// would halt the start-up. Null sends LoadSplash down its timed route.
Engine::Button* firstActiveButton(Engine::GameObject& root) {
    for (Engine::Button* button : root.getComponentsInChildren<Engine::Button>())
        if (button->isActiveAndEnabled())
            return button;
    return nullptr;
}

} // namespace

std::string_view ToString(LogoSceneManager::Step step) {
    switch (step) {
    case LogoSceneManager::Step::Logo:
        return "logo";
    case LogoSceneManager::Step::Splash:
        return "splash";
    case LogoSceneManager::Step::Consent:
        return "consent";
    case LogoSceneManager::Step::Managers:
        return "managers";
    case LogoSceneManager::Step::GameScene:
        return "game";
    case LogoSceneManager::Step::Stopped:
        return "stopped";
    case LogoSceneManager::Step::Failed:
        return "failed";
    }
    // Reached only by a value that is none of the enumerators, such as one made by a cast.
    return "unknown";
}

const OskelSettings* LogoSceneManager::settings() {
    if (!_settings) {
        // The outer optional records that the lookup was done, the inner pointer whether it found
        // anything. A failed lookup is therefore cached too, and the error and the quit request
        // happen once. settings_Kobu must be set before the first call, as a later change is not
        // picked up.
        _settings = settings_Kobu ? settings_Kobu : settingsFromResource();
        if (!*_settings) {
            Engine::Log::error("Kobu Settings not found!");
            _step = Step::Failed;
            Engine::Application::quit(-1);
        }
    }
    return _settings->get();
}

std::shared_ptr<const OskelSettings> LogoSceneManager::sharedSettings() {
    // Calling settings() first makes sure the optional holds a value before it is dereferenced.
    return settings() ? *_settings : nullptr;
}

std::string LogoSceneManager::sceneToLoad() {
    const OskelSettings* s = settings();
    return s ? s->sceneToLoad : std::string();
}

int LogoSceneManager::animationTime() {
    const OskelSettings* s = settings();
    // Without settings the answer is the default of a freshly constructed OskelSettings;
    // encryptedPlayerPrefs() does the same.
    return s ? s->animationTime : OskelSettings{}.animationTime;
}

bool LogoSceneManager::encryptedPlayerPrefs() {
    const OskelSettings* s = settings();
    return s ? s->encryptedPlayerPrefs : OskelSettings{}.encryptedPlayerPrefs;
}

void LogoSceneManager::awake() {
    const OskelSettings* s = settings();
    if (!s)
        return;
    // First of all: the file must be read with this application's key, and written in its
    // security mode, whoever touches it next.
    // Settings that name no key keep the packaged one, so the file stays readable.
    Norvell::PlayerPrefs::ConfigureKeyConstant(s->playerPrefsKeyConstant.empty()
                                                   ? OskelSettings::PackagedKeyConstant()
                                                   : s->playerPrefsKeyConstant);
    Norvell::PlayerPrefs::EnableEncryption(s->encryptedPlayerPrefs);

    Engine::Image* background = backgroundImage.get();
    if (background) {
        // The background stays disabled until its sprite, the logo and the clip have been set, and
        // is enabled again at the end.
        background->setEnabled(false);
        background->setSprite(spriteAt(s->logoBackgroundSprite));
    }
    if (Engine::Image* logo = logoImage.get()) {
        logo->setSprite(spriteAt(s->logoCorporationSprite));
        logo->setPreserveAspect(true);
    }
    if (Engine::AudioSource* jingle = audioSource.get())
        jingle->setClip(clipAt(s->logoSoundClip));
    if (background)
        background->setEnabled(true);
}

void LogoSceneManager::start() {
    const OskelSettings* s = settings();
    if (!s)
        return;
    if (!s->ToastPrefab.empty())
        ContentTemplates::Instantiate(s->ToastPrefab, &gameObject());
    // Without a scene to go to no timer is started, so no later step follows. The toast object
    // above has been created by then all the same.
    if (s->sceneToLoad.empty()) {
        _step = Step::Stopped;
        return;
    }
    startCoroutine(runAfter(static_cast<float>(s->animationTime),
                            s->splashPanel.empty() ? &LogoSceneManager::LoadGDPR
                                                   : &LogoSceneManager::LoadSplash));
}

// Takes the next step as a member pointer, so one coroutine serves the splash, consent and scene
// waits. Both arguments are passed by value and stay valid after the caller has returned.
Engine::Routine LogoSceneManager::runAfter(float seconds, void (LogoSceneManager::*next)()) {
    co_await Engine::WaitForSeconds{seconds};
    (this->*next)();
}

void LogoSceneManager::LoadSplash() {
    const OskelSettings* s = settings();
    // The consent flag is tested as well, since a splash opened after consent began would move
    // _step backwards.
    if (!s || _splashRequested || _consentRequested)
        return;
    _splashRequested = true;
    _step = Step::Splash;

    Engine::Image* background = backgroundImage.get();
    // The panel becomes a sibling of the background, or a child of this object when there is no
    // background.
    Engine::GameObject* parent = background ? background->gameObject().parent() : &gameObject();
    Engine::GameObject* splash = ContentTemplates::Instantiate(s->splashPanel, parent);
    if (!splash) {
        // A panel that could not be created must not stop the start-up, so consent follows at
        // once.
        LoadGDPR();
        return;
    }
    _splash = splash;
    if (Engine::Button* button = firstActiveButton(*splash)) {
        _waitingForSplashButton = true;
        // The listener holds a handle, not a bare pointer, so a press after this component is gone
        // does nothing. A second press is stopped by _consentRequested.
        Engine::Handle<LogoSceneManager> self(this);
        button->onClick().addListener([self] {
            if (LogoSceneManager* manager = self.get())
                manager->LoadGDPR();
        });
    } else {
        // With an animationTime of 3, a splash without a button appears 3 s after the start and
        // consent follows at about 6 s.
        startCoroutine(runAfter(static_cast<float>(s->animationTime), &LogoSceneManager::LoadGDPR));
    }
}

void LogoSceneManager::LoadGDPR() {
    if (!settings() || _consentRequested)
        return;
    _consentRequested = true;
    _waitingForSplashButton = false;
    // Set before consentStep is called, because the callback may come during that call and move
    // _step on to Managers; setting it afterwards would undo that.
    _step = Step::Consent;
    Engine::Log::info("LoadGDPR");

    Engine::Handle<LogoSceneManager> self(this);
    auto onSettled = [self] {
        if (LogoSceneManager* manager = self.get())
            manager->TermsOfServiceDialogClosed();
    };
    // If the step both calls back and returns false, TermsOfServiceDialogClosed runs twice, and
    // _managersRequested stops the second run.
    if (!consentStep || !consentStep(onSettled)) {
        // Nothing stored is changed: the modules that ask for consent find it undecided and
        // treat it as not given.
        Engine::Log::warning("LoadGDPR: no consent manager is running; going on without it");
        TermsOfServiceDialogClosed();
    }
}

void LogoSceneManager::TermsOfServiceDialogClosed() {
    if (!settings() || _managersRequested)
        return;
    _managersRequested = true;
    _step = Step::Managers;
    Engine::Runtime* runtime = Engine::Runtime::current();
    // A missing template or runtime costs only the managers; the timer for the game scene is
    // started either way.
    if (ManagersPrefab && runtime)
        _managers =
            runtime->instantiate(ManagersPrefab, std::string(ManagersObjectName), &gameObject());
    else
        Engine::Log::warning("LogoSceneManager: no managers template to create");
    // The delay gives the new managers time to wake and start before LoadScene posts TrackBase.
    startCoroutine(runAfter(SceneLoadDelaySeconds, &LogoSceneManager::LoadScene));
}

void LogoSceneManager::LoadScene() {
    std::string scene = sceneToLoad();
    // sceneToLoad() is also empty when there are no settings, so this one test covers both cases.
    if (scene.empty() || _sceneRequested)
        return;
    _sceneRequested = true;
    _step = Step::GameScene;
    // Posted before the load is requested, while the start-up scene is still in place.
    MessageManager::main().PostNotification(MessageIds::AnalyticsManager::TrackBase);
    if (Engine::Runtime* runtime = Engine::Runtime::current())
        runtime->scenes().loadScene(scene, Engine::LoadSceneMode::Single);
}

} // namespace Oskel
